/*
 * Collects the ids and the two-language texts for sectors: messages and progress phases, and the
 * dialogs for parameters, stocks, manual and automatic classification, and strategies. Messages
 * that belong to no single control have their own IDS_ASR_ constant and one row in kSectorStrings,
 * while dialog texts are keyed by dialog id plus a number. Adding a message therefore takes two
 * steps, a constant and a row. A constant without a row still compiles, so nothing here warns when
 * the second step is forgotten.
 */
#pragma once
// The texts of the sector document, its engine and its classification
// dialogs, Dutch and English.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// Labels 3 to 6 explain buttons 1748 to 1751 in the same order: choose, remove all, add, remove.
// Keep the two runs aligned when a button is added. "Remove a&ll" and "&Remove" mark different
// letters on purpose, since one empties the sectors and the other takes out only the chosen
// stocks.
inline constexpr unsigned IDD_ASR_XSTOCK = 361;
// Buttons 1311 to 1313 create, delete and rename a sector here, while the same numbers mean other
// things elsewhere: 1311 is Calculate in IDD_ASR_AUTO, and 1312 is Add in IDD_ASR_STRATS. A
// handler copied between these dialogs would compile and react to the wrong button.
inline constexpr unsigned IDD_ASR_MANUAL = 366;
inline constexpr unsigned IDD_ASR_NAME = 368;
// The two correlation methods are labels 3 and 4, not control texts, so the code has to place them
// itself and keep their order in step with the value it stores. In English the method label marks
// the M, because "&Cancel" has the C that the Dutch label uses.
inline constexpr unsigned IDD_ASR_PARAMETERS = 371;
// Fourteen texts in this dialog mark a shortcut letter, and in each language the fourteen letters
// differ. That leaves little room: before marking another text, check it against the whole dialog
// in both languages. Labels 7 to 11 repeat words such as Sector, Group and Name without a colon or
// marked letter, so they are separate rows and a renamed term has to be changed in both forms.
inline constexpr unsigned IDD_ASR_STRATS = 379;
// The same quantities appear in three forms: as a choice with a shortcut (1768 to 1771), as a
// label with a colon (3 to 6) and as a short heading (10 to 13). Chi, for instance, is "C&hi",
// "Chi:" and "Chi". A change of term has to be carried through all three. Dialog ids of different
// areas interleave, as 399 and 401 belong to price entry, so check the other headers before taking
// a new number.
inline constexpr unsigned IDD_ASR_AUTO = 400;

// The messages run without gaps from 21007000 to 21007026, so the next free number in this run is
// 21007027. Renumbering an existing one breaks code that holds the plain number instead of the
// constant.
inline constexpr unsigned IDS_ASR_CANNOT_FIND_SECTOR = 21007000;
// The slash is part of the text, so the two values are passed separately: A and B give "Cannot
// find strategy A/B."
inline constexpr unsigned IDS_ASR_CANNOT_FIND_STRATEGY = 21007001;
inline constexpr unsigned IDS_ASR_BAD_STRATEGY_SPEC = 21007002;
inline constexpr unsigned IDS_ASR_CANNOT_FIND_SCHEMA = 21007003;
inline constexpr unsigned IDS_ASR_CANNOT_LOAD_STRATEGY = 21007004;
// This is a question and not just a report: the caller needs an answer, and on yes has to let the
// user point out a replacement stock.
inline constexpr unsigned IDS_ASR_ASK_STOCK = 21007005;
inline constexpr unsigned IDS_ASR_SYSTEM_WITHOUT_SCHEMA = 21007006;
inline constexpr unsigned IDS_ASR_PHASE_SIGNALS = 21007007;
inline constexpr unsigned IDS_ASR_PHASE_PREPARE = 21007008;
inline constexpr unsigned IDS_ASR_PHASE_DAYS = 21007009;
inline constexpr unsigned IDS_ASR_CALCULATING = 21007010;
inline constexpr unsigned IDS_ASR_UNCLASSIFIED = 21007011;
// This is the variant with a value in brackets: 4 gives "Not classified (4)". Use
// IDS_ASR_UNCLASSIFIED where there is no value, since this one would show a bare %1.
inline constexpr unsigned IDS_ASR_UNCLASSIFIED_N = 21007012;
inline constexpr unsigned IDS_ASR_REST = 21007013;
inline constexpr unsigned IDS_ASR_SECTOR_N = 21007014;
inline constexpr unsigned IDS_ASR_CHOOSE_STOCKS_FIRST = 21007015;
// The minimum of 3 is written into both texts, not passed in, so it has to change together with
// the check that shows this message. The same holds for the 1 in IDS_ASR_SCHEMA_FIRST and
// IDS_ASR_DAYS_AT_LEAST_1.
inline constexpr unsigned IDS_ASR_AT_LEAST_3 = 21007016;
inline constexpr unsigned IDS_ASR_SELECT_SECTOR_FIRST = 21007017;
inline constexpr unsigned IDS_ASR_SECTOR_EXISTS = 21007018;
inline constexpr unsigned IDS_ASR_SCHEMA_FIRST = 21007019;
// Despite the name, the text asks for at least one sector, so it suits a check for an empty
// selection; several sectors satisfy it. IDS_ASR_SELECT_STRATEGY does ask for a single one.
inline constexpr unsigned IDS_ASR_SELECT_ONE_SECTOR = 21007020;
inline constexpr unsigned IDS_ASR_FILL_GROUP = 21007021;
inline constexpr unsigned IDS_ASR_FILL_NAME = 21007022;
inline constexpr unsigned IDS_ASR_SELECT_STRATEGY = 21007023;
inline constexpr unsigned IDS_ASR_ONLY_NEW = 21007024;
inline constexpr unsigned IDS_ASR_SELECT_ROWS = 21007025;
inline constexpr unsigned IDS_ASR_DAYS_AT_LEAST_1 = 21007026;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// A row has to give its placeholders the same meaning in both languages, because the caller passes
// one set of values whichever language is shown. Sentences here end in a full stop mostly when
// they are messages; headings, phases and names such as "Sector %1" do not, so they can be used
// inside lists and captions.
inline constexpr std::array kSectorStrings{
    // The document and the engine.
    BilingualString{IDS_ASR_CANNOT_FIND_SECTOR, "Kan sector %1 niet vinden.", "Cannot find sector %1."},
    BilingualString{IDS_ASR_CANNOT_FIND_STRATEGY, "Kan strategie %1/%2 niet vinden.", "Cannot find strategy %1/%2."},
    BilingualString{IDS_ASR_BAD_STRATEGY_SPEC, "Incorrecte strategie specificatie.\n%1",
                    "Incorrect strategy specification.\n%1"},
    BilingualString{IDS_ASR_CANNOT_FIND_SCHEMA, "Kan strategieschema niet vinden.", "Cannot find strategy schema."},
    BilingualString{IDS_ASR_CANNOT_LOAD_STRATEGY, "Kan strategie niet laden.", "Cannot load strategy."},
    BilingualString{IDS_ASR_ASK_STOCK, "Kan het fonds %1 niet vinden.\nWilt u hiervoor het juiste fonds aangeven?",
                    "Cannot find the stock %1.\nDo you want to point out the right stock?"},
    BilingualString{IDS_ASR_SYSTEM_WITHOUT_SCHEMA,
                    "Het systeem %1 gebruikt een strategieschema dat niet meer bestaat.\nKies eerst een schema voor dit systeem.",
                    "The system %1 uses a strategy schema that no longer exists.\nChoose a schema for this system first."},
    BilingualString{IDS_ASR_PHASE_SIGNALS, "Sector signalen", "Sector signals"},
    BilingualString{IDS_ASR_PHASE_PREPARE, "Voorbereiding", "Preparation"},
    BilingualString{IDS_ASR_PHASE_DAYS, "Dagberekening", "Daily calculation"},
    BilingualString{IDS_ASR_CALCULATING, "Berekening sectorindeling", "Calculating sector classification"},
    BilingualString{IDS_ASR_UNCLASSIFIED, "Niet ingedeeld", "Not classified"},
    BilingualString{IDS_ASR_UNCLASSIFIED_N, "Niet ingedeeld (%1)", "Not classified (%1)"},
    BilingualString{IDS_ASR_REST, "Rest", "Rest"},
    BilingualString{IDS_ASR_SECTOR_N, "Sector %1", "Sector %1"},
    BilingualString{IDS_ASR_CHOOSE_STOCKS_FIRST, "Geef eerst aan welke fondsen u wilt indelen.",
                    "First choose the stocks you want to classify."},
    BilingualString{IDS_ASR_AT_LEAST_3, "Er moeten minimaal 3 fondsen zijn.", "There must be at least 3 stocks."},
    BilingualString{IDS_ASR_SELECT_SECTOR_FIRST, "Selecteer eerst een sector", "Select a sector first"},
    BilingualString{IDS_ASR_SECTOR_EXISTS, "Deze sector bestaat al.\nKies een andere naam.",
                    "This sector already exists.\nChoose another name."},
    BilingualString{IDS_ASR_SCHEMA_FIRST, "Vul eerst minstens 1 strategieschema in",
                    "Enter at least 1 strategy schema first"},
    BilingualString{IDS_ASR_SELECT_ONE_SECTOR, "Selecteer minstens één sector.", "Select at least one sector."},
    BilingualString{IDS_ASR_FILL_GROUP, "Vul een groepsnaam in.", "Enter a group name."},
    BilingualString{IDS_ASR_FILL_NAME, "Vul een naam in.", "Enter a name."},
    BilingualString{IDS_ASR_SELECT_STRATEGY, "Selecteer één strategie.", "Select one strategy."},
    BilingualString{IDS_ASR_ONLY_NEW, "U kunt alleen de nieuwe indeling aanpassen.",
                    "You can only change the new classification."},
    BilingualString{IDS_ASR_SELECT_ROWS, "Selecteer welke combinaties u wilt verwijderen.",
                    "Select the combinations you want to remove."},
    BilingualString{IDS_ASR_DAYS_AT_LEAST_1, "Het aantal dagen moet minstens 1 zijn.",
                    "The number of days must be at least 1."},

    // Sector Parameters.
    BilingualString{DialogCaptionId(IDD_ASR_PARAMETERS), "Sector Parameters", "Sector Parameters"},
    BilingualString{DialogTextId(IDD_ASR_PARAMETERS, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_ASR_PARAMETERS, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_ASR_PARAMETERS, 1), "Aantal &dagen:", "Number of &days:"},
    BilingualString{DialogLabelId(IDD_ASR_PARAMETERS, 2), "&Correlatie methode:", "Correlation &method:"},
    BilingualString{DialogLabelId(IDD_ASR_PARAMETERS, 3), "Standaard Chi", "Standard Chi"},
    BilingualString{DialogLabelId(IDD_ASR_PARAMETERS, 4), "Oppervlakte Chi", "Surface Chi"},

    // The stocks of the sector document.
    BilingualString{DialogCaptionId(IDD_ASR_XSTOCK), "Fondsen toevoegen en verwijderen", "Add and remove stocks"},
    BilingualString{DialogTextId(IDD_ASR_XSTOCK, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_ASR_XSTOCK, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_ASR_XSTOCK, 1748), "&Kies...", "C&hoose..."},
    BilingualString{DialogTextId(IDD_ASR_XSTOCK, 1749), "Alles &weg", "Remove a&ll"},
    BilingualString{DialogTextId(IDD_ASR_XSTOCK, 1750), "&Toevoegen", "&Add"},
    BilingualString{DialogTextId(IDD_ASR_XSTOCK, 1751), "&Verwijderen", "&Remove"},
    BilingualString{DialogLabelId(IDD_ASR_XSTOCK, 1), "Overzicht &fondsen in sectoren", "&Stocks in sectors"},
    BilingualString{DialogLabelId(IDD_ASR_XSTOCK, 2), "Ove&rige fondsen", "O&ther stocks"},
    BilingualString{DialogLabelId(IDD_ASR_XSTOCK, 3), "Fondsen kiezen met de fondsenkeuze", "Choose stocks with the stock chooser"},
    BilingualString{DialogLabelId(IDD_ASR_XSTOCK, 4), "Alle fondsen uit de sectoren halen", "Take every stock out of the sectors"},
    BilingualString{DialogLabelId(IDD_ASR_XSTOCK, 5), "De gekozen overige fondsen toevoegen", "Add the chosen other stocks"},
    BilingualString{DialogLabelId(IDD_ASR_XSTOCK, 6), "De gekozen fondsen uit de sectoren halen", "Take the chosen stocks out of the sectors"},

    // Manual classification and the sector name.
    BilingualString{DialogCaptionId(IDD_ASR_MANUAL), "Handmatige indeling", "Manual classification"},
    BilingualString{DialogTextId(IDD_ASR_MANUAL, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_ASR_MANUAL, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_ASR_MANUAL, 1311), "&Nieuwe sector", "&New sector"},
    BilingualString{DialogTextId(IDD_ASR_MANUAL, 1312), "&Verwijder sector", "&Delete sector"},
    BilingualString{DialogTextId(IDD_ASR_MANUAL, 1313), "&Wijzig sectornaam", "&Rename sector"},
    BilingualString{DialogTextId(IDD_ASR_MANUAL, 1753), "&<", "&<"},
    BilingualString{DialogTextId(IDD_ASR_MANUAL, 1754), "&>", "&>"},
    BilingualString{DialogLabelId(IDD_ASR_MANUAL, 1), "&Sector", "&Sector"},
    BilingualString{DialogLabelId(IDD_ASR_MANUAL, 2), "N&iet ingedeeld", "Not cl&assified"},
    BilingualString{DialogLabelId(IDD_ASR_MANUAL, 3), "De gekozen fondsen in de sector plaatsen", "Put the chosen stocks in the sector"},
    BilingualString{DialogLabelId(IDD_ASR_MANUAL, 4), "De gekozen fondsen uit de sector halen", "Take the chosen stocks out of the sector"},
    BilingualString{DialogCaptionId(IDD_ASR_NAME), "Sectornaam", "Sector name"},
    BilingualString{DialogTextId(IDD_ASR_NAME, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_ASR_NAME, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_ASR_NAME, 1), "&Sectornaam:", "&Sector name:"},

    // Automatic classification.
    BilingualString{DialogCaptionId(IDD_ASR_AUTO), "Automatische indeling", "Automatic classification"},
    BilingualString{DialogTextId(IDD_ASR_AUTO, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_ASR_AUTO, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_ASR_AUTO, 1311), "&Bereken", "C&alculate"},
    BilingualString{DialogTextId(IDD_ASR_AUTO, 1768), "C&hi", "C&hi"},
    BilingualString{DialogTextId(IDD_ASR_AUTO, 1769), "Aantal s&ectoren", "Number of s&ectors"},
    BilingualString{DialogTextId(IDD_ASR_AUTO, 1770), "&Niet ingedeeld", "&Not classified"},
    BilingualString{DialogTextId(IDD_ASR_AUTO, 1771), "&Grootste sector", "&Largest sector"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 1), "&Max. fondsen per sector:", "&Max. stocks per sector:"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 2), "S&tap:", "S&tep:"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 3), "Chi:", "Chi:"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 4), "Aantal sectoren:", "Number of sectors:"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 5), "Niet ingedeeld:", "Not classified:"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 6), "Grootste sector:", "Largest sector:"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 7), "Secto&r:", "Secto&r:"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 8), "Grafieken", "Charts"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 9), "Stap", "Step"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 10), "Chi", "Chi"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 11), "Aantal", "Number"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 12), "Niet ingedeeld", "Not classified"},
    BilingualString{DialogLabelId(IDD_ASR_AUTO, 13), "Grootste", "Largest"},

    // Sector strategies.
    BilingualString{DialogCaptionId(IDD_ASR_STRATS), "Strategieën", "Strategies"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 1816), "Aa&ndelen", "S&hares"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 1817), "O&pties", "O&ptions"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 1818), "Sch&rijven", "W&riting"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 1819), "S&ysteemparameters", "S&ystem parameters"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 1312), "&Toevoegen", "A&dd"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 1313), "&Verwijderen", "R&emove"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 1822), "&Huidige indeling", "C&urrent classification"},
    BilingualString{DialogTextId(IDD_ASR_STRATS, 1820), "N&ieuwe indeling", "&New classification"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 1), "Se&ctoren", "Sec&tors"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 2), "&Groepsnaam:", "&Group name:"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 3), "Naa&m:", "Na&me:"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 4), "Classificatie", "Classification"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 5), "Strategie&schema:", "Strategy &schema:"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 6), "Strategie:", "Strategy:"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 7), "Sector", "Sector"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 8), "Groep", "Group"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 9), "Naam", "Name"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 10), "Strategie", "Strategy"},
    BilingualString{DialogLabelId(IDD_ASR_STRATS, 11), "Schema", "Schema"},
};

}  // namespace program_strings

/*
 * Supplies the two-language text table for two wizards and a transfer dialog, together with the
 * numbers its entries are keyed by. Each entry joins one id to a Dutch and an English text, in
 * that order. Messages have a fixed IDS_ number, while captions and texts on a dialog get theirs
 * from DialogCaptionId, DialogTextId or DialogLabelId, worked out from the dialog's IDD_ number.
 * The numbers live in res_ids and program_strings pulls them in, so the table can use them
 * unqualified. All of it is constant at compile time, so no start-up order has to be kept.
 */
#pragma once
// The module wizard, the module-portfolio wizard and the transfer between
// modules and totals files: their pages and messages, Dutch and English.
// Own ids from 21005300.
#include "bilingual.h"

#include <array>

namespace res_ids {

// This page introduces the module wizard and is the only one of its four whose entries hold
// Cancel, Back, Next and Finish. Labels 3, 4 and 5 explain the options 1345, 1346 and 1347 as the
// first, second and third choice, so the options cannot change places without rewriting those
// labels.
inline constexpr unsigned IDD_MDLWIZ_TYPE = 226;
inline constexpr unsigned IDD_MDLWIZ_STOCKS = 227;
// Control 1311 adds a strategy here, while the same number is the Transfer text of IDD_MODTOT. The
// two entries stay apart only because the id is worked out from the dialog and the control
// together.
inline constexpr unsigned IDD_MDLWIZ_STRATS = 228;
// Lies apart from the other pages, 226 to 228, so the pages of this wizard cannot be walked as one
// run of numbers.
inline constexpr unsigned IDD_MDLWIZ_SCHEMA = 247;
// The options 1580 to 1585 form three pairs: shares, options and writing. Within a pair the even
// number is the choice without system parameters and the odd number the one with them, so 1582 is
// options without and 1583 options with.
inline constexpr unsigned IDD_MODTOT = 303;
// The only page of the portfolio wizard with texts for Cancel, Back, Next and Finish. Those take
// B, N and F as English access keys, which is why the option for a new portfolio uses the w of
// "new" and not its n.
inline constexpr unsigned IDD_MPWIZ_START = 310;
// Control 1608 is the start capital here but the existing-portfolio option on IDD_MPWIZ_START, so
// a control number means nothing without its dialog.
inline constexpr unsigned IDD_MPWIZ_NEW = 311;
inline constexpr unsigned IDD_MPWIZ_EXISTING = 312;
// The choice between advice and automatic is made here. Option 1647 is advice and 1646 automatic,
// so the numbers run against the order of the entries.
inline constexpr unsigned IDD_MPWIZ_LOGNAME = 313;
// Sums up the earlier choices before the portfolio module is added: 1614 names the module, 1615
// the portfolio, 1616 the logical name and 1617 advice or automatic. An extra choice on an earlier
// page needs its own line here to show up in the summary.
inline constexpr unsigned IDD_MPWIZ_FINISH = 314;

inline constexpr unsigned IDS_MDT_COLLECTING = 21005300;
inline constexpr unsigned IDS_MDT_TRANSPORTING = 21005301;
// Takes the stock as %1 and the strategy as %2, in the same order in both languages. Swapped
// values would still give a readable but wrong message.
inline constexpr unsigned IDS_MDT_DUPLICATE = 21005302;
// Ends in a question, so it has to be shown with a way to say no; otherwise the user cannot stop a
// transfer that has no backup.
inline constexpr unsigned IDS_MDT_BACKUP_FAILED = 21005303;
inline constexpr unsigned IDS_MDT_WRITE_FAILED = 21005304;
// Counts the files that were written; IDS_MDT_FILES_FAILED counts the others. With 12 files of
// which 2 could not be written, the pair reads 10 and 2.
inline constexpr unsigned IDS_MDT_FILES_DONE = 21005305;
inline constexpr unsigned IDS_MDT_FILES_FAILED = 21005306;
inline constexpr unsigned IDS_MDT_READ_FAILED = 21005307;
// Names the direction opposite to the caption of IDD_MODTOT. That caption has an id worked out
// from the dialog, which leaves room for one text only, so the other direction needs a number of
// its own.
inline constexpr unsigned IDS_MDT_TOTALS_TO_MODULE = 21005308;
// Opens a new group of ten; the transfer messages end at 21005308. The messages of IDS_MPW_ start
// at 21005320 in the same way, which leaves numbers between the groups for additions.
inline constexpr unsigned IDS_MDLWIZ_SELECT_FIRST = 21005310;
// Asks for another file name, so it fits the page for a new portfolio; IDS_MPW_CANNOT_OPEN asks
// for another portfolio and fits the page for an existing one.
inline constexpr unsigned IDS_MPW_EXISTS = 21005320;
inline constexpr unsigned IDS_MPW_CANNOT_OPEN = 21005321;
inline constexpr unsigned IDS_MPW_NO_CONTAINER = 21005322;
inline constexpr unsigned IDS_MPW_CANNOT_CREATE = 21005323;
inline constexpr unsigned IDS_MPW_NO_NEW_PORTFOLIO = 21005324;
// This and IDS_MPW_AUTOMATIC are the bare words for the two options of IDD_MPWIZ_LOGNAME. They
// have no access key mark, so they can follow the text "Advice or automatic:" as a value.
inline constexpr unsigned IDS_MPW_ADVICE = 21005325;
inline constexpr unsigned IDS_MPW_AUTOMATIC = 21005326;
// Holds only the description the user reads. The *.pfd in it is part of that text, and a file
// dialog also needs the pattern itself, so changing the extension here does not change which files
// are listed.
inline constexpr unsigned IDS_MPW_FILTER = 21005327;
inline constexpr unsigned IDS_MPW_CHOOSER_TITLE = 21005328;
inline constexpr unsigned IDS_MPW_CHOOSE_FILE = 21005329;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The length of the array is deduced from the list, so a new entry needs no count to be changed,
// but every element must be a BilingualString. Keep %1, %2 and the line breaks equal in both
// languages, since one call has to serve either text. The & marks the access key and must differ
// within a page per language: on IDD_MODTOT the Dutch keys are A, n, O, p, S, c, T and H, the
// English ones S, a, O, p, W, r, T and H. Dutch letters such as ë depend on the encoding the file
// is saved in.
inline constexpr std::array kModuleWizardStrings{
    // The transfer between modules and totals files.
    BilingualString{IDS_MDT_COLLECTING, "Informatie verzamelen.", "Collecting information."},
    BilingualString{IDS_MDT_TRANSPORTING, "Transporteren", "Transferring"},
    BilingualString{IDS_MDT_DUPLICATE, "Fonds %1, Strategie %2 komt met meer dan 1 strategieschema voor",
                    "Stock %1, strategy %2 occurs with more than 1 strategy schema"},
    BilingualString{IDS_MDT_BACKUP_FAILED, "Maken backup mislukt.\nToch doorgaan?",
                    "Making the backup failed.\nContinue anyway?"},
    BilingualString{IDS_MDT_WRITE_FAILED, "Probleem bij schrijven van %1", "Problem writing %1"},
    BilingualString{IDS_MDT_FILES_DONE, "Aantal TOT-bestanden getransporteerd: %1", "Number of TOT files transferred: %1"},
    BilingualString{IDS_MDT_FILES_FAILED, "Aantal TOT-bestanden niet geschreven: %1", "Number of TOT files not written: %1"},
    BilingualString{IDS_MDT_READ_FAILED, "Probleem met lezen van bestand: %1", "Problem reading the file: %1"},
    BilingualString{IDS_MDT_TOTALS_TO_MODULE, "Totaal --> Module", "Totals --> Module"},
    BilingualString{DialogCaptionId(IDD_MODTOT), "Module --> Totaal", "Module --> Totals"},
    BilingualString{DialogTextId(IDD_MODTOT, 1580), "&Aandelen zonder systeemparameters", "&Shares without system parameters"},
    BilingualString{DialogTextId(IDD_MODTOT, 1581), "Aa&ndelen met systeemparameters", "Sh&ares with system parameters"},
    BilingualString{DialogTextId(IDD_MODTOT, 1582), "&Opties zonder systeemparameters", "&Options without system parameters"},
    BilingualString{DialogTextId(IDD_MODTOT, 1583), "O&pties met systeemparameters", "O&ptions with system parameters"},
    BilingualString{DialogTextId(IDD_MODTOT, 1584), "&Schrijven zonder systeemparameters", "&Writing without system parameters"},
    BilingualString{DialogTextId(IDD_MODTOT, 1585), "S&chrijven met systeemparameters", "W&riting with system parameters"},
    BilingualString{DialogTextId(IDD_MODTOT, 1311), "&Transporteer", "&Transfer"},
    BilingualString{DialogTextId(IDD_MODTOT, 57670), "&Help", "&Help"},
    BilingualString{DialogLabelId(IDD_MODTOT, 1), "Strategieschema", "Strategy schema"},
    BilingualString{DialogLabelId(IDD_MODTOT, 2), "Strategie", "Strategy"},

    // The module wizard.
    BilingualString{DialogCaptionId(IDD_MDLWIZ_TYPE), "Module Wizard", "Module Wizard"},
    BilingualString{DialogTextId(IDD_MDLWIZ_TYPE, 2), "Annuleren", "Cancel"},
    BilingualString{DialogTextId(IDD_MDLWIZ_TYPE, 12323), "< &Vorige", "< &Back"},
    BilingualString{DialogTextId(IDD_MDLWIZ_TYPE, 12324), "Volg&ende >", "&Next >"},
    BilingualString{DialogTextId(IDD_MDLWIZ_TYPE, 12325), "Vol&tooien", "&Finish"},
    BilingualString{DialogTextId(IDD_MDLWIZ_TYPE, 1345), "&Strategieën die een aantal fondsen bevatten.",
                    "&Strategies that hold a number of stocks."},
    BilingualString{DialogTextId(IDD_MDLWIZ_TYPE, 1346), "&Fondsen waarvoor verschillende strategieën uitgewerkt zijn.",
                    "S&tocks for which several strategies are worked out."},
    BilingualString{DialogTextId(IDD_MDLWIZ_TYPE, 1347), "S&lechts een verzameling fondsen.", "&Only a set of stocks."},
    BilingualString{DialogLabelId(IDD_MDLWIZ_TYPE, 1), "Deze wizard maakt automatisch een verzameling modules aan.",
                    "This wizard makes a set of modules automatically."},
    BilingualString{DialogLabelId(IDD_MDLWIZ_TYPE, 2), "Er zijn drie voorgedefinieerde schema's:",
                    "There are three predefined schemes:"},
    BilingualString{DialogLabelId(IDD_MDLWIZ_TYPE, 3),
                    "De eerste kunt u kiezen als u geïnteresseerd bent hoe goed een bepaalde strategie is.",
                    "Choose the first when you want to know how good a certain strategy is."},
    BilingualString{DialogLabelId(IDD_MDLWIZ_TYPE, 4),
                    "De tweede kunt u kiezen als u per fonds een overzicht wilt hebben van de adviezen van "
                    "verschillende strategieën.",
                    "Choose the second when you want an overview per stock of the advice of several strategies."},
    BilingualString{DialogLabelId(IDD_MDLWIZ_TYPE, 5),
                    "De derde kunt u kiezen als u snel een groot aantal fondsen onder een module wilt plaatsen.",
                    "Choose the third when you want to put a large number of stocks under one module quickly."},
    BilingualString{DialogCaptionId(IDD_MDLWIZ_SCHEMA), "Selecteer strategieschema", "Select strategy schema"},
    BilingualString{DialogLabelId(IDD_MDLWIZ_SCHEMA, 1), "Strategieschema's:", "Strategy schemas:"},
    BilingualString{DialogCaptionId(IDD_MDLWIZ_STOCKS), "Selecteer fondsen", "Select stocks"},
    BilingualString{DialogTextId(IDD_MDLWIZ_STOCKS, 1348), "Selecteer alle recente &Optie-fondsen",
                    "Select all recent &option stocks"},
    BilingualString{DialogTextId(IDD_MDLWIZ_STOCKS, 1349), "Selecteer alle recente &fondsen", "Select all recent &stocks"},
    BilingualString{DialogLabelId(IDD_MDLWIZ_STOCKS, 1), "Fondsen:", "Stocks:"},
    BilingualString{DialogLabelId(IDD_MDLWIZ_STOCKS, 2), "Kies fondsen", "Choose stocks"},
    BilingualString{DialogCaptionId(IDD_MDLWIZ_STRATS), "Selecteer strategieën", "Select strategies"},
    BilingualString{DialogTextId(IDD_MDLWIZ_STRATS, 1311), "Voeg &strategie toe", "&Add strategy"},
    BilingualString{DialogTextId(IDD_MDLWIZ_STRATS, 1312), "Ver&wijder strategie", "&Remove strategy"},
    BilingualString{DialogLabelId(IDD_MDLWIZ_STRATS, 1), "Strategieën:", "Strategies:"},
    BilingualString{IDS_MDLWIZ_SELECT_FIRST, "Selecteer eerst de strategie die u wilt verwijderen.",
                    "First select the strategy you want to remove."},

    // The module-portfolio wizard.
    BilingualString{DialogCaptionId(IDD_MPWIZ_START), "Module Portefeuille Wizard", "Module Portfolio Wizard"},
    BilingualString{DialogTextId(IDD_MPWIZ_START, 2), "Annuleren", "Cancel"},
    BilingualString{DialogTextId(IDD_MPWIZ_START, 12323), "< &Vorige", "< &Back"},
    BilingualString{DialogTextId(IDD_MPWIZ_START, 12324), "Volg&ende >", "&Next >"},
    BilingualString{DialogTextId(IDD_MPWIZ_START, 12325), "Vol&tooien", "&Finish"},
    BilingualString{DialogTextId(IDD_MPWIZ_START, 1607), "&Geheel nieuwe portefeuille koppelen", "Link a completely ne&w portfolio"},
    BilingualString{DialogTextId(IDD_MPWIZ_START, 1608), "&Bestaande portefeuille koppelen", "Link an &existing portfolio"},
    BilingualString{DialogLabelId(IDD_MPWIZ_START, 1),
                    "Met behulp van deze Wizard kunt u een portefeuille koppelen aan de geselecteerde modules.",
                    "With this wizard you link a portfolio to the selected modules."},
    BilingualString{DialogLabelId(IDD_MPWIZ_START, 2), "Geselecteerde module:", "Selected module:"},
    BilingualString{DialogCaptionId(IDD_MPWIZ_NEW), "Module Portefeuille Wizard", "Module Portfolio Wizard"},
    BilingualString{DialogLabelId(IDD_MPWIZ_NEW, 1),
                    "In deze stap maakt u een nieuwe portefeuille aan waarover adviezen gegeven worden.",
                    "In this step you make a new portfolio that the advice is given for."},
    BilingualString{DialogTextId(IDD_MPWIZ_NEW, 1608), "&Startkapitaal:", "&Start capital:"},
    BilingualString{DialogTextId(IDD_MPWIZ_NEW, 1611), "&Portefeuille:", "&Portfolio:"},
    BilingualString{DialogCaptionId(IDD_MPWIZ_EXISTING), "Module Portefeuille Wizard", "Module Portfolio Wizard"},
    BilingualString{DialogLabelId(IDD_MPWIZ_EXISTING, 1), "Selecteer de portefeuille waarvoor adviezen gegeven worden.",
                    "Select the portfolio that the advice is given for."},
    BilingualString{DialogTextId(IDD_MPWIZ_EXISTING, 1609), "&Portefeuille:", "&Portfolio:"},
    BilingualString{DialogCaptionId(IDD_MPWIZ_LOGNAME), "Module Portefeuille Wizard", "Module Portfolio Wizard"},
    BilingualString{DialogLabelId(IDD_MPWIZ_LOGNAME, 1), "Geef een unieke logische naam voor de adviezen:",
                    "Give a unique logical name for the advice:"},
    BilingualString{DialogTextId(IDD_MPWIZ_LOGNAME, 1647), "&Advies portefeuille", "&Advice portfolio"},
    BilingualString{DialogTextId(IDD_MPWIZ_LOGNAME, 1646), "A&utomatische portefeuille", "A&utomatic portfolio"},
    BilingualString{DialogCaptionId(IDD_MPWIZ_FINISH), "Module Portefeuille Wizard", "Module Portfolio Wizard"},
    BilingualString{DialogLabelId(IDD_MPWIZ_FINISH, 1),
                    "Op basis van de volgende gegevens wordt een portefeuille module toegevoegd voor adviezen:",
                    "A portfolio module for advice is added from the following data:"},
    BilingualString{DialogTextId(IDD_MPWIZ_FINISH, 1614), "Geselecteerde module:", "Selected module:"},
    BilingualString{DialogTextId(IDD_MPWIZ_FINISH, 1615), "Portefeuille:", "Portfolio:"},
    BilingualString{DialogTextId(IDD_MPWIZ_FINISH, 1616), "Logische naam:", "Logical name:"},
    BilingualString{DialogTextId(IDD_MPWIZ_FINISH, 1617), "Advies of automatisch:", "Advice or automatic:"},
    BilingualString{IDS_MPW_EXISTS, "De portefeuille bestaat al.\nKies een andere bestandsnaam.",
                    "The portfolio already exists.\nChoose another file name."},
    BilingualString{IDS_MPW_CANNOT_OPEN, "Kan de portefeuille niet openen.\nSelecteer een andere portefeuille.",
                    "Cannot open the portfolio.\nSelect another portfolio."},
    BilingualString{IDS_MPW_NO_CONTAINER, "Kan module Portefeuilles niet vinden", "Cannot find the Portfolios module"},
    BilingualString{IDS_MPW_CANNOT_CREATE, "Kan %1 niet aanmaken", "Cannot create %1"},
    BilingualString{IDS_MPW_NO_NEW_PORTFOLIO, "Kan geen nieuwe portefeuille aanmaken", "Cannot create a new portfolio"},
    BilingualString{IDS_MPW_ADVICE, "Advies", "Advice"},
    BilingualString{IDS_MPW_AUTOMATIC, "Automatisch", "Automatic"},
    BilingualString{IDS_MPW_FILTER, "Portefeuille Bestanden (*.pfd)", "Portfolio files (*.pfd)"},
    BilingualString{IDS_MPW_CHOOSER_TITLE, "Selecteer portefeuille", "Select portfolio"},
    BilingualString{IDS_MPW_CHOOSE_FILE, "Kies een bestand", "Choose a file"},
};

}  // namespace program_strings

/*
 * Gives the sector window's commands, panes and dialogs their numbers and lists the wording of
 * their texts in one table that is built at compile time. Three kinds of id meet in that table:
 * command numbers used directly, plain text ids from 21005100 on, and ids computed from a dialog's
 * number with a label or control number. Some texts are whole lists parted by |, and some hold a
 * %1 to be filled in, so parts and placeholders have to match between the languages.
 * strings_sector_system.h builds on this header and adds further advice texts.
 */
#pragma once
// The texts of the sector window: its property grid, the grid's context
// menu and commands, the colour picker, the graph and information panes,
// the system dialog and the advice dialog, Dutch and English.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// The context menu's commands, which keep their numbers as their texts' ids.
inline constexpr unsigned ID_ASR_CLEAR_GRAPHS = 32932;
// A command number has to fit in the 16 bits that a Windows command message carries. 32934 does,
// but a plain text id such as 21005100 does not, so the two ranges cannot be swapped.
inline constexpr unsigned ID_ASR_FIND_STOCK = 32934;
// The numbers from 10136 to 10153 are taken without a gap, so a new command needs a number outside
// this run rather than one squeezed in.
inline constexpr unsigned ID_ASR_ADD_SCHEMA = 10136;
// The only command of this menu whose text holds a %1. Shown straight from the table it would read
// "Delete %1", so the name has to be filled in first.
inline constexpr unsigned ID_ASR_DELETE_SCHEMA = 10137;
inline constexpr unsigned ID_ASR_STRATEGIES = 10138;
inline constexpr unsigned ID_ASR_REMOVE_STRATEGY_GRAPH = 10139;
// The only entry of this menu with an access key, O in both languages.
inline constexpr unsigned ID_ASR_OPTIMIZE = 10140;
inline constexpr unsigned ID_ASR_ADD_SYSTEM = 10141;
inline constexpr unsigned ID_ASR_EDIT_SYSTEM = 10142;
// This text does not say which system is meant; the question IDS_ASRW_ASK_DELETE_SYSTEM does,
// through its %1.
inline constexpr unsigned ID_ASR_DELETE_SYSTEM = 10143;
inline constexpr unsigned ID_ASR_MOVE_SYSTEM = 10144;
inline constexpr unsigned ID_ASR_COPY_SYSTEM = 10145;
inline constexpr unsigned ID_ASR_PASTE_SYSTEM = 10146;
inline constexpr unsigned ID_ASR_SHOW_COMPUTED = 10147;
// System graph and portfolio graph each have their own removal command, just as the outline has a
// separate name for each, IDS_ASRW_SYSTEM_GRAPH and IDS_ASRW_PORTFOLIO_GRAPH.
inline constexpr unsigned ID_ASR_REMOVE_SYSTEM_GRAPH = 10148;
inline constexpr unsigned ID_ASR_REMOVE_PORTFOLIO_GRAPH = 10149;
// Differs from ID_ASR_SHOW_COMPUTED in one word, underlying against computed. A translation has to
// keep that contrast, or the two menu entries look the same.
inline constexpr unsigned ID_ASR_SHOW_UNDERLYING = 10150;
// Has the same wording as IDS_ASRW_RECALCULATING but an id of its own, so either text can change
// without the other.
inline constexpr unsigned ID_ASR_RECALCULATE_VALUES = 10151;
inline constexpr unsigned ID_ASR_MISSING_VALUES = 10152;
inline constexpr unsigned ID_ASR_ADVICE = 10153;

// Neither this number nor IDC_ASR_GRID has an entry in the table below.
inline constexpr unsigned IDD_ASR_PROPERTIES = 358;
inline constexpr unsigned IDC_ASR_GRID = 1745;

// The outline's fixed names and labels.
inline constexpr unsigned IDS_ASRW_SECTORS = 21005100;
inline constexpr unsigned IDS_ASRW_STOCKS = 21005101;
// The plural, as are the schemas and systems that follow. IDS_ASRW_STRATEGY and IDS_ASRW_SCHEMA
// are the singular forms, so mind which of the two a place needs.
inline constexpr unsigned IDS_ASRW_STRATEGIES = 21005102;
inline constexpr unsigned IDS_ASRW_SCHEMAS = 21005103;
inline constexpr unsigned IDS_ASRW_SYSTEMS = 21005104;
inline constexpr unsigned IDS_ASRW_STRATEGY = 21005105;
inline constexpr unsigned IDS_ASRW_SCHEMA = 21005106;
inline constexpr unsigned IDS_ASRW_DATE = 21005107;
inline constexpr unsigned IDS_ASRW_VALUE = 21005108;
inline constexpr unsigned IDS_ASRW_INITIAL_DEPOSIT = 21005109;
inline constexpr unsigned IDS_ASRW_CONSISTENCY = 21005110;
inline constexpr unsigned IDS_ASRW_EVALUATION = 21005111;
inline constexpr unsigned IDS_ASRW_MAX_TRANSACTION = 21005112;
inline constexpr unsigned IDS_ASRW_NAME = 21005113;
inline constexpr unsigned IDS_ASRW_PERIOD = 21005114;
inline constexpr unsigned IDS_ASRW_SYSTEM_GRAPH = 21005115;
inline constexpr unsigned IDS_ASRW_PORTFOLIO_GRAPH = 21005116;
// The three evaluation names go in the order Performance, Return/Risk, Evenness. Options 0, 1 and
// 2 of settings item 700 and the lists IDS_ASRI_SYSTEM_COLUMNS and IDS_ASRI_SYSTEM_KINDS keep the
// same order, so a new or moved method touches all of those places.
inline constexpr unsigned IDS_ASRW_EVAL_PERFORMANCE = 21005117;
inline constexpr unsigned IDS_ASRW_EVAL_RETURN_RISK = 21005118;
inline constexpr unsigned IDS_ASRW_EVAL_EVENNESS = 21005119;
// Messages and names of the grid's commands.
inline constexpr unsigned IDS_ASRW_NO_SYSTEM = 21005120;
// The \n on either side puts %1 on a line of its own. Dutch closes with its verb after the name,
// while English has the verb before it and leaves just the question mark on the last line.
inline constexpr unsigned IDS_ASRW_ASK_DELETE_SYSTEM = 21005121;
inline constexpr unsigned IDS_ASRW_STOCK_NOT_FOUND = 21005122;
// Uses two \n on each side of %1, which gives a blank line above and below the name, unlike the
// question for a system.
inline constexpr unsigned IDS_ASRW_ASK_DELETE_SCHEMA = 21005123;
inline constexpr unsigned IDS_ASRW_SCHEMA_NOT_FOUND = 21005124;
inline constexpr unsigned IDS_ASRW_NEW_SCHEMA = 21005125;
// The numbered form of the previous text: with 2 for %1 it reads "New strategy schema (2)". The
// plain form has no %1, so a number can only be shown through this one.
inline constexpr unsigned IDS_ASRW_NEW_SCHEMA_N = 21005126;
inline constexpr unsigned IDS_ASRW_NO_SECTORS = 21005127;
inline constexpr unsigned IDS_ASRW_NO_FRAME = 21005128;
inline constexpr unsigned IDS_ASRW_RECALCULATING = 21005129;
inline constexpr unsigned IDS_ASRW_CHOOSE_STOCK = 21005130;
inline constexpr unsigned IDS_ASRW_COLOUR_PICKER = 21005131;

// The information pane.
inline constexpr unsigned IDD_ASR_INFO = 393;
inline constexpr unsigned ID_ASR_INFO_SIGNALS = 32939;
inline constexpr unsigned ID_ASR_INFO_PROPERTIES = 32940;
inline constexpr unsigned ID_ASR_INFO_PORTFOLIO = 32941;
// This command and the next begin with the same word, Toon or Show, so their access keys sit on
// different letters: T and R in Dutch, H and T in English.
inline constexpr unsigned ID_ASR_INFO_SHOW_PORTFOLIO = 32944;
inline constexpr unsigned ID_ASR_INFO_SHOW_TRANSACTIONS = 32945;
inline constexpr unsigned ID_ASR_INFO_EXPORT = 32946;
inline constexpr unsigned ID_ASR_INFO_KEY_FIGURES = 32947;
inline constexpr unsigned IDS_ASRI_FOLLOW = 21005140;
inline constexpr unsigned IDS_ASRI_DAY_RETURN_LABEL = 21005141;
inline constexpr unsigned IDS_ASRI_ONLY_PORTFOLIOS = 21005142;
// Eight headings in one text. Counted from 0, Sector is 0, Date is 4 and Advice is 7; a heading
// moved in one language only would stand above the wrong column in that language.
inline constexpr unsigned IDS_ASRI_STRATEGY_COLUMNS = 21005143;
// Eleven headings, of which Type occurs twice, at 0 and at 3. A column therefore cannot be told by
// its heading, only by its position.
inline constexpr unsigned IDS_ASRI_SYSTEM_COLUMNS = 21005144;
inline constexpr unsigned IDS_ASRI_STRATEGY_KINDS = 21005145;
// Six names: Value is 0, Profit 1, Performance 2, Return/Risk 3, Evenness 4 and Margin 5. In
// IDS_ASRI_SYSTEM_COLUMNS Performance is at 7 and Margin is absent, so a position in one list says
// nothing about the other.
inline constexpr unsigned IDS_ASRI_SYSTEM_KINDS = 21005146;
inline constexpr unsigned IDS_ASRI_COMPUTED = 21005147;
inline constexpr unsigned IDS_ASRI_PORTFOLIO = 21005148;
// Eight texts, with "Go bullish" at both 3 and 6. The second is not to be dropped as a duplicate:
// "Close position" would then move from 7 to 6 and every position from 6 on would read
// differently.
inline constexpr unsigned IDS_ASRI_ADVICE_TEXTS = 21005149;
inline constexpr unsigned IDS_ASRI_KEY_FIGURES_PROGRESS = 21005150;
inline constexpr unsigned IDS_ASRI_EXPORT_TITLE = 21005151;
// %1 takes the place of the extension: with csv the English text reads "Information files
// (*.csv)". The chooser filter in strings_sector_system.h has its extension written out instead.
inline constexpr unsigned IDS_ASRI_EXPORT_FILTER = 21005152;
inline constexpr unsigned IDS_ASRI_CANNOT_WRITE = 21005153;
inline constexpr unsigned IDS_ASRI_EXPORTED = 21005154;
inline constexpr unsigned IDS_ASRI_CHART_KIND = 21005155;
inline constexpr unsigned IDS_ASRI_DAYS = 21005156;
// This and the next id stand apart from the pane's other texts, which end at 21005156.
// strings_sector_system.h uses numbers from 21005600 to 21005624 in between, so a new id has to be
// compared with that header too.
inline constexpr unsigned IDS_ASRI_SIGNALS_PROGRESS = 21005701;
inline constexpr unsigned IDS_ASRI_TRANSACTIONS_PROGRESS = 21005702;

// The advice dialog.
inline constexpr unsigned IDD_ADVICE = 397;
inline constexpr unsigned IDS_ADV_NO_PORTFOLIOS = 21005160;
// Speaks of a single portfolio. IDS_ADV_ASK_STOP_BLOCKED in strings_sector_system.h covers the
// same condition for one or more portfolios and asks whether to stop.
inline constexpr unsigned IDS_ADV_BLOCKED = 21005161;
// Yes means go ahead. The quoted type has to match what the system dialog calls it, Automatisch
// and Automatic, or the user cannot tell which portfolios are meant.
inline constexpr unsigned IDS_ADV_ASK_EXECUTE = 21005162;
inline constexpr unsigned IDS_ADV_NOT_READ = 21005163;
// The wording is plural and %1 follows a \n, so it can take several file names below the sentence.
inline constexpr unsigned IDS_ADV_REFUSED = 21005164;
// Five headings in one text, from the stock at 0 to the costs at 4, in the same order in both
// languages.
inline constexpr unsigned IDS_ADV_COLUMNS = 21005165;
// The text for the processing pass; the checking pass has its own, IDS_ADV_CHECKING, in
// strings_sector_system.h.
inline constexpr unsigned IDS_ADV_APPLYING = 21005166;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// Each entry is an id, the Dutch text and the English text. The two texts are both plain literals,
// so swapping them still compiles and shows up only on screen. Because the array is constexpr, the
// id helpers must be usable at compile time. The same wording may occur under several ids, as
// Strategieën does for a menu command and for the outline, but an id has one entry here. In the
// advice dialog control 2 reads Close, while the same number in the system dialog reads Cancel.
inline constexpr std::array kSectorWindowStrings{
    // The context menu of the property grid.
    BilingualString{ID_ASR_CLEAR_GRAPHS, "Wis alle grafieken", "Clear all graphs"},
    BilingualString{ID_ASR_FIND_STOCK, "Zoek een fonds", "Find a stock"},
    BilingualString{ID_ASR_ADD_SCHEMA, "Voeg strategieschema toe", "Add strategy schema"},
    BilingualString{ID_ASR_DELETE_SCHEMA, "Verwijder %1", "Delete %1"},
    BilingualString{ID_ASR_STRATEGIES, "Strategieën", "Strategies"},
    BilingualString{ID_ASR_REMOVE_STRATEGY_GRAPH, "Verwijder strategiegrafiek", "Remove strategy graph"},
    BilingualString{ID_ASR_OPTIMIZE, "&Optimaliseer", "&Optimise"},
    BilingualString{ID_ASR_ADD_SYSTEM, "Voeg systeem toe", "Add system"},
    BilingualString{ID_ASR_EDIT_SYSTEM, "Wijzig systeem", "Edit system"},
    BilingualString{ID_ASR_DELETE_SYSTEM, "Verwijder systeem", "Delete system"},
    BilingualString{ID_ASR_MOVE_SYSTEM, "Verplaats systeem", "Move system"},
    BilingualString{ID_ASR_COPY_SYSTEM, "Kopieer systeem", "Copy system"},
    BilingualString{ID_ASR_PASTE_SYSTEM, "Plaats system", "Place system"},
    BilingualString{ID_ASR_SHOW_COMPUTED, "Toon berekende portefeuille", "Show computed portfolio"},
    BilingualString{ID_ASR_REMOVE_SYSTEM_GRAPH, "Verwijder systeemgrafiek", "Remove system graph"},
    BilingualString{ID_ASR_REMOVE_PORTFOLIO_GRAPH, "Verwijder portefeuillegrafiek", "Remove portfolio graph"},
    BilingualString{ID_ASR_SHOW_UNDERLYING, "Toon onderliggende portefeuille", "Show underlying portfolio"},
    BilingualString{ID_ASR_RECALCULATE_VALUES, "Herberekening", "Recalculation"},
    BilingualString{ID_ASR_MISSING_VALUES, "Afwezige waarden", "Missing values"},
    BilingualString{ID_ASR_ADVICE, "Advies", "Advice"},

    // The outline.
    BilingualString{IDS_ASRW_SECTORS, "Sectoren", "Sectors"},
    BilingualString{IDS_ASRW_STOCKS, "Fondsen", "Stocks"},
    BilingualString{IDS_ASRW_STRATEGIES, "Strategieën", "Strategies"},
    BilingualString{IDS_ASRW_SCHEMAS, "Strategieschema's", "Strategy schemas"},
    BilingualString{IDS_ASRW_SYSTEMS, "Systemen", "Systems"},
    BilingualString{IDS_ASRW_STRATEGY, "Strategie", "Strategy"},
    BilingualString{IDS_ASRW_SCHEMA, "Strategieschema", "Strategy schema"},
    BilingualString{IDS_ASRW_DATE, "Datum", "Date"},
    BilingualString{IDS_ASRW_VALUE, "Waarde", "Value"},
    BilingualString{IDS_ASRW_INITIAL_DEPOSIT, "Beginstorting", "Initial deposit"},
    BilingualString{IDS_ASRW_CONSISTENCY, "Consistentie", "Consistency"},
    BilingualString{IDS_ASRW_EVALUATION, "Evaluatie", "Evaluation"},
    BilingualString{IDS_ASRW_MAX_TRANSACTION, "Max. transactie", "Max. transaction"},
    BilingualString{IDS_ASRW_NAME, "Naam", "Name"},
    BilingualString{IDS_ASRW_PERIOD, "Periode", "Period"},
    BilingualString{IDS_ASRW_SYSTEM_GRAPH, "Systeem grafiek", "System graph"},
    BilingualString{IDS_ASRW_PORTFOLIO_GRAPH, "Portefeuille grafiek", "Portfolio graph"},
    BilingualString{IDS_ASRW_EVAL_PERFORMANCE, "Performance", "Performance"},
    BilingualString{IDS_ASRW_EVAL_RETURN_RISK, "Rendement/Risico", "Return/Risk"},
    BilingualString{IDS_ASRW_EVAL_EVENNESS, "Gelijkmatigheid", "Evenness"},

    // The grid's commands.
    BilingualString{IDS_ASRW_NO_SYSTEM, "Kan systeem niet vinden.", "Cannot find the system."},
    BilingualString{IDS_ASRW_ASK_DELETE_SYSTEM, "Weet u zeker dat u\n%1\nwilt verwijderen?",
                    "Are you sure you want to delete\n%1\n?"},
    BilingualString{IDS_ASRW_STOCK_NOT_FOUND, "%1 is niet gevonden", "%1 was not found"},
    BilingualString{IDS_ASRW_ASK_DELETE_SCHEMA, "Weet u zeker dat u strategieschema\n\n%1\n\nwilt verwijderen?",
                    "Are you sure you want to delete strategy schema\n\n%1\n\n?"},
    BilingualString{IDS_ASRW_SCHEMA_NOT_FOUND, "Strategieschema niet gevonden", "Strategy schema not found"},
    BilingualString{IDS_ASRW_NEW_SCHEMA, "Nieuw strategieschema", "New strategy schema"},
    BilingualString{IDS_ASRW_NEW_SCHEMA_N, "Nieuw strategieschema (%1)", "New strategy schema (%1)"},
    BilingualString{IDS_ASRW_NO_SECTORS, "Er zijn geen sectoren.", "There are no sectors."},
    BilingualString{IDS_ASRW_NO_FRAME, "Frame kon niet aangemaakt worden", "The window could not be made"},
    BilingualString{IDS_ASRW_RECALCULATING, "Herberekening", "Recalculation"},
    BilingualString{IDS_ASRW_CHOOSE_STOCK, "Kies een fonds", "Choose a stock"},
    BilingualString{IDS_ASRW_COLOUR_PICKER, "Kies een kleur", "Choose a colour"},

    // The information pane.
    BilingualString{ID_ASR_INFO_SIGNALS, "&Signaal en Advies", "&Signal and Advice"},
    BilingualString{ID_ASR_INFO_PROPERTIES, "&Eigenschappen", "&Properties"},
    BilingualString{ID_ASR_INFO_PORTFOLIO, "&Portefeuille", "&Portfolio"},
    BilingualString{ID_ASR_INFO_KEY_FIGURES, "&Bereken kengetallen", "&Compute key figures"},
    BilingualString{ID_ASR_INFO_SHOW_PORTFOLIO, "&Toon portefeuille", "S&how portfolio"},
    BilingualString{ID_ASR_INFO_SHOW_TRANSACTIONS, "Toon t&ransacties", "Show &transactions"},
    BilingualString{ID_ASR_INFO_EXPORT, "&Exporteer", "&Export"},
    BilingualString{IDS_ASRI_FOLLOW, "&Volg selectie", "&Follow selection"},
    BilingualString{IDS_ASRI_DAY_RETURN_LABEL, "&Dagrendement:", "&Daily return:"},
    BilingualString{IDS_ASRI_ONLY_PORTFOLIOS, "&Alleen portefeuilles", "&Only portfolios"},
    BilingualString{IDS_ASRI_STRATEGY_COLUMNS, "Sector|Groep|Strategie|Schema|Datum|Waarde|Signaal|Advies",
                    "Sector|Group|Strategy|Schema|Date|Value|Signal|Advice"},
    BilingualString{IDS_ASRI_SYSTEM_COLUMNS,
                    "Type|Naam|Schema|Type|Waarde|Winst|Rend. (%)|Performance|Rend./Risico|Gelijkmatigheid|DagR (%)",
                    "Type|Name|Schema|Type|Value|Profit|Return (%)|Performance|Return/Risk|Evenness|DayR (%)"},
    BilingualString{IDS_ASRI_STRATEGY_KINDS, "Aan- en Verkopen|Strategie", "Buys and Sells|Strategy"},
    BilingualString{IDS_ASRI_SYSTEM_KINDS, "Waarde|Winst|Performance|Rend./Risico|Gelijkmatigheid|Margin",
                    "Value|Profit|Performance|Return/Risk|Evenness|Margin"},
    BilingualString{IDS_ASRI_COMPUTED, "Berekend", "Computed"},
    BilingualString{IDS_ASRI_PORTFOLIO, "Portefeuille", "Portfolio"},
    BilingualString{IDS_ASRI_ADVICE_TEXTS,
                    "Neutraal|Blijf hausse|Blijf baisse|Ga hausse|Ga baisse|Sluit alles|Ga hausse|Sluit positie",
                    "Neutral|Stay bullish|Stay bearish|Go bullish|Go bearish|Close everything|Go bullish|Close position"},
    BilingualString{IDS_ASRI_KEY_FIGURES_PROGRESS, "Kengetallen berekenen", "Computing key figures"},
    BilingualString{IDS_ASRI_EXPORT_TITLE, "Exporteer sector informatie", "Export sector information"},
    BilingualString{IDS_ASRI_EXPORT_FILTER, "Informatiebestanden (*.%1)", "Information files (*.%1)"},
    BilingualString{IDS_ASRI_CANNOT_WRITE, "Kan bestand %1 niet openen om te schrijven.",
                    "Cannot open file %1 for writing."},
    BilingualString{IDS_ASRI_EXPORTED, "Informatie opgeslagen in %1", "Information saved in %1"},
    BilingualString{IDS_ASRI_CHART_KIND, "&Grafiek:", "&Graph:"},
    BilingualString{IDS_ASRI_DAYS, "Dagen", "Days"},
    BilingualString{IDS_ASRI_SIGNALS_PROGRESS, "Signalen berekenen", "Computing signals"},
    BilingualString{IDS_ASRI_TRANSACTIONS_PROGRESS, "Transacties verzamelen", "Collecting transactions"},

    // The advice dialog.
    BilingualString{DialogCaptionId(IDD_ADVICE), "Advies voor de portefeuilles", "Advice for the portfolios"},
    BilingualString{DialogTextId(IDD_ADVICE, 2), "&Sluiten", "&Close"},
    BilingualString{DialogTextId(IDD_ADVICE, 1829), "&Advies", "&Advice"},
    BilingualString{DialogTextId(IDD_ADVICE, 1830), "A&utomatisch", "A&utomatic"},
    BilingualString{DialogTextId(IDD_ADVICE, 1831), "&Voer uit", "&Execute"},
    BilingualString{DialogLabelId(IDD_ADVICE, 1), "&Portefeuille:", "&Portfolio:"},
    BilingualString{IDS_ADV_NO_PORTFOLIOS, "Er zijn geen portefeuilles.", "There are no portfolios."},
    BilingualString{IDS_ADV_BLOCKED, "Deze portefeuille bevat al transacties met de huidige werkdatum",
                    "This portfolio already holds transactions on the current working date"},
    BilingualString{IDS_ADV_ASK_EXECUTE,
                    "Alle portefeuilles van het type 'Automatisch'\nworden nu bijgewerkt aan de hand van de adviezen.\n\nDoorgaan?",
                    "Every portfolio of the type 'Automatic'\nwill now be updated from its advice.\n\nContinue?"},
    BilingualString{IDS_ADV_NOT_READ, "De portefeuille %1 kan niet gelezen worden; er is geen advies voor.",
                    "The portfolio %1 cannot be read; there is no advice for it."},
    BilingualString{IDS_ADV_REFUSED, "Deze bestanden zijn geen portefeuilles (*.pfd) en zijn niet gewijzigd:\n%1",
                    "These files are no portfolios (*.pfd) and were not changed:\n%1"},
    BilingualString{IDS_ADV_COLUMNS, "Fonds|Actie|Aantal|Koers|Kosten", "Stock|Action|Amount|Price|Costs"},
    BilingualString{IDS_ADV_APPLYING, "Verwerken portefeuilles", "Processing portfolios"},
};

}  // namespace program_strings

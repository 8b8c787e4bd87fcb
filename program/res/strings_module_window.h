/*
 * Fixes the ids of the module window's messages, headings and dialogs, and gives them a Dutch and
 * an English text in one compile-time table, kModuleWindowStrings. Two kinds of id meet there:
 * plain numbers from 21005000 upward, and ids that the Dialog helpers make from a dialog id and a
 * small number. Some texts are templates with %1 to %3, others are lists with fields parted by
 * bars, and both languages must keep the same marks. Only the table links an id to its text, so a
 * new message needs both a constant and an entry.
 */
#pragma once
// The texts of the module window's panes, Dutch and English. Ids from 21005000.
#include "bilingual.h"
#include "resource_table.h"

#include <array>

namespace res_ids {

inline constexpr unsigned IDS_MDW_PROPERTY = 21005000;
// Reads the same as IDS_MDW_AXIS_VALUE in both languages but has its own id, so this heading can
// change without touching the chart axis.
inline constexpr unsigned IDS_MDW_VALUE = 21005001;
inline constexpr unsigned IDS_MDW_NO_HEADER_DELETE = 21005002;
inline constexpr unsigned IDS_MDW_NO_PROPERTY = 21005003;
inline constexpr unsigned IDS_MDW_SYSTEM_PROPERTY = 21005004;
inline constexpr unsigned IDS_MDW_ASK_DELETE_PROPERTY = 21005005;
// The Dutch text contains an e with diaeresis in an ordinary literal, so its bytes depend on the
// character sets the compiler uses for source and execution.
inline constexpr unsigned IDS_MDW_NOTHING_TO_COPY = 21005006;
inline constexpr unsigned IDS_MDW_NO_CLIPBOARD_TEXT = 21005007;
// Takes two values: %1 is the pasted text and %2 is what it does not fit. The quotes around %1
// keep an empty or blank paste visible in the message.
inline constexpr unsigned IDS_MDW_BAD_PASTE = 21005008;
// The information view.
inline constexpr unsigned IDS_MDW_STOCK_HEADERS = 21005010;
// Nine headings in one text, in the same order in both languages. A translation that adds or drops
// a bar shifts each heading after it. The per cent signs are literal, as no digit follows them.
inline constexpr unsigned IDS_MDW_PORTFOLIO_HEADERS = 21005011;
// Five phrases whose position carries the meaning, counted from 0: neutral, stay long, go long, go
// short, stay short. A translator may change the words but not the order.
inline constexpr unsigned IDS_MDW_ADVICE_WORDS = 21005012;
inline constexpr unsigned IDS_MDW_FOLLOW = 21005013;
inline constexpr unsigned IDS_MDW_STOCK_GRAPHS = 21005014;
// Six graph names. Their positions do not match the portfolio headings, which start with name and
// type and also hold a return column: counted from 0, Performance is field 2 here but field 5
// there.
inline constexpr unsigned IDS_MDW_PORTFOLIO_GRAPHS = 21005015;
inline constexpr unsigned IDS_MDW_DAY_RETURN = 21005016;
inline constexpr unsigned IDS_MDW_SELECT_STOCK = 21005017;
inline constexpr unsigned IDS_MDW_SELECT_COMPUTE = 21005018;
inline constexpr unsigned IDS_MDW_SELECT_DELETE = 21005019;
// The singular form has its number written into the text and takes no value; other counts need
// IDS_MDW_ASK_DELETE_MANY, where %1 is the count.
inline constexpr unsigned IDS_MDW_ASK_DELETE_ONE = 21005020;
inline constexpr unsigned IDS_MDW_ASK_DELETE_MANY = 21005021;
inline constexpr unsigned IDS_MDW_DELETING = 21005022;
inline constexpr unsigned IDS_MDW_COMPUTING_SIGNALS = 21005023;
inline constexpr unsigned IDS_MDW_COMPUTING_MEASURES = 21005024;
inline constexpr unsigned IDS_MDW_EMPTY_PORTFOLIO = 21005025;
inline constexpr unsigned IDS_MDW_SELECT_PAIR = 21005026;
inline constexpr unsigned IDS_MDW_SELECT_PORTFOLIOS = 21005027;
// Equal in English to IDS_MDW_CHECKING_PORTFOLIOS_PASS but different in Dutch, so the two ids
// cannot replace each other.
inline constexpr unsigned IDS_MDW_CHECKING_PORTFOLIOS = 21005028;
// The text already holds the asterisk and the dot, so %1 must be the bare extension: "txt" gives
// "*.txt", while ".txt" would give "*..txt".
inline constexpr unsigned IDS_MDW_EXPORT_FILTER = 21005029;
inline constexpr unsigned IDS_MDW_EXPORT_TITLE = 21005030;
inline constexpr unsigned IDS_MDW_CANNOT_WRITE = 21005031;
inline constexpr unsigned IDS_MDW_EXPORTED = 21005032;
// The graph view.
inline constexpr unsigned IDS_MDW_AXIS_DATE = 21005040;
inline constexpr unsigned IDS_MDW_AXIS_PRICE = 21005041;
inline constexpr unsigned IDS_MDW_AXIS_VALUE = 21005042;
inline constexpr unsigned IDS_MDW_PRINT = 21005043;
// The outer bars belong to the text: they make three fields, of which the first and last are empty
// and the title is the middle one. Without the leading bar the title would become the first field.
inline constexpr unsigned IDS_MDW_PRINT_HEADER = 21005044;
// The advice passes.
inline constexpr unsigned IDS_MDW_CHECKING_PORTFOLIOS_PASS = 21005050;
// The one text in this table with three placeholders; the last two go inside the brackets, parted
// by a comma without a space.
inline constexpr unsigned IDS_MDW_OPTION_NOT_FOUND = 21005051;
// The advice method and combined-signal dialogs.
inline constexpr unsigned IDS_MDW_ASK_CLEAR = 21005060;
inline constexpr unsigned IDS_MDW_METHOD_NEEDS_NAME = 21005061;
inline constexpr unsigned IDS_MDW_METHOD_NEEDS_MODULE = 21005062;
inline constexpr unsigned IDS_MDW_SIGNALS_NEED_NAME = 21005063;
// Says nothing about a range or about which field is meant, so it suits any number field but
// leaves it to the caller to point out the right one.
inline constexpr unsigned IDS_MDW_WHOLE_NUMBER = 21005064;
// Label number 1 is "Name" and text number 1 is "OK" within this same dialog, so choosing the
// wrong helper for a number fetches an unrelated text.
inline constexpr unsigned IDD_MDL_ADVMETHOD = 295;
// In both languages "Advice" takes access key A, so "Automatic" uses its second letter, U. Keep
// these keys distinct when rewording.
inline constexpr unsigned IDD_MDL_ADVICE = 241;
inline constexpr unsigned IDS_MDW_NO_PORTFOLIOS = 21005070;
// %1 follows the colon directly, so the inserted list must bring its own leading space or line
// break. The type word 'Automatisch' stays Dutch in the English text too, unlike text 1367 of the
// advice dialog, which is translated.
inline constexpr unsigned IDS_MDW_ASK_EXECUTE = 21005071;
// As in IDS_MDW_ASK_EXECUTE, nothing separates the colon from %1, so the list of files has to
// start with its own separator.
inline constexpr unsigned IDS_MDW_NOT_PORTFOLIO_FILES = 21005072;
// The question concerns only adding the missing prices. The text also tells the user that options
// without a price are left out of automatic processing.
inline constexpr unsigned IDS_MDW_ASK_MISSING_PRICES = 21005073;
// Opens by reporting that the check is done, so it is only true when shown after the check has
// finished and before processing starts.
inline constexpr unsigned IDS_MDW_ASK_PROCESS = 21005074;
// Six headings, again bound by position: both languages run from position and date through action,
// amount and price to costs.
inline constexpr unsigned IDS_MDW_POSITION_HEADERS = 21005075;
// Labels 4 to 7 run go long, stay long, go short, stay short. IDS_MDW_ADVICE_WORDS orders them
// differently, with stay long before go long and a neutral phrase in front, so a position in one
// list cannot be used as an offset in the other.
inline constexpr unsigned IDD_MDL_COMBISIG = 297;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The size follows from the entries. They are not sorted by id: 21005051 stands last, after
// 21005075, and dialog ids lie in between, so a lookup cannot count on ascending order in this
// table. Each entry gives Dutch first and English second, and the compiler does not notice a swap.
// The dialog entries use bare label numbers instead of an enum, so renumbering one here means
// changing the same number wherever that dialog asks for it.
inline constexpr std::array kModuleWindowStrings{
    BilingualString{IDS_MDW_PROPERTY, "Eigenschap", "Property"},
    BilingualString{IDS_MDW_VALUE, "Waarde", "Value"},
    BilingualString{IDS_MDW_NO_HEADER_DELETE, "U kunt de kolomnaam niet verwijderen !!",
                    "You cannot delete the column name !!"},
    BilingualString{IDS_MDW_NO_PROPERTY, "Kan eigenschap %1 niet vinden", "Cannot find property %1"},
    BilingualString{IDS_MDW_SYSTEM_PROPERTY,
                    "Eigenschap %1 is een systeemeigenschap\nen kan daarom niet verwijderd worden.",
                    "Property %1 is a system property\nand therefore cannot be deleted."},
    BilingualString{IDS_MDW_ASK_DELETE_PROPERTY, "Weet u zeker dat u eigenschap %1 wilt verwijderen?",
                    "Are you sure you want to delete property %1?"},
    BilingualString{IDS_MDW_NOTHING_TO_COPY, "Er is niets te kopiëren !", "There is nothing to copy !"},
    BilingualString{IDS_MDW_NO_CLIPBOARD_TEXT, "Kan geen gegevens vinden", "Cannot find any data"},
    BilingualString{IDS_MDW_BAD_PASTE, "De geplakte tekst \"%1\" past niet in %2.",
                    "The pasted text \"%1\" does not fit %2."},
    BilingualString{IDS_MDW_STOCK_HEADERS,
                    "Strategie|Schema|Datum|Waarde|Fonds|Signaal|Advies|Advies voor transactie",
                    "Strategy|Schema|Date|Value|Stock|Signal|Advice|Advice for transaction"},
    BilingualString{IDS_MDW_PORTFOLIO_HEADERS,
                    "Naam|Type|Waarde|Winst|Rendement (%)|Performance|Rend./Risico|Gelijkmatigheid|DagR (%)",
                    "Name|Type|Value|Profit|Return (%)|Performance|Return/Risk|Smoothness|DayR (%)"},
    BilingualString{IDS_MDW_ADVICE_WORDS, "blijf/ga neutraal|blijf long|ga long|ga short|blijf short",
                    "stay/go neutral|stay long|go long|go short|stay short"},
    BilingualString{IDS_MDW_FOLLOW, "&Volg selectie", "&Follow selection"},
    BilingualString{IDS_MDW_STOCK_GRAPHS, "Aan- en Verkopen|Strategie", "Buys and Sells|Strategy"},
    BilingualString{IDS_MDW_PORTFOLIO_GRAPHS, "Waarde|Winst|Performance|Rend./Risico|Gelijkmatigheid|Margin",
                    "Value|Profit|Performance|Return/Risk|Smoothness|Margin"},
    BilingualString{IDS_MDW_DAY_RETURN, "Dagrendement:", "Day return:"},
    BilingualString{IDS_MDW_SELECT_STOCK, "Selecteer eerst een fonds", "Select a stock first"},
    BilingualString{IDS_MDW_SELECT_COMPUTE, "Selecteer eerst wat u wilt berekenen", "Select what to compute first"},
    BilingualString{IDS_MDW_SELECT_DELETE, "Selecteer eerst welke fondsen u wilt verwijderen.",
                    "Select the stocks to delete first."},
    BilingualString{IDS_MDW_ASK_DELETE_ONE, "Wilt u 1 fonds verwijderen?", "Do you want to delete 1 stock?"},
    BilingualString{IDS_MDW_ASK_DELETE_MANY, "Wilt u %1 fondsen verwijderen?", "Do you want to delete %1 stocks?"},
    BilingualString{IDS_MDW_DELETING, "Verwijderen modules", "Deleting modules"},
    BilingualString{IDS_MDW_COMPUTING_SIGNALS, "Berekening signalen", "Computing signals"},
    BilingualString{IDS_MDW_COMPUTING_MEASURES, "Berekening portefeuille waarden", "Computing portfolio values"},
    BilingualString{IDS_MDW_EMPTY_PORTFOLIO, "Portefeuille is leeg.", "The portfolio is empty."},
    BilingualString{IDS_MDW_SELECT_PAIR, "Selecteer eerst een fonds/strategie combinatie.",
                    "Select a stock/strategy combination first."},
    BilingualString{IDS_MDW_SELECT_PORTFOLIOS, "Selecteer eerst de gewenste portefeuilles.",
                    "Select the portfolios first."},
    BilingualString{IDS_MDW_CHECKING_PORTFOLIOS, "Controleren portefeuilles", "Checking portfolios"},
    BilingualString{IDS_MDW_EXPORT_FILTER, "Informatiebestanden (*.%1)", "Information files (*.%1)"},
    BilingualString{IDS_MDW_EXPORT_TITLE, "Exporteer module informatie", "Export module information"},
    BilingualString{IDS_MDW_CANNOT_WRITE, "Kan bestand %1 niet openen om te schrijven.",
                    "Cannot open the file %1 for writing."},
    BilingualString{IDS_MDW_EXPORTED, "Informatie opgeslagen in %1", "Information saved in %1"},
    BilingualString{IDS_MDW_AXIS_DATE, "Datum", "Date"},
    BilingualString{IDS_MDW_AXIS_PRICE, "Koers", "Price"},
    BilingualString{IDS_MDW_AXIS_VALUE, "Waarde", "Value"},
    BilingualString{IDS_MDW_PRINT, "&Afdrukken", "&Print"},
    BilingualString{IDS_MDW_PRINT_HEADER, "|Module grafiek|", "|Module chart|"},
    BilingualString{IDS_MDW_CHECKING_PORTFOLIOS_PASS, "Nalopen portefeuilles", "Checking portfolios"},
    BilingualString{IDS_MDW_ASK_CLEAR, "Wilt u de gegevens wissen?", "Do you want to clear the data?"},
    BilingualString{IDS_MDW_METHOD_NEEDS_NAME, "Vul een naam in voor deze adviesmethode.",
                    "Fill in a name for this advice method."},
    BilingualString{IDS_MDW_METHOD_NEEDS_MODULE, "Kies de module, die voor dit advies gebruikt moet worden.",
                    "Choose the module to use for this advice."},
    BilingualString{IDS_MDW_SIGNALS_NEED_NAME, "Vul een naam in voor deze combinatiesignalen.",
                    "Fill in a name for these combined signals."},
    BilingualString{IDS_MDW_WHOLE_NUMBER, "Vul een geheel getal in.", "Fill in a whole number."},
    BilingualString{DialogCaptionId(IDD_MDL_ADVMETHOD), "Advies methode", "Advice method"},
    BilingualString{DialogLabelId(IDD_MDL_ADVMETHOD, 1), "&Naam:", "&Name:"},
    BilingualString{DialogLabelId(IDD_MDL_ADVMETHOD, 2), "&Module:", "&Module:"},
    BilingualString{DialogLabelId(IDD_MDL_ADVMETHOD, 3), "Min. &Waarde:", "Min. &Value:"},
    BilingualString{DialogTextId(IDD_MDL_ADVMETHOD, 1540), "&Diruduv", "&Diruduv"},
    BilingualString{DialogTextId(IDD_MDL_ADVMETHOD, 1541), "&Combinatie", "&Combination"},
    BilingualString{DialogTextId(IDD_MDL_ADVMETHOD, 1542), "&Vaste verhouding", "&Fixed ratio"},
    BilingualString{DialogTextId(IDD_MDL_ADVMETHOD, 1543), "Verhouding naar &Waarde", "Ratio by Val&ue"},
    BilingualString{DialogTextId(IDD_MDL_ADVMETHOD, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_MDL_ADVMETHOD, 2), "&Annuleren", "&Cancel"},
    BilingualString{IDS_MDW_NO_PORTFOLIOS, "De module bevat geen portefeuilles.", "The module holds no portfolios."},
    BilingualString{IDS_MDW_ASK_EXECUTE,
                    "Alle portefeuilles van het type 'Automatisch'\nworden nu bijgewerkt aan de hand van de adviezen:%1\n\nDoorgaan?",
                    "All portfolios of the type 'Automatisch'\nare now updated from the advice:%1\n\nContinue?"},
    BilingualString{IDS_MDW_NOT_PORTFOLIO_FILES, "Deze bestanden zijn geen portefeuillebestand (*.pfd) en blijven zoals ze zijn:%1",
                    "These files are no portfolio files (*.pfd) and stay as they are:%1"},
    BilingualString{IDS_MDW_ASK_MISSING_PRICES,
                    "Van sommige opties is de huidige koers onbekend.\nDeze worden niet automatisch verwerkt.\n\nWilt u de ontbrekende koersen toevoegen?",
                    "The current price of some options is unknown.\nThey are not processed automatically.\n\nDo you want to add the missing prices?"},
    BilingualString{IDS_MDW_ASK_PROCESS, "Controle gereed.\n\nVerwerking starten?", "Check done.\n\nStart processing?"},
    BilingualString{IDS_MDW_POSITION_HEADERS, "Positie|Datum|Actie|Aantal|Koers|Kosten",
                    "Position|Date|Action|Amount|Price|Costs"},
    BilingualString{DialogCaptionId(IDD_MDL_ADVICE), "Advies voor de portefeuilles", "Advice for the portfolios"},
    BilingualString{DialogLabelId(IDD_MDL_ADVICE, 1), "&Portefeuille:", "&Portfolio:"},
    BilingualString{DialogTextId(IDD_MDL_ADVICE, 1366), "&Advies", "&Advice"},
    BilingualString{DialogTextId(IDD_MDL_ADVICE, 1367), "A&utomatisch", "A&utomatic"},
    BilingualString{DialogTextId(IDD_MDL_ADVICE, 1311), "&Voer uit", "&Execute"},
    BilingualString{DialogCaptionId(IDD_MDL_COMBISIG), "Combinatie signalen", "Combined signals"},
    BilingualString{DialogLabelId(IDD_MDL_COMBISIG, 1), "&Naam:", "&Name:"},
    BilingualString{DialogLabelId(IDD_MDL_COMBISIG, 2), "Aandelen", "Shares"},
    BilingualString{DialogLabelId(IDD_MDL_COMBISIG, 3), "Opties", "Options"},
    BilingualString{DialogLabelId(IDD_MDL_COMBISIG, 4), "Ga long:", "Go long:"},
    BilingualString{DialogLabelId(IDD_MDL_COMBISIG, 5), "Blijf long:", "Stay long:"},
    BilingualString{DialogLabelId(IDD_MDL_COMBISIG, 6), "Ga short:", "Go short:"},
    BilingualString{DialogLabelId(IDD_MDL_COMBISIG, 7), "Blijf short:", "Stay short:"},
    BilingualString{DialogTextId(IDD_MDL_COMBISIG, 1311), "&Standaard", "&Default"},
    BilingualString{DialogTextId(IDD_MDL_COMBISIG, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_MDL_COMBISIG, 2), "&Annuleren", "&Cancel"},
    BilingualString{IDS_MDW_OPTION_NOT_FOUND, "Kan optie niet vinden %1 (%2,%3)", "Cannot find option %1 (%2,%3)"},
};

}  // namespace program_strings

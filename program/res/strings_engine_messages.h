/*
 * Holds the wording with which the strategy, import and portfolio engines report, ask or refuse
 * something, in Dutch and English. The constants in res_ids come first, in runs of numbers per
 * subject with gaps between the runs; kEngineMessageStrings then gives each constant one row with
 * both texts. An engine can thus name a message by number and supply its arguments, and that
 * number stays the same in either language. Some texts end in a question and need the user's
 * answer, while others only inform or are fragments to be set into a longer sentence.
 */
#pragma once
// What the strategy and import engines tell the user (messages, questions,
// progress texts, checks of entered values), Dutch and English.
#include "bilingual.h"

#include <array>

namespace res_ids {

// The strategy engine: its files, parameters, runs and plug-ins.
inline constexpr unsigned IDS_EN_WRITE_PROBLEM = 21008300;
inline constexpr unsigned IDS_EN_SIGNAL_LIST_FULL = 21008301;
inline constexpr unsigned IDS_EN_CONSISTENCY_PROGRESS = 21008302;
inline constexpr unsigned IDS_EN_PARAM_ZERO_STEP = 21008303;
// The arguments go in the order name, lower bound, upper bound. With 20 for %2 and 10 for %3 the
// text says that the lower bound (20) lies above the upper bound (10); swapped, the numbers would
// contradict the sentence.
inline constexpr unsigned IDS_EN_PARAM_BOUNDS_CROSSED = 21008304;
// This text and IDS_EN_TOTALS_UNREADABLE both promise that the totals file is not overwritten.
// They belong only on a path that skips the later write; otherwise a partly read file would be
// replaced by what was read of it, while the user was told the opposite.
inline constexpr unsigned IDS_EN_TOTALS_INCOMPLETE = 21008305;
inline constexpr unsigned IDS_EN_TOTALS_UNREADABLE = 21008306;
inline constexpr unsigned IDS_EN_SELECT_STOCK_FIRST = 21008307;
// Only says that %1 is missing. IDS_EN_STOCK_GONE_REMOVED adds that the stock leaves the strategy,
// and IDS_EN_ASK_POINT_OUT_STOCK asks for the right one, so the choice among the three has to
// follow what the caller does next.
inline constexpr unsigned IDS_EN_CANNOT_FIND = 21008308;
inline constexpr unsigned IDS_EN_BACKUP_FAILED_ASK = 21008309;
inline constexpr unsigned IDS_EN_READ_PROBLEM = 21008310;
inline constexpr unsigned IDS_EN_STOCK_GONE_REMOVED = 21008311;
// Differs from IDS_EN_WRITE_PROBLEM by one Dutch preposition, "van" against "naar": here %1 is the
// thing being written, there it is the place written to.
inline constexpr unsigned IDS_EN_WRITE_PROBLEM_OF = 21008312;
inline constexpr unsigned IDS_EN_RECALCULATION = 21008313;
inline constexpr unsigned IDS_EN_OUTDATED_PLUGIN = 21008314;
inline constexpr unsigned IDS_EN_PLUGIN_LOAD_FAILED = 21008315;
// %1 is the function in which the problem arose, %2 the plug-in and %3 the function it lacks. Two
// of the three are function names, so a swap of %1 and %3 would still read well and yet be wrong.
inline constexpr unsigned IDS_EN_PLUGIN_MISSES_FUNCTION = 21008316;
inline constexpr unsigned IDS_EN_PROBE_SIGNAL = 21008317;
// A fragment without capital or full stop, like IDS_EN_PROBE_SIGNAL, which fits inside another
// sentence. With 3 for %1, and the result used as %2 of IDS_EN_PROBE_CRASHED, the user reads
// "crashed while loading (exit code 3) and is not used".
inline constexpr unsigned IDS_EN_PROBE_EXIT_CODE = 21008318;
inline constexpr unsigned IDS_EN_PROBE_SKIPPED = 21008319;
inline constexpr unsigned IDS_EN_PROBE_NOT_RUN = 21008320;
inline constexpr unsigned IDS_EN_PROBE_CRASHED = 21008321;
// The waiting time comes in as %2, but the word "seconds" is fixed in the text. A caller that
// counts in milliseconds has to convert first: 5000 goes in as 5.
inline constexpr unsigned IDS_EN_PROBE_HUNG = 21008322;
inline constexpr unsigned IDS_EN_NO_VERSION_INFO = 21008323;
// %2 counts the stocks that came before the damage: with 12, the user learns that reading ended
// after 12 stocks. Unlike IDS_EN_TOTALS_INCOMPLETE, this text makes no promise about overwriting
// the file.
inline constexpr unsigned IDS_EN_TOTALS_DAMAGED = 21008324;
inline constexpr unsigned IDS_EN_TOTALS_READ_STOPPED = 21008325;
inline constexpr unsigned IDS_EN_ASK_POINT_OUT_STOCK = 21008326;

// The import engine: HTML pages, the import log, teletext pages and price lines.
inline constexpr unsigned IDS_EN_READING_HTML = 21008340;
// Gives the number of lost messages in %3. IDS_EN_IMPORT_LOG_LOST has no such count and ends in a
// colon, so it serves to lead in text that follows it. In both, the part in parentheses is %2.
inline constexpr unsigned IDS_EN_IMPORT_LOG_NOT_OPENED = 21008341;
inline constexpr unsigned IDS_EN_IMPORT_LOG_INCOMPLETE = 21008342;
inline constexpr unsigned IDS_EN_IMPORT_LOG_LOST = 21008343;
inline constexpr unsigned IDS_EN_TT_CANNOT_OPEN = 21008344;
inline constexpr unsigned IDS_EN_TT_NOT_A_PAGE = 21008345;
inline constexpr unsigned IDS_EN_TT_OPTION_DOUBT = 21008346;
inline constexpr unsigned IDS_EN_TT_LINE_SKIPPED = 21008347;
// Takes the same arguments as IDS_EN_TT_ONE_VALUE_ASK: the item, the one value found, and what
// that value is taken for. This text reports a choice already made, while the other leaves it to
// the user. The zero is typed out per language, 0,00 in Dutch and 0.00 in English.
inline constexpr unsigned IDS_EN_TT_SECOND_VALUE_ZERO = 21008348;
inline constexpr unsigned IDS_EN_TT_ONE_VALUE_ASK = 21008349;
inline constexpr unsigned IDS_EN_TT_NO_PREVIOUS = 21008350;
inline constexpr unsigned IDS_EN_TT_PREVIOUS_DATE = 21008351;
// Why a price line cannot be read.
inline constexpr unsigned IDS_EN_LINE_NO_DATE = 21008360;
// The reasons in this group have no placeholders, so they cannot show which line they are about. A
// caller that wants the user to find the line has to show it alongside.
inline constexpr unsigned IDS_EN_LINE_BAD_PRICE = 21008361;
inline constexpr unsigned IDS_EN_LINE_NO_STOCK = 21008362;
inline constexpr unsigned IDS_EN_LINE_NO_OPTION_TYPE = 21008363;
inline constexpr unsigned IDS_EN_LINE_NO_EXPIRY = 21008364;
inline constexpr unsigned IDS_EN_LINE_NO_STRIKE = 21008365;

// The portfolio engine: checks of a transaction and the reasons one is refused.
inline constexpr unsigned IDS_EN_PF_STOCK_NOT_FOUND = 21008370;
// Asks where IDS_EN_PF_STOCK_NOT_FOUND merely states: the user may go on with an option series
// that does not exist. The texts for a zero value and for zero costs ask "Are you sure?" in the
// same way.
inline constexpr unsigned IDS_EN_PF_SERIES_MISSING_ASK = 21008371;
inline constexpr unsigned IDS_EN_PF_DATE_TOO_EARLY = 21008372;
inline constexpr unsigned IDS_EN_PF_DATE_IN_FUTURE = 21008373;
inline constexpr unsigned IDS_EN_PF_NAME_TOO_LONG = 21008374;
inline constexpr unsigned IDS_EN_PF_ZERO_VALUE_ASK = 21008375;
inline constexpr unsigned IDS_EN_PF_ZERO_COSTS_ASK = 21008376;
inline constexpr unsigned IDS_EN_PF_ZERO_AMOUNT = 21008377;
// Rules out a zero value, where IDS_EN_PF_ZERO_VALUE_ASK lets the user confirm one. Which of the
// two applies depends on whether the transaction may go on with 0.
inline constexpr unsigned IDS_EN_PF_ZERO_PRICE = 21008378;
inline constexpr unsigned IDS_EN_PF_NO_CASH = 21008379;
// For a sale when nothing is held; IDS_EN_PF_NOT_ENOUGH_HELD is for holding too little. Selling 10
// with 0 held calls for this text, selling 10 with 4 held for the other.
inline constexpr unsigned IDS_EN_PF_NOT_HELD = 21008380;
inline constexpr unsigned IDS_EN_PF_NOT_ENOUGH_HELD = 21008381;
inline constexpr unsigned IDS_EN_PF_INVALID_QUANTITY = 21008382;
inline constexpr unsigned IDS_EN_PF_MARGIN_EXCEEDED = 21008383;
inline constexpr unsigned IDS_EN_PF_UNKNOWN_ERROR = 21008384;
inline constexpr unsigned IDS_EN_PF_STOCK_MISSING = 21008385;
// Fills two lines: %1 names what was being added, and %2 gives details below it, indented by two
// spaces. IDS_EN_PF_READD_FAILED has the same layout, so both take their arguments in the same
// order.
inline constexpr unsigned IDS_EN_PF_ADD_FAILED = 21008386;
inline constexpr unsigned IDS_EN_PF_READD_FAILED = 21008387;

// The price document's own questions and messages.
inline constexpr unsigned IDS_EN_QRD_CANNOT_WRITE = 21008390;
// Needs a yes or no although its name lacks _ASK: yes moves the working date to the last price
// date. There is no placeholder, so the text shows neither date.
inline constexpr unsigned IDS_EN_QRD_NO_PRICES_ON_WORKING_DATE = 21008391;
inline constexpr unsigned IDS_EN_TARIFF_TABLE_FULL = 21008392;

} // namespace res_ids

namespace program_strings {

using namespace res_ids;

// Rows are keyed by their number, not by position: IDS_EN_TARIFF_TABLE_FULL (21008392) stands
// before IDS_EN_QRD_CANNOT_WRITE (21008390), so a search that relies on rising numbers could miss
// rows. The array's length is deduced from the rows, which must all be BilingualString. Both texts
// of a row use the same placeholders with the same meaning; a change in one language has to be
// made in the other. Adjacent literals are joined with nothing between them, so a sentence split
// over two needs its space inside the quotes.
inline constexpr std::array kEngineMessageStrings{
    BilingualString{IDS_EN_WRITE_PROBLEM, "Probleem bij schrijven naar %1", "Problem writing to %1"},
    BilingualString{IDS_EN_SIGNAL_LIST_FULL, "Strategie %1: signaallijst vol (%2 signalen), signalen na %3 zijn weggelaten.",
                    "Strategy %1: signal list full (%2 signals), signals after %3 were left out."},
    BilingualString{IDS_EN_CONSISTENCY_PROGRESS, "Consistentie berekening", "Consistency calculation"},
    BilingualString{IDS_EN_PARAM_ZERO_STEP, "Parameter \"%1\" heeft stapgrootte 0.", "Parameter \"%1\" has step size 0."},
    BilingualString{IDS_EN_PARAM_BOUNDS_CROSSED, "Parameter \"%1\" heeft een ondergrens (%2) boven de bovengrens (%3).",
                    "Parameter \"%1\" has a lower bound (%2) above its upper bound (%3)."},
    BilingualString{IDS_EN_TOTALS_INCOMPLETE,
                    "Het Totaal-bestand %1 is niet volledig ingelezen; het wordt niet overschreven.",
                    "The totals file %1 was not read completely; it is not overwritten."},
    BilingualString{IDS_EN_TOTALS_UNREADABLE, "Het Totaal-bestand %1 kan niet gelezen worden; het wordt niet overschreven.",
                    "The totals file %1 cannot be read; it is not overwritten."},
    BilingualString{IDS_EN_SELECT_STOCK_FIRST, "Selecteer eerst een fonds", "Select a stock first"},
    BilingualString{IDS_EN_CANNOT_FIND, "Kan %1 niet vinden", "Cannot find %1"},
    BilingualString{IDS_EN_BACKUP_FAILED_ASK, "Maken backup mislukt.\nToch doorgaan?",
                    "Making the backup failed.\nContinue anyway?"},
    BilingualString{IDS_EN_READ_PROBLEM, "Probleem bij lezen van bestand: %1", "Problem reading file: %1"},
    BilingualString{IDS_EN_STOCK_GONE_REMOVED, "Kan %1 niet vinden. Dit fonds wordt verwijderd uit de strategie.",
                    "Cannot find %1. This stock is removed from the strategy."},
    BilingualString{IDS_EN_WRITE_PROBLEM_OF, "Probleem bij schrijven van %1", "Problem writing %1"},
    BilingualString{IDS_EN_RECALCULATION, "Herberekening", "Recalculation"},
    BilingualString{IDS_EN_OUTDATED_PLUGIN, "U gebruikt een verouderde versie van %1.\nDeze zal niet correct werken.",
                    "You are using an outdated version of %1.\nIt will not work correctly."},
    BilingualString{IDS_EN_PLUGIN_LOAD_FAILED, "Laden van %1 mislukt.", "Loading %1 failed."},
    BilingualString{IDS_EN_PLUGIN_MISSES_FUNCTION, "Probleem in functie %1 van %2:\nde plug-in mist de functie %3.",
                    "Problem in function %1 of %2:\nthe plug-in lacks the function %3."},
    BilingualString{IDS_EN_PROBE_SIGNAL, "signaal %1, %2", "signal %1, %2"},
    BilingualString{IDS_EN_PROBE_EXIT_CODE, "foutcode %1", "exit code %1"},
    BilingualString{IDS_EN_PROBE_SKIPPED, "Strategie-plug-in %1 overgeslagen: faalde eerder bij het testen",
                    "Strategy plug-in %1 skipped: it failed its test before"},
    BilingualString{IDS_EN_PROBE_NOT_RUN, "Strategie-plug-in %1 niet vooraf getest: %2",
                    "Strategy plug-in %1 not tested beforehand: %2"},
    BilingualString{IDS_EN_PROBE_CRASHED,
                    "De strategie-plug-in %1 liep vast bij het laden (%2) en wordt niet gebruikt.\n"
                    "Verwijder of vervang dit bestand.",
                    "The strategy plug-in %1 crashed while loading (%2) and is not used.\n"
                    "Remove or replace this file."},
    BilingualString{IDS_EN_PROBE_HUNG,
                    "De strategie-plug-in %1 reageerde niet binnen %2 seconden en wordt niet gebruikt.\n"
                    "Verwijder of vervang dit bestand.",
                    "The strategy plug-in %1 did not respond within %2 seconds and is not used.\n"
                    "Remove or replace this file."},
    BilingualString{IDS_EN_NO_VERSION_INFO, "Het bestand bevat geen versie-informatie.",
                    "The file holds no version information."},
    BilingualString{IDS_EN_TOTALS_DAMAGED, "Het Totaal-bestand %1 is beschadigd na %2 fondsen; de rest wordt niet gelezen.",
                    "The totals file %1 is damaged after %2 stocks; the rest is not read."},
    BilingualString{IDS_EN_TOTALS_READ_STOPPED, "Inlezen Totaal-bestand onderbroken door gebruiker.",
                    "Reading the totals file was stopped by the user."},
    BilingualString{IDS_EN_ASK_POINT_OUT_STOCK, "Kan het fonds %1 niet vinden.\nWilt u hiervoor het juiste fonds aangeven?",
                    "Cannot find the stock %1.\nDo you want to point out the right stock?"},

    BilingualString{IDS_EN_READING_HTML, "Inlezen HTML-bestand", "Reading HTML file"},
    BilingualString{IDS_EN_IMPORT_LOG_NOT_OPENED, "Importlog %1 kan niet worden geopend (%2); %3 meldingen gaan verloren",
                    "Import log %1 cannot be opened (%2); %3 messages are lost"},
    BilingualString{IDS_EN_IMPORT_LOG_INCOMPLETE, "Importlog %1 kan niet volledig worden geschreven",
                    "Import log %1 could not be written completely"},
    BilingualString{IDS_EN_IMPORT_LOG_LOST, "Importlog %1 kan niet worden geopend (%2):",
                    "Import log %1 cannot be opened (%2):"},
    BilingualString{IDS_EN_TT_CANNOT_OPEN, "Kan %1 niet openen.", "Cannot open %1."},
    BilingualString{IDS_EN_TT_NOT_A_PAGE, "%1\nis geen NOS-Teletekst financiele pagina",
                    "%1\nis not a NOS Teletext financial page"},
    BilingualString{IDS_EN_TT_OPTION_DOUBT, "Optiekoers?: %1 %2", "Option price?: %1 %2"},
    BilingualString{IDS_EN_TT_LINE_SKIPPED, "Regel van %1 past niet en is overgeslagen:\n%2",
                    "A line of %1 does not fit and was skipped:\n%2"},
    BilingualString{IDS_EN_TT_SECOND_VALUE_ZERO,
                    "Waarschuwing\n\nTweede waarde bij %1 is 0,00.\n De enige gevonden waarde (%2) wordt beschouwd als "
                    "waarde voor %3.",
                    "Warning\n\nThe second value of %1 is 0.00.\n The only value found (%2) is taken as the value for %3."},
    BilingualString{IDS_EN_TT_ONE_VALUE_ASK,
                    "Bij %1 is slechts 1 waarde gevonden (%2).\nMoet dit beschouwd worden als waarde voor %3?",
                    "Only 1 value was found for %1 (%2).\nShould it be taken as the value for %3?"},
    BilingualString{IDS_EN_TT_NO_PREVIOUS, "Kan geen vorige waarde vinden voor %1", "Cannot find a previous value for %1"},
    BilingualString{IDS_EN_TT_PREVIOUS_DATE, "Datum van vorige koers voor %1: %2", "Date of the previous price of %1: %2"},

    BilingualString{IDS_EN_LINE_NO_DATE, "Kan datum niet herkennen", "Cannot recognise the date"},
    BilingualString{IDS_EN_LINE_BAD_PRICE, "Ongeldige koers", "Invalid price"},
    BilingualString{IDS_EN_LINE_NO_STOCK, "Geen informatie om fonds te bepalen", "No information to tell the stock"},
    BilingualString{IDS_EN_LINE_NO_OPTION_TYPE, "Kan optie-type (Call of Put) niet bepalen",
                    "Cannot tell the option type (Call or Put)"},
    BilingualString{IDS_EN_LINE_NO_EXPIRY, "Kan optie expiratiedatum niet bepalen", "Cannot tell the option's expiry date"},
    BilingualString{IDS_EN_LINE_NO_STRIKE, "Kan optie uitoefenprijs niet bepalen", "Cannot tell the option's strike"},
    BilingualString{IDS_EN_PF_STOCK_NOT_FOUND, "Kan het fonds niet vinden", "Cannot find the stock"},
    BilingualString{IDS_EN_PF_SERIES_MISSING_ASK, "Optieserie is niet aanwezig\nWeet u het zeker?",
                    "The option series does not exist\nAre you sure?"},
    BilingualString{IDS_EN_PF_DATE_TOO_EARLY, "Datum te ver in het verleden", "Date too far in the past"},
    BilingualString{IDS_EN_PF_DATE_IN_FUTURE, "Transactie in de toekomst!", "Transaction in the future!"},
    BilingualString{IDS_EN_PF_NAME_TOO_LONG,
                    "De fondsnaam %1 is langer dan %2 tekens.\nEen portefeuillebestand kan deze naam niet bewaren.",
                    "The stock name %1 is longer than %2 characters.\nA portfolio file cannot keep this name."},
    BilingualString{IDS_EN_PF_ZERO_VALUE_ASK, "Waarde is 0\nWeet u het zeker?", "Value is 0\nAre you sure?"},
    BilingualString{IDS_EN_PF_ZERO_COSTS_ASK, "Kosten zijn 0\nWeet u het zeker?", "Costs are 0\nAre you sure?"},
    BilingualString{IDS_EN_PF_ZERO_AMOUNT, "Aantal kan niet 0 zijn", "Quantity cannot be 0"},
    BilingualString{IDS_EN_PF_ZERO_PRICE, "Waarde kan niet 0 zijn", "Value cannot be 0"},
    BilingualString{IDS_EN_PF_NO_CASH,
                    "Onvoldoende liquide om transactie uit te voeren.\nVoer eerst een Deposit transactie uit.",
                    "Not enough cash for the transaction.\nEnter a Deposit transaction first."},
    BilingualString{IDS_EN_PF_NOT_HELD, "Verkoop, terwijl niet in bezit.", "Sale of what is not held."},
    BilingualString{IDS_EN_PF_NOT_ENOUGH_HELD, "Verkoop, terwijl niet voldoende in bezit.",
                    "Sale of more than is held."},
    BilingualString{IDS_EN_PF_INVALID_QUANTITY, "Ongeldig aantal in de transactie.",
                    "Invalid quantity in the transaction."},
    BilingualString{IDS_EN_PF_MARGIN_EXCEEDED, "Margin overschreden: onvoldoende dekking.",
                    "Margin exceeded: not enough cover."},
    BilingualString{IDS_EN_PF_UNKNOWN_ERROR, "Onbekende fout %1", "Unknown error %1"},
    BilingualString{IDS_EN_PF_STOCK_MISSING, "Fonds %1 niet gevonden", "Stock %1 not found"},
    BilingualString{IDS_EN_PF_ADD_FAILED, "Fout bij toevoegen %1\n  %2", "Error adding %1\n  %2"},
    BilingualString{IDS_EN_PF_READD_FAILED, "Fout bij opnieuw toevoegen %1\n  %2", "Error adding %1 again\n  %2"},
    BilingualString{IDS_EN_TARIFF_TABLE_FULL, "Maximum aantal tariefschema's bereikt.",
                    "The maximum number of tariff schemes has been reached."},
    BilingualString{IDS_EN_QRD_CANNOT_WRITE, "Kan %1 niet openen om te schrijven\n%2", "Cannot open %1 for writing\n%2"},
    BilingualString{IDS_EN_QRD_NO_PRICES_ON_WORKING_DATE,
                    "Er zijn geen koersen voor de huidige werkdatum.\n\nWilt u de werkdatum wijzigen naar de laatste "
                    "koersdatum?",
                    "There are no prices for the current working date.\n\nDo you want to change the working date to "
                    "the last price date?"},
};

} // namespace program_strings

/*
 * Names the messages of the import, portfolio, price and strategy parts by number and pairs each
 * number with a Dutch and an English text. The constants come first, since the table at the end is
 * built from them at compile time; code elsewhere can then ask for a text by constant and fill in
 * %1, %2 and so on. Position and meaning of the placeholders are part of that agreement, so a
 * changed text can require a change where it is used. Numbers were not handed out in the order of
 * the lines, so a new one has to be checked against the whole list.
 */
#pragma once
// The program's remaining user messages, Dutch and English: the import
// wizard's pages, dialogs and run, the portfolio and price documents, the
// strategy catalogue. Message ids lie from 21000000 up, one block of a hundred
// per area.
#include "bilingual.h"

#include <array>

namespace res_ids {

// The import run.
inline constexpr unsigned IDS_IMP_NO_PRICES_FOR = 21000000;
// The placeholder is the file, and the text states that it was skipped, so it fits only where the
// import goes on without that file. Ids of this size need more than 16 bits: 21000001 cut down to
// 16 bits would become 28481, so they have to travel as full unsigned values.
inline constexpr unsigned IDS_IMP_TYPE_UNKNOWN = 21000001;
inline constexpr unsigned IDS_IMP_CANNOT_OPEN = 21000002;
inline constexpr unsigned IDS_IMP_UNKNOWN_METHOD = 21000003;
// The header line that was searched goes in as %1, on a line of its own, so that the user can see
// what the date pattern was tried on.
inline constexpr unsigned IDS_IMP_NO_HEADER_DATE = 21000004;
// This is a question with the date as %1, and yes means changing the working date.
// IDS_IMP_DATE_NOT_WORKING_DATE reports the same mismatch as a bare statement without a
// placeholder, so the two cannot replace each other.
inline constexpr unsigned IDS_IMP_DATE_NOT_WORKING_DATE_ASK = 21000005;
inline constexpr unsigned IDS_IMP_ASK_INTERRUPT = 21000006;
inline constexpr unsigned IDS_IMP_IMPORTED_COUNT = 21000007;
// One text covers two causes, a header line without a date and a date before 1 March 1996, because
// either way the line has no usable date. It has no placeholder, so it gives neither the lines nor
// their number. The limit is written out in both texts and has to be changed there by hand if the
// import takes another first date.
inline constexpr unsigned IDS_IMP_EARLY_IGNORED = 21000008;
// The year letter of date patterns as the user reads and types them.
inline constexpr unsigned IDS_DATE_YEAR_LETTER = 21003900;
// Axis and column words of the strategy engine's charts and optimisation list.
inline constexpr unsigned IDS_WORD_DATE = 21003901;
// The 210039xx numbers interrupt the import run, which goes on below at 21000009. Taking the next
// number from the line above would therefore give a wrong result here.
inline constexpr unsigned IDS_WORD_VALUE = 21003902;
// The error comes first as %1 and its place second as %2, set on the next line. The closing
// question asks whether to stop, so yes ends the run and no carries on.
inline constexpr unsigned IDS_IMP_LINE_ERROR_ASK_STOP = 21000009;
inline constexpr unsigned IDS_IMP_DATE_NOT_WORKING_DATE = 21000010;
// The option is left out whatever the user answers; the question is only about stopping the rest
// of the run. %1 is the underlying stock, not the option.
inline constexpr unsigned IDS_IMP_NO_UNDERLYING_ASK_STOP = 21000011;
inline constexpr unsigned IDS_IMP_CANNOT_ADD_OPTION = 21000012;
// Four values go in by position: a heading line, the date in the file, the working date and the
// price. The two dates look alike, so swapping %2 and %3 would give a believable but wrong
// question.
inline constexpr unsigned IDS_IMP_ASK_CHANGE_DATE = 21000013;
// Files are expected in order of date: one dated before its predecessor is skipped. With a file of
// 5 March after one of 6 March, %1 is the later read file and %2 is 5 March.
inline constexpr unsigned IDS_IMP_EARLIER_FILE_SKIPPED = 21000014;
// The leading space belongs to the text. Put behind a question it gives "Stop? Yes.", and without
// the space the answer would stick to the question mark. The same goes for the no answer.
inline constexpr unsigned IDS_IMP_ANSWER_YES = 21000015;
inline constexpr unsigned IDS_IMP_ANSWER_NO = 21000016;

// The import wizard's pages and dialogs.
inline constexpr unsigned IDS_IW_NO_IMPORT_INI = 21000105;
// Adds an offer to the plain notice of IDS_IW_NO_IMPORT_INI, so it needs a yes or no answer, while
// the notice can only be acknowledged.
inline constexpr unsigned IDS_IW_ASK_CREATE_IMPORT_INI = 21000106;
// Here the file name opens the sentence and there is no full stop, unlike IDS_IMP_CANNOT_OPEN,
// which covers a file that cannot be opened in the run.
inline constexpr unsigned IDS_IW_CANNOT_READ = 21000107;
inline constexpr unsigned IDS_IW_START_INTRO = 21000108;
inline constexpr unsigned IDS_IW_START_CHOOSE = 21000109;
inline constexpr unsigned IDS_IW_COMPUTER = 21000110;
// The path of the home folder goes between the brackets as %1. The entry for the whole computer
// has its slash written in the text and takes no value.
inline constexpr unsigned IDS_IW_HOME = 21000111;
// Both this text and the one for a single file end in a colon, because the chosen path is meant to
// be read after them. The difference matters to the user: a folder means that the files in it are
// imported, not one file.
inline constexpr unsigned IDS_IW_FOLDER_EXPLAINED = 21000112;
inline constexpr unsigned IDS_IW_FILE_EXPLAINED = 21000113;
inline constexpr unsigned IDS_IW_ANALYSE_FILE = 21000114;
inline constexpr unsigned IDS_IW_FILE_LABEL = 21000115;
inline constexpr unsigned IDS_IW_TYPE_LABEL = 21000116;
inline constexpr unsigned IDS_IW_FILE_COLUMN = 21000117;
inline constexpr unsigned IDS_IW_TYPE_COLUMN = 21000118;
inline constexpr unsigned IDS_IW_INVERT_SELECTION = 21000119;
// The three selection commands have different accelerators in each language: k, t and a in Dutch,
// i, t and a in English. A further command beside them needs a letter that is free in both.
inline constexpr unsigned IDS_IW_SELECT_TELETEXT = 21000120;
inline constexpr unsigned IDS_IW_SELECT_ALL = 21000121;
inline constexpr unsigned IDS_IW_NO_FILES_IN = 21000122;
inline constexpr unsigned IDS_IW_ALL_STOCKS = 21000123;
inline constexpr unsigned IDS_IW_CHOOSE_STOCKS = 21000124;
inline constexpr unsigned IDS_IW_CHOOSE_STOCKS_TIP = 21000125;
inline constexpr unsigned IDS_IW_SELECT_STOCKS = 21000126;
inline constexpr unsigned IDS_IW_IMPORT_FILES = 21000127;
inline constexpr unsigned IDS_IW_STOCKS = 21000128;
inline constexpr unsigned IDS_IW_MESSAGES = 21000129;
// The file goes in as %1 on its own line, followed by a full stop that belongs to the text, so the
// value should not bring one along.
inline constexpr unsigned IDS_IW_ASK_CHOOSE_STOCK = 21000130;
inline constexpr unsigned IDS_ASKCUR_TITLE = 21000131;
inline constexpr unsigned IDS_ASKCUR_STOCK = 21000132;
inline constexpr unsigned IDS_ASKCUR_DATE = 21000133;
// A word to stand in the place of a value, which is why it has no colon, while the labels around
// it do.
inline constexpr unsigned IDS_ASKCUR_ABSENT = 21000134;
inline constexpr unsigned IDS_ASKCUR_CURRENT = 21000135;
inline constexpr unsigned IDS_ASKCUR_NEW = 21000136;
inline constexpr unsigned IDS_ASKCUR_OVERWRITE = 21000137;
// The conflict has five answers: overwrite or keep, each for once or for good, and stop. The two
// lasting answers cover later conflicts as well, so they must not be tied to the buttons for a
// single value.
inline constexpr unsigned IDS_ASKCUR_OVERWRITE_ALWAYS = 21000138;
inline constexpr unsigned IDS_ASKCUR_STOP = 21000139;
inline constexpr unsigned IDS_ASKCUR_KEEP = 21000140;
inline constexpr unsigned IDS_ASKCUR_KEEP_ALWAYS = 21000141;
inline constexpr unsigned IDS_SELTYPE_TITLE = 21000142;
inline constexpr unsigned IDS_SELTYPE_CANCEL = 21000143;
// Shown when the user goes on without a choice; the dialog has no type to return until one is
// selected.
inline constexpr unsigned IDS_SELTYPE_CHOOSE_FIRST = 21000144;
inline constexpr unsigned IDS_IMPQ_TITLE = 21000145;
inline constexpr unsigned IDS_IMPQ_STOCKS_ONLY = 21000146;
inline constexpr unsigned IDS_IMPQ_WITH_OPTIONS = 21000147;
// This choice narrows down the stocks, whereas the three texts after it narrow down the option
// series. They are separate questions, so one does not rule out the other.
inline constexpr unsigned IDS_IMPQ_TRADED_ONLY = 21000148;
inline constexpr unsigned IDS_IMPQ_ALL_SERIES = 21000149;
// The digit is both the number of series and the accelerator, here 3 and in the next text 5. At
// the money means the strikes nearest to the price of the underlying stock.
inline constexpr unsigned IDS_IMPQ_THREE_SERIES = 21000150;
inline constexpr unsigned IDS_IMPQ_FIVE_SERIES = 21000151;
// The Dutch text marks the n, not the a as other cancel buttons do, because the a is already taken
// by the choice for share prices in this dialog.
inline constexpr unsigned IDS_IMPQ_CANCEL = 21000152;
inline constexpr unsigned IDS_IW_HISTORIC = 21000153;
// More than one fitting type counts as no answer: the file stays unknown instead of getting the
// first type that fits.
inline constexpr unsigned IDS_IW_SEVERAL_TYPES = 21000154;
inline constexpr unsigned IDS_IW_UNKNOWN_TYPE = 21000155;
// Covers the same doubt but names the fitting types as %2 and sends the user to the wizard. It
// says that nothing was imported, so it has to come before any price of the file is stored.
inline constexpr unsigned IDS_IW_SEVERAL_TYPES_NAMED = 21003700;
// The text promises that nothing was merged, so the check for a name that is already taken has to
// be finished before the first stock is changed. %1 is the name that clashes.
inline constexpr unsigned IDS_MERGE_NAME_TAKEN = 21003701;
// Belongs to the optimisation list, although it stands among the wizard's ids. %1 is the row and
// %2 describes it between brackets. The text announces that the next row is optimised, so it fits
// a run that passes over the row and goes on.
inline constexpr unsigned IDS_SY_ROW_NOT_STARTED = 21003702;

// The portfolio document and its file.
inline constexpr unsigned IDS_PF_SELECT_TRANSACTION = 21000200;
inline constexpr unsigned IDS_PF_LOAD_PRICES_FIRST = 21000201;
// The number lies far from its neighbours, and the line after it continues from 21000201 with
// 21000202. Yes closes the open portfolios; after no, the condition in the first sentence is still
// not met.
inline constexpr unsigned IDS_PF_ASK_CLOSE_OPEN = 21005700;
// The number three is written in the text, so it has to change together with the number of files
// that the export writes.
inline constexpr unsigned IDS_PF_EXPORT_FOLDER_TITLE = 21000202;
inline constexpr unsigned IDS_PF_CANNOT_MAKE_BITMAP = 21000203;
inline constexpr unsigned IDS_PF_CANNOT_PRINT_CHART = 21000204;
// %1 is the version found in the file and %2 the highest one this program reads. With 7 and 5 the
// text says that the file has version 7 and that reading goes up to and including 5; swapped, it
// would contradict itself.
inline constexpr unsigned IDS_PF_NEWER_VERSION = 21000205;
inline constexpr unsigned IDS_PF_LOADING = 21000206;
// The count is of transactions at the end of the file, so the portfolio holds an unbroken first
// part. With 100 in the file and %1 equal to 3, the first 97 are there.
inline constexpr unsigned IDS_PF_NOT_ALL_LOADED = 21000207;
// Asked because saving would replace a fuller file by the shorter portfolio in memory. %1 is the
// number of missing transactions and %2 the file. The similar question for prices has the file as
// %1, so the arguments cannot be copied from one to the other.
inline constexpr unsigned IDS_PF_ASK_SAVE_INCOMPLETE = 21000208;
// The file is %1 and the reason %2, on a line below it. Without a reason the message would end in
// an empty line.
inline constexpr unsigned IDS_PF_CANNOT_SAVE = 21000209;
inline constexpr unsigned IDS_PF_ASK_STOCK_FOR = 21000210;
// The pattern is written out with the Dutch j or the English y for the year, the same letters as
// IDS_DATE_YEAR_LETTER. Changing that letter does not change this text or IDS_TYPED_NOT_A_DATE;
// all three have to agree.
inline constexpr unsigned IDS_PF_PERIOD_BAD_DATE = 21000211;
// One is the lowest count allowed, so 0 is refused along with negative numbers.
inline constexpr unsigned IDS_PF_PERIOD_BAD_COUNT = 21000212;

// The portfolio window: grid titles, summary, chart and printout.
inline constexpr unsigned IDS_PFW_STOCK = 21003800;
inline constexpr unsigned IDS_PFW_ACTION = 21003801;
inline constexpr unsigned IDS_PFW_QUANTITY = 21003802;
inline constexpr unsigned IDS_PFW_OPENING = 21003803;
inline constexpr unsigned IDS_PFW_CURRENT = 21003804;
inline constexpr unsigned IDS_PFW_NET = 21003805;
inline constexpr unsigned IDS_PFW_WEIGHT = 21003806;
inline constexpr unsigned IDS_PFW_COSTS = 21003807;
// The unknown name goes on the second line as %1. Unlike IDS_PF_ASK_STOCK_FOR, this is a notice
// and gives the user no chance to point out another stock.
inline constexpr unsigned IDS_PFW_UNKNOWN_STOCK = 21003808;
inline constexpr unsigned IDS_PFW_NO_VALUE = 21003809;
inline constexpr unsigned IDS_PFW_UNKNOWN_OPTION = 21003810;
// Three results share one line in a fixed order: performance, return divided by risk, evenness.
// The double spaces are all that separates them, so they should survive editing.
inline constexpr unsigned IDS_PFW_MEASURES = 21003811;
inline constexpr unsigned IDS_PFW_COMPUTING_RESULTS = 21003812;
// Says that the user stopped the history, so it does not suit an end caused by an error.
inline constexpr unsigned IDS_PFW_HISTORY_STOPPED = 21003813;
inline constexpr unsigned IDS_PFW_PROFIT_SINCE_LABEL = 21003814;
inline constexpr unsigned IDS_PFW_PROFIT_SINCE_TIP = 21003815;
// %1 is the start of the period and %2 the profit, the same order in both languages. The label in
// this group is a separate text, with an accelerator and without values.
inline constexpr unsigned IDS_PFW_PROFIT_SINCE_LINE = 21003816;
inline constexpr unsigned IDS_PFW_KIND_VALUE = 21003817;  // the chart kinds in CPfDoc's order, profit left out
// The kind ids run without a gap from 21003817 to 21003823 in the order given at the first of
// them. A kind placed in between would shift the numbers after it, so that order and these numbers
// have to change together.
inline constexpr unsigned IDS_PFW_KIND_RATIO = 21003818;
inline constexpr unsigned IDS_PFW_KIND_PERFORMANCE = 21003819;
inline constexpr unsigned IDS_PFW_KIND_EQUITY = 21003820;
inline constexpr unsigned IDS_PFW_KIND_RETURN_RISK = 21003821;
inline constexpr unsigned IDS_PFW_KIND_EVENNESS = 21003822;
inline constexpr unsigned IDS_PFW_KIND_MARGIN = 21003823;
inline constexpr unsigned IDS_PFW_MENU_PRINT = 21003824;
inline constexpr unsigned IDS_PFW_MENU_GRAPH = 21003825;
// Opens the missing values, not a missing stock or option; those have their own messages above.
// Within this menu the accelerators differ from each other in both languages.
inline constexpr unsigned IDS_PFW_MENU_MISSING = 21003826;
inline constexpr unsigned IDS_PFW_MENU_DELETE = 21003827;
inline constexpr unsigned IDS_PFW_MENU_ADD = 21003828;
inline constexpr unsigned IDS_PRINT_FAILED = 21003829;
// Keeps a print component that is not installed apart from a print job that went wrong, which is
// IDS_PRINT_FAILED. Trying again can help in the second case but not in this one.
inline constexpr unsigned IDS_PRINT_UNAVAILABLE = 21003830;

// The price document.
inline constexpr unsigned IDS_QD_NOT_A_PRICE_FILE = 21000300;
// %1 stands directly against the word before it. Left empty, it gives "The price file is damaged";
// a file name therefore has to bring its own leading space. %2 is the number of stocks that were
// loaded in spite of the damage.
inline constexpr unsigned IDS_QD_DAMAGED = 21000301;
// Counts prices, not dates: two prices on 30 February make %1 equal to 2. They are dropped, while
// the rest of the file can still be used.
inline constexpr unsigned IDS_QD_BAD_DATES = 21000302;
inline constexpr unsigned IDS_QD_NOT_ALL_LOADED = 21000303;
inline constexpr unsigned IDS_QD_NOTHING_TO_SAVE = 21000304;
// Names the file as %1, where IDS_QD_NOT_A_PRICE_FILE just says "this"; use it where more than one
// file could be meant.
inline constexpr unsigned IDS_QD_FILE_NOT_A_PRICE_FILE = 21000305;
// Saving now would put an incomplete set of prices over the file, so the user has to agree first.
// %1 is that file, and unlike the portfolio question no count is given.
inline constexpr unsigned IDS_QD_ASK_SAVE_INCOMPLETE = 21000306;
inline constexpr unsigned IDS_QD_LOADING = 21000307;
inline constexpr unsigned IDS_QD_STOCK_NOT_FOUND = 21000308;
inline constexpr unsigned IDS_QD_STOCKS_REMOVED = 21000309;
// Zero has a text of its own, so IDS_QD_STOCKS_REMOVED is meant for counts above zero.
inline constexpr unsigned IDS_QD_NO_STOCKS_REMOVED = 21000310;
inline constexpr unsigned IDS_QD_STOCK_UNKNOWN = 21000311;
// Names the menu path in words. If the menu or its command gets another name, both languages of
// this text have to follow.
inline constexpr unsigned IDS_QD_SET_ORDER_FIRST = 21000312;
inline constexpr unsigned IDS_QD_FIRST_STOCK_REACHED = 21000313;
inline constexpr unsigned IDS_QD_LAST_STOCK_REACHED = 21000314;
// The current stock is %1. It can be missing from the browsing list although it exists in the
// price file, so the offer is to edit the list, not to add a stock.
inline constexpr unsigned IDS_QD_ASK_EDIT_ORDER = 21000315;

// The strategy catalogue.
inline constexpr unsigned IDS_SY_NO_FULL_PATH = 21000400;
// Means that loading was left out at the start, so an empty strategy list is no error in that
// case.
inline constexpr unsigned IDS_SY_STARTED_WITHOUT_PLUGINS = 21000401;
// No folder was given at all, so there is nothing to name and no placeholder.
// IDS_SY_FOLDER_MISSING covers a folder that was set but does not exist. IDS_SY_NO_FULL_PATH
// covers a relative strategy folder whose data folder is not a full path either, so neither gives
// a place to look.
inline constexpr unsigned IDS_SY_NO_FOLDER_SET = 21000402;
inline constexpr unsigned IDS_SY_FOLDER_MISSING = 21000403;

// Values typed into dialog fields.
inline constexpr unsigned IDS_TYPED_NOT_IN_RANGE = 21004001;
// Refuses text of the right form when the day does not exist: 20240229 is a date, 20230229 is not.
// %1 is the field and %2 what was typed, repeated between quotes.
inline constexpr unsigned IDS_TYPED_NOT_A_DATE = 21004002;
// The field words have no colon and no accelerator because the two messages above put a colon
// behind %1 themselves. "Strike" with the input abc and the limits 1 and 500 gives: Strike: "abc"
// is not a number from 1 to 500. The Dutch wording makes clear that both limits are allowed.
inline constexpr unsigned IDS_FIELD_DATE = 21004010;
inline constexpr unsigned IDS_FIELD_QUANTITY = 21004011;
// One word pair serves for a price as well as for an amount, so the message stays right for a
// field that can take either.
inline constexpr unsigned IDS_FIELD_PRICE = 21004012;
inline constexpr unsigned IDS_FIELD_COSTS = 21004013;
inline constexpr unsigned IDS_FIELD_STRIKE = 21004014;
inline constexpr unsigned IDS_FIELD_FACTOR = 21004015;
inline constexpr unsigned IDS_FIELD_DIVIDEND = 21004016;
inline constexpr unsigned IDS_FIELD_CLOSE = 21004017;
inline constexpr unsigned IDS_FIELD_OPTION_PRICE = 21004018;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The entries follow the subject, not the number: 21003902 stands before 21000008. A search that
// relies on rising ids would miss entries, so go through the table from the start or sort a copy
// first. An id without an entry here still compiles, so add the constant and its text together.
// Some texts hold letters outside ASCII, such as the i with two dots in the Dutch word for
// imported. The file has to keep the encoding the compiler expects, and in UTF-8 the byte length
// of such a text exceeds its number of letters.
inline constexpr std::array kMessageStrings{
    // The import run.
    BilingualString{IDS_IMP_NO_PRICES_FOR, "Geen koersen gevonden voor %1", "No prices found for %1"},
    BilingualString{IDS_IMP_TYPE_UNKNOWN, "Het type van %1 is onbekend; het bestand is overgeslagen.",
                    "The type of %1 is unknown; the file was skipped."},
    BilingualString{IDS_IMP_CANNOT_OPEN, "Kan %1 niet openen.", "Cannot open %1."},
    BilingualString{IDS_IMP_UNKNOWN_METHOD, "Onbekende methode: %1", "Unknown method: %1"},
    BilingualString{IDS_IMP_NO_HEADER_DATE, "Kan datum niet vinden in kopregel\n%1",
                    "Cannot find the date in the header line\n%1"},
    BilingualString{IDS_IMP_DATE_NOT_WORKING_DATE_ASK,
                    "Datum %1 komt niet overeen met de werkdatum.\nWerkdatum aanpassen ?",
                    "Date %1 does not match the working date.\nChange the working date?"},
    BilingualString{IDS_IMP_ASK_INTERRUPT, "Wilt u het automatisch invoeren onderbreken?",
                    "Do you want to interrupt the automatic data entry?"},
    BilingualString{IDS_IMP_IMPORTED_COUNT, "Er zijn %1 koersen geïmporteerd", "%1 prices were imported"},
    BilingualString{IDS_DATE_YEAR_LETTER, "j", "y"},
    BilingualString{IDS_WORD_DATE, "Datum", "Date"},
    BilingualString{IDS_WORD_VALUE, "Waarde", "Value"},
    BilingualString{IDS_IMP_EARLY_IGNORED,
                    "Regels zonder bruikbare datum zijn overgeslagen (een kopregel, of een datum voor 1 maart 1996).",
                    "Lines without a usable date were skipped (a header line, or a date before 1 March 1996)."},
    BilingualString{IDS_IMP_LINE_ERROR_ASK_STOP, "Fout: %1 in\n%2\n\nStoppen?", "Error: %1 in\n%2\n\nStop?"},
    BilingualString{IDS_IMP_DATE_NOT_WORKING_DATE, "Datum komt niet overeen met de werkdatum.",
                    "The date does not match the working date."},
    BilingualString{IDS_IMP_NO_UNDERLYING_ASK_STOP,
                    "Kan geen waarde vinden voor onderliggend fonds %1,\noptie wordt NIET meegenomen.\nStoppen?",
                    "Cannot find a value for the underlying stock %1,\nthe option is NOT included.\nStop?"},
    BilingualString{IDS_IMP_CANNOT_ADD_OPTION, "Kan optie niet toevoegen", "Cannot add the option"},
    BilingualString{IDS_IMP_ASK_CHANGE_DATE, "%1\nDatum in bestand is: %2\nWerkdatum: %3\nKoers: %4\n\nDatum wijzigen?",
                    "%1\nDate in the file: %2\nWorking date: %3\nPrice: %4\n\nChange the date?"},
    BilingualString{IDS_IMP_EARLIER_FILE_SKIPPED,
                    "%1 is van %2, eerder dan het vorige bestand; het bestand is overgeslagen.",
                    "%1 is of %2, earlier than the previous file; the file was skipped."},
    BilingualString{IDS_IMP_ANSWER_YES, " Ja.", " Yes."},
    BilingualString{IDS_IMP_ANSWER_NO, " Nee.", " No."},

    // The import wizard's pages and dialogs.
    BilingualString{IDS_IW_NO_IMPORT_INI, "Het bestand \"import.ini\" is niet aanwezig.",
                    "The file \"import.ini\" is not present."},
    BilingualString{IDS_IW_ASK_CREATE_IMPORT_INI,
                    "Het bestand \"import.ini\" is niet aanwezig.\nWilt u een basisbestand aanmaken?",
                    "The file \"import.ini\" is not present.\nDo you want to create a basic one?"},
    BilingualString{IDS_IW_CANNOT_READ, "%1 kan niet worden gelezen", "%1 cannot be read"},
    BilingualString{IDS_IW_START_INTRO, "Met deze Wizard kunt u gegevens automatisch invoeren vanaf een bestand.",
                    "With this wizard you enter data automatically from a file."},
    BilingualString{IDS_IW_START_CHOOSE, "Selecteer de map of het bestand waar de gegevens staan:",
                    "Select the folder or the file that holds the data:"},
    BilingualString{IDS_IW_COMPUTER, "Computer (/)", "Computer (/)"},
    BilingualString{IDS_IW_HOME, "Persoonlijke map (%1)", "Home folder (%1)"},
    BilingualString{IDS_IW_FOLDER_EXPLAINED, "De bestanden in deze map worden geïmporteerd:",
                    "The files in this folder are imported:"},
    BilingualString{IDS_IW_FILE_EXPLAINED, "Het volgende bestand wordt geïmporteerd:",
                    "The following file is imported:"},
    BilingualString{IDS_IW_ANALYSE_FILE, "Analyseer &bestand", "Analyse &file"},
    BilingualString{IDS_IW_FILE_LABEL, "Bestand:", "File:"},
    BilingualString{IDS_IW_TYPE_LABEL, "Type:", "Type:"},
    BilingualString{IDS_IW_FILE_COLUMN, "Bestand", "File"},
    BilingualString{IDS_IW_TYPE_COLUMN, "Type", "Type"},
    BilingualString{IDS_IW_INVERT_SELECTION, "&Keer selectie om", "&Invert selection"},
    BilingualString{IDS_IW_SELECT_TELETEXT, "Selecteer &Teletekst", "Select &Teletext"},
    BilingualString{IDS_IW_SELECT_ALL, "Selecteer &alles", "Select &all"},
    BilingualString{IDS_IW_NO_FILES_IN, "Geen bestanden om te importeren in %1", "No files to import in %1"},
    BilingualString{IDS_IW_ALL_STOCKS, "Alle fondsen worden verwerkt.", "All stocks are processed."},
    BilingualString{IDS_IW_CHOOSE_STOCKS, "&Fondsen kiezen...", "&Choose stocks..."},
    BilingualString{IDS_IW_CHOOSE_STOCKS_TIP, "Kies de fondsen in de fondsenkiezer",
                    "Choose the stocks in the stock chooser"},
    BilingualString{IDS_IW_SELECT_STOCKS, "Selecteer de fondsen, die verwerkt moeten worden.",
                    "Select the stocks to be processed."},
    BilingualString{IDS_IW_IMPORT_FILES, "Importbestanden", "Import files"},
    BilingualString{IDS_IW_STOCKS, "Fondsen", "Stocks"},
    BilingualString{IDS_IW_MESSAGES, "Meldingen", "Messages"},
    BilingualString{IDS_IW_ASK_CHOOSE_STOCK, "Quorin kan geen fonds vinden in\n%1.\nWilt u zelf het fonds selecteren?",
                    "Quorin cannot find a stock in\n%1.\nDo you want to select the stock yourself?"},
    BilingualString{IDS_ASKCUR_TITLE, "Conflict met huidige waarde", "Conflict with the current value"},
    BilingualString{IDS_ASKCUR_STOCK, "Fonds:", "Stock:"},
    BilingualString{IDS_ASKCUR_DATE, "Datum:", "Date:"},
    BilingualString{IDS_ASKCUR_ABSENT, "Afwezig", "Absent"},
    BilingualString{IDS_ASKCUR_CURRENT, "Huidige waarde:", "Current value:"},
    BilingualString{IDS_ASKCUR_NEW, "Nieuwe waarde:", "New value:"},
    BilingualString{IDS_ASKCUR_OVERWRITE, "&Overschrijf", "&Overwrite"},
    BilingualString{IDS_ASKCUR_OVERWRITE_ALWAYS, "Overschrijf &altijd", "Overwrite &always"},
    BilingualString{IDS_ASKCUR_STOP, "&Stop", "&Stop"},
    BilingualString{IDS_ASKCUR_KEEP, "Overschrijf &NIET", "Do &NOT overwrite"},
    BilingualString{IDS_ASKCUR_KEEP_ALWAYS, "Overschrijf altijd N&IET", "&Never overwrite"},
    BilingualString{IDS_SELTYPE_TITLE, "Selecteer type bestand", "Select the file type"},
    BilingualString{IDS_SELTYPE_CANCEL, "&Annuleren", "&Cancel"},
    BilingualString{IDS_SELTYPE_CHOOSE_FIRST, "Selecteer eerst een type", "Select a type first"},
    BilingualString{IDS_IMPQ_TITLE, "Importeer koersen", "Import prices"},
    BilingualString{IDS_IMPQ_STOCKS_ONLY, "Alleen &aandelenkoersen", "Share prices &only"},
    BilingualString{IDS_IMPQ_WITH_OPTIONS, "Aandelen- en optie-&koersen", "Share and option &prices"},
    BilingualString{IDS_IMPQ_TRADED_ONLY, "Alleen fondsen waarin &gehandeld is", "Only stocks that were &traded"},
    BilingualString{IDS_IMPQ_ALL_SERIES, "A&lle optieseries", "A&ll option series"},
    BilingualString{IDS_IMPQ_THREE_SERIES, "&3 Optieseries At The Money", "&3 option series at the money"},
    BilingualString{IDS_IMPQ_FIVE_SERIES, "&5 Optieseries At The Money", "&5 option series at the money"},
    BilingualString{IDS_IMPQ_CANCEL, "A&nnuleren", "&Cancel"},
    BilingualString{IDS_IW_HISTORIC, "&Historische dagbestanden", "&Historic daily files"},
    BilingualString{IDS_IW_SEVERAL_TYPES, "%1: meerdere importtypen passen; het bestand blijft onbekend.",
                    "%1: several import types fit; the file stays unknown."},
    BilingualString{IDS_IW_UNKNOWN_TYPE, "Onbekend", "Unknown"},
    BilingualString{IDS_IW_SEVERAL_TYPES_NAMED,
                    "%1: meerdere importtypen passen (%2); er is niets geïmporteerd. Kies het type in de wizard.",
                    "%1: several import types fit (%2); nothing was imported. Choose the type in the wizard."},
    BilingualString{IDS_MERGE_NAME_TAKEN,
                    "Het koersbestand heeft al een fonds %1. Koppel het aan dat fonds of geef het eerst een andere "
                    "naam; er is niets samengevoegd.",
                    "The price file already holds a stock %1. Link it to that stock or rename it first; nothing "
                    "was merged."},
    BilingualString{IDS_SY_ROW_NOT_STARTED,
                    "Regel %1 (%2) kan niet worden geoptimaliseerd: de strategie of het fonds ontbreekt. De volgende "
                    "regel wordt geoptimaliseerd.",
                    "Row %1 (%2) cannot be optimised: its strategy or stock is missing. The next row is optimised."},

    // The portfolio document and its file.
    BilingualString{IDS_PF_SELECT_TRANSACTION, "Selecteer een transactie", "Select a transaction"},
    BilingualString{IDS_PF_LOAD_PRICES_FIRST, "Laad eerst koersen", "Load prices first"},
    BilingualString{IDS_PF_ASK_CLOSE_OPEN,
                    "Er mogen geen portefeuilles geopend zijn.\nAutomatisch de geopende portefeuilles sluiten?",
                    "No portfolios may be open.\nClose the open portfolios automatically?"},
    BilingualString{IDS_PF_EXPORT_FOLDER_TITLE, "Selecteer map voor de drie bestanden",
                    "Select the folder for the three files"},
    BilingualString{IDS_PF_CANNOT_MAKE_BITMAP, "Kan bitmap niet aanmaken.", "Cannot make the bitmap."},
    BilingualString{IDS_PF_CANNOT_PRINT_CHART, "Kan grafiek niet afdrukken.", "Cannot print the chart."},
    BilingualString{IDS_PF_NEWER_VERSION,
                    "Dit portefeuillebestand heeft versie %1; dit programma leest tot en met versie %2.",
                    "This portfolio file has version %1; this program reads up to version %2."},
    BilingualString{IDS_PF_LOADING, "Portefeuille Laden", "Loading the portfolio"},
    BilingualString{IDS_PF_NOT_ALL_LOADED, "Waarschuwing\nLaatste %1 transacties niet geladen",
                    "Warning\nThe last %1 transactions were not loaded"},
    BilingualString{IDS_PF_ASK_SAVE_INCOMPLETE,
                    "Deze portefeuille is niet volledig geladen: de laatste %1 transacties ontbreken.\n\n"
                    "Wilt u hem toch opslaan over %2?",
                    "This portfolio was not loaded completely: the last %1 transactions are missing.\n\n"
                    "Do you want to save it over %2 anyway?"},
    BilingualString{IDS_PF_CANNOT_SAVE, "Kan de portefeuille niet opslaan in %1\n%2",
                    "Cannot save the portfolio in %1\n%2"},
    BilingualString{IDS_PF_ASK_STOCK_FOR, "Kan het fonds %1 niet vinden.\nWilt u hiervoor het juiste fonds aangeven?",
                    "Cannot find the stock %1.\nDo you want to name the right stock for it?"},
    BilingualString{IDS_PF_PERIOD_BAD_DATE, "Ongeldige datum.\nGebruik formaat jjjjmmdd",
                    "Invalid date.\nUse the form yyyymmdd"},
    BilingualString{IDS_PF_PERIOD_BAD_COUNT, "Aantal moet minstens 1 zijn.", "The number must be at least 1."},

    // The portfolio window.
    BilingualString{IDS_PFW_STOCK, "Fonds", "Stock"},
    BilingualString{IDS_PFW_ACTION, "Actie", "Action"},
    BilingualString{IDS_PFW_QUANTITY, "Aantal", "Quantity"},
    BilingualString{IDS_PFW_OPENING, "Open", "Opening"},
    BilingualString{IDS_PFW_CURRENT, "Huidig", "Current"},
    BilingualString{IDS_PFW_NET, "Effectief", "Net"},
    BilingualString{IDS_PFW_WEIGHT, "Weging", "Weight"},
    BilingualString{IDS_PFW_COSTS, "Kosten", "Costs"},
    BilingualString{IDS_PFW_UNKNOWN_STOCK, "Onbekend fonds in huidige portefeuille\n%1",
                    "Unknown stock in the current portfolio\n%1"},
    BilingualString{IDS_PFW_NO_VALUE, "Kan geen waarde vinden voor %1", "No price found for %1"},
    BilingualString{IDS_PFW_UNKNOWN_OPTION, "Onbekende optie in huidige portefeuille\n%1",
                    "Unknown option in the current portfolio\n%1"},
    BilingualString{IDS_PFW_MEASURES, "Performance: %1  Rend/Risc: %2  Gelijkmatigheid: %3",
                    "Performance: %1  Return/Risk: %2  Evenness: %3"},
    BilingualString{IDS_PFW_COMPUTING_RESULTS, "Winst/verlies berekenen", "Computing profit and loss"},
    BilingualString{IDS_PFW_HISTORY_STOPPED, "Tonen historische gegevens onderbroken door gebruiker.",
                    "Showing the history was stopped by the user."},
    BilingualString{IDS_PFW_PROFIT_SINCE_LABEL, "Winst &sinds:", "Profit &since:"},
    BilingualString{IDS_PFW_PROFIT_SINCE_TIP, "Periode van de winst sinds", "The period of the profit since"},
    BilingualString{IDS_PFW_PROFIT_SINCE_LINE, "Winst sinds %1: %2", "Profit since %1: %2"},
    BilingualString{IDS_PFW_KIND_VALUE, "&Waarde", "&Value"},
    BilingualString{IDS_PFW_KIND_RATIO, "&Ratio", "&Ratio"},
    BilingualString{IDS_PFW_KIND_PERFORMANCE, "&Performance", "&Performance"},
    BilingualString{IDS_PFW_KIND_EQUITY, "&Equity", "&Equity"},
    BilingualString{IDS_PFW_KIND_RETURN_RISK, "&Rend/Risc", "Return/Ris&k"},
    BilingualString{IDS_PFW_KIND_EVENNESS, "&Gelijkmatigheid", "Eve&nness"},
    BilingualString{IDS_PFW_KIND_MARGIN, "&Margin", "&Margin"},
    BilingualString{IDS_PFW_MENU_PRINT, "&Afdrukken", "&Print"},
    BilingualString{IDS_PFW_MENU_GRAPH, "&Grafiek", "&Graph"},
    BilingualString{IDS_PFW_MENU_MISSING, "Afwezige &waarden", "&Missing values"},
    BilingualString{IDS_PFW_MENU_DELETE, "&Verwijderen", "&Delete"},
    BilingualString{IDS_PFW_MENU_ADD, "&Toevoegen", "&Add"},
    BilingualString{IDS_PRINT_FAILED, "Het afdrukken is mislukt.", "Printing failed."},
    BilingualString{IDS_PRINT_UNAVAILABLE, "Afdrukken is niet beschikbaar: het afdrukonderdeel is niet geïnstalleerd.",
                    "Printing is not available: the print component is not installed."},

    // The price document.
    BilingualString{IDS_QD_NOT_A_PRICE_FILE, "Dit is geen koersbestand dat Quorin kan lezen.",
                    "This is not a price file that Quorin can read."},
    BilingualString{IDS_QD_DAMAGED, "Het koersbestand%1 is beschadigd of onvolledig.\nEr zijn %2 fondsen geladen.",
                    "The price file%1 is damaged or incomplete.\n%2 stocks were loaded."},
    BilingualString{IDS_QD_BAD_DATES,
                    "In het koersbestand staan %1 koersen op een datum die niet bestaat.\n"
                    "Deze koersen zijn niet geladen.",
                    "The price file holds %1 prices on a date that does not exist.\nThese prices were not loaded."},
    BilingualString{IDS_QD_NOT_ALL_LOADED, "Niet alle koersen zijn geladen", "Not all prices were loaded"},
    BilingualString{IDS_QD_NOTHING_TO_SAVE, "Er is geen informatie om op te slaan", "There is no information to save"},
    BilingualString{IDS_QD_FILE_NOT_A_PRICE_FILE, "%1 is geen koersbestand dat Quorin kan lezen.",
                    "%1 is not a price file that Quorin can read."},
    BilingualString{IDS_QD_ASK_SAVE_INCOMPLETE,
                    "Dit koersbestand is niet volledig geladen.\n\nWilt u het toch opslaan over %1?",
                    "This price file was not loaded completely.\n\nDo you want to save it over %1 anyway?"},
    BilingualString{IDS_QD_LOADING, "Koersen laden", "Loading prices"},
    BilingualString{IDS_QD_STOCK_NOT_FOUND, "Kan %1 niet vinden.", "Cannot find %1."},
    BilingualString{IDS_QD_STOCKS_REMOVED, "Er zijn %1 fondsen verwijderd.", "%1 stocks were removed."},
    BilingualString{IDS_QD_NO_STOCKS_REMOVED, "Er zijn GEEN fondsen verwijderd uit het koersbestand.",
                    "NO stocks were removed from the price file."},
    BilingualString{IDS_QD_STOCK_UNKNOWN, "Kan %1 niet vinden", "Cannot find %1"},
    BilingualString{IDS_QD_SET_ORDER_FIRST, "Geef volgorde eerst aan met Fondsen --> Wijzig volgorde",
                    "First set the order with Stocks --> Change Order"},
    BilingualString{IDS_QD_FIRST_STOCK_REACHED, "Eerste fonds bereikt.", "First stock reached."},
    BilingualString{IDS_QD_LAST_STOCK_REACHED, "Laatste fonds bereikt.", "Last stock reached."},
    BilingualString{IDS_QD_ASK_EDIT_ORDER,
                    "Kan het huidige fonds (%1)\n niet vinden in de bladerlijst.\n\nWilt u deze wijzigen?",
                    "Cannot find the current stock (%1)\n in the browsing list.\n\nDo you want to change it?"},

    // The strategy catalogue.
    BilingualString{IDS_SY_NO_FULL_PATH,
                    "De strategiemap %1 is geen volledig pad en de gegevensmap %2 ook niet; "
                    "er zijn geen strategieën geladen.",
                    "The strategy folder %1 is no full path and neither is the data folder %2; "
                    "no strategies were loaded."},
    BilingualString{IDS_SY_STARTED_WITHOUT_PLUGINS, "Het programma is gestart zonder strategie-plug-ins.",
                    "The program was started without strategy plug-ins."},
    BilingualString{IDS_SY_NO_FOLDER_SET, "Er is geen strategiemap ingesteld; er zijn geen strategieën geladen.",
                    "No strategy folder is set; no strategies were loaded."},
    BilingualString{IDS_SY_FOLDER_MISSING, "De strategiemap %1 bestaat niet.",
                    "The strategy folder %1 does not exist."},

    // Values typed into dialog fields.
    BilingualString{IDS_TYPED_NOT_IN_RANGE, "%1: \"%2\" is geen getal van %3 tot en met %4.",
                    "%1: \"%2\" is not a number from %3 to %4."},
    BilingualString{IDS_TYPED_NOT_A_DATE, "%1: \"%2\" is geen bestaande datum in de vorm jjjjmmdd.",
                    "%1: \"%2\" is not an existing date in the form yyyymmdd."},
    BilingualString{IDS_FIELD_DATE, "Datum", "Date"},
    BilingualString{IDS_FIELD_QUANTITY, "Aantal", "Quantity"},
    BilingualString{IDS_FIELD_PRICE, "Koers of bedrag", "Price or amount"},
    BilingualString{IDS_FIELD_COSTS, "Kosten", "Costs"},
    BilingualString{IDS_FIELD_STRIKE, "Uitoefenprijs", "Strike"},
    BilingualString{IDS_FIELD_FACTOR, "Factor", "Factor"},
    BilingualString{IDS_FIELD_DIVIDEND, "Dividend", "Dividend"},
    BilingualString{IDS_FIELD_CLOSE, "Slotkoers", "Closing price"},
    BilingualString{IDS_FIELD_OPTION_PRICE, "Optiekoers", "Option price"},
};

}  // namespace program_strings

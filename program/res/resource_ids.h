#pragma once
// Ids of the program's menus and document templates (one id names a
// template's menu, icon and document string) and of the language commands.
namespace res_ids {

inline constexpr unsigned IDR_MAINFRAME = 10128;         // main menu, no document window active
inline constexpr unsigned IDR_QUORINTYPE = 10129;        // price-series window
inline constexpr unsigned IDR_PORTFOLIOTYPE = 10131;     // portfolio window
inline constexpr unsigned IDR_COMPARETYPE = 10135;       // compare window
inline constexpr unsigned IDR_MODULETYPE = 10220;        // module window
inline constexpr unsigned IDR_CONSTRUCTIONTYPE = 10223;  // construction window
inline constexpr unsigned IDR_SECTORTYPE = 10224;        // sector window
inline constexpr unsigned IDR_PFCURRENT = 261;           // context menu of the current positions
inline constexpr unsigned IDR_PFHISTORY = 264;           // context menu of the portfolio history

// Switch to English, one per window type's menu.
inline constexpr unsigned ID_ENGLISH_MAIN = 32967;
inline constexpr unsigned ID_ENGLISH_PRICE = 32966;
inline constexpr unsigned ID_ENGLISH_PORTFOLIO = 32969;
inline constexpr unsigned ID_ENGLISH_MODULE = 32968;
inline constexpr unsigned ID_ENGLISH_SECTOR = 32970;
// Switch to Dutch, in the English module's menus.
inline constexpr unsigned ID_DUTCH_MAIN = 32962;
inline constexpr unsigned ID_DUTCH_PRICE = 32961;
inline constexpr unsigned ID_DUTCH_PORTFOLIO = 32964;
inline constexpr unsigned ID_DUTCH_MODULE = 32963;
inline constexpr unsigned ID_DUTCH_SECTOR = 32965;

// The status-bar pane of the batch script; its text sets the pane's width.
inline constexpr unsigned ID_SCRIPT_PANE = 32808;

// The messages of a running batch script.
inline constexpr unsigned IDS_SCRIPT_CANNOT_OPEN = 1840;
inline constexpr unsigned IDS_SCRIPT_COMMAND_FAILED = 1841;
inline constexpr unsigned IDS_SCRIPT_DOCUMENT_NOT_FOUND = 1842;
inline constexpr unsigned IDS_SCRIPT_UNKNOWN_COMMAND = 1843;
inline constexpr unsigned IDS_SCRIPT_CANNOT_START = 1844;
inline constexpr unsigned IDS_SCRIPT_NOT_A_SCRIPT = 1845;

// The warning before a command that rewrites the price file.
inline constexpr unsigned IDS_CHANGES_PRICE_FILE = 1827;

// The program's common dialogs (their texts are numbered from template x 1000).
inline constexpr unsigned IDD_SELSTOCK = 133;
inline constexpr unsigned IDD_DATEINPUT = 138;
inline constexpr unsigned IDD_VMEAN = 203;
inline constexpr unsigned IDD_SELECTDOC = 142;
inline constexpr unsigned IDD_SELSTRING = 240;
inline constexpr unsigned IDD_HELPSHOW = 246;
inline constexpr unsigned IDD_ERRORS = 288;
inline constexpr unsigned IDD_INTRO = 407;
// The strategy dialogs.
inline constexpr unsigned IDD_YPARAMS = 159;
inline constexpr unsigned IDD_STRATEGY_DEPOSIT = 160;
inline constexpr unsigned IDD_OPTREADY = 301;
inline constexpr unsigned IDD_STRATEGY_OPTIMIZE = 174;
inline constexpr unsigned IDD_OPTIMIZE_MULTI = 380;

// The price window's maintenance dialogs.
inline constexpr unsigned IDD_TTORDER = 185;
inline constexpr unsigned IDD_MARGIN = 332;
inline constexpr unsigned IDD_STOCK_MAIN = 328;  // the stock sheet and its first page
inline constexpr unsigned IDD_STOCK_OPTIONS = 329;
inline constexpr unsigned IDD_STOCK_DIVIDEND = 330;
inline constexpr unsigned IDD_CATEGORY = 305;  // the categories wizard and its first page
inline constexpr unsigned IDD_CATEGORY_STOCKS = 306;

}  // namespace res_ids

// The language texts resource: key=value lines, each ended by CR LF.
inline constexpr const char* kLanguageTextsType = "REDIST";
inline constexpr const char* kLanguageTextsName = "\"LANGUAGETEXTS\"";

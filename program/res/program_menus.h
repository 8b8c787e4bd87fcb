/*
 * Builds each window's menu bar at compile time by joining shared parts end to end into one flat
 * row list. A depth 0 row starts a new menu and the deeper rows after it belong to it, so a part's
 * place in a joinMenus call decides where its rows end up. Parts without a title row continue the
 * menu before them, which is how the File menus of the document windows are put together. The
 * arrays for context menus stand alone and are not joined.
 */
#pragma once
// The menu bars of the program's windows, Dutch and English side by side.
#include "bilingual.h"
#include "resource_ids.h"

namespace program_menus {

using Line = BilingualMenuLine;
// Only fits among depth 1 rows. The null texts matter: a submenu row has id 0 too, but with text.
inline constexpr Line kSeparator1{1, 0, nullptr, nullptr};

// Complete in one part, unlike the File menus of the document windows, which are joined from two
// or three.
inline constexpr std::array kFileMenuNoDocument{
    Line{0, 0, "&Bestand", "&File"},
    Line{1, 57600, "&Nieuw\tCtrl+N", "&New\tCtrl+N"},
    Line{1, 57601, "&Open...\tCtrl+O", "&Open...\tCtrl+O"},
    kSeparator1,
    Line{1, 57606, "Af&drukinstellingen...", "P&rint Setup..."},
    kSeparator1,
    Line{1, 57616, "Recent File", "Recent File"},
    kSeparator1,
    Line{1, 57665, "E&xit", "E&xit"},
};

// Ends with a separator and no Exit, so a part of depth 1 rows has to follow; a part with a title
// would cut the menu off there.
inline constexpr std::array kFileMenuDocumentStart{
    Line{0, 0, "&Bestand", "&File"},
    Line{1, 57600, "&Nieuw\tCtrl+N", "&New\tCtrl+N"},
    Line{1, 57601, "&Open...\tCtrl+O", "&Open...\tCtrl+O"},
    Line{1, 57602, "&Sluit", "&Close"},
    Line{1, 57603, "&Bewaar\tCtrl+S", "&Save\tCtrl+S"},
    Line{1, 57604, "Bewaar &Als...", "Save &As..."},
    kSeparator1,
};

// Having no title row, it has to come directly after the File start. It carries its own closing
// separator, so a bar without it gets no double line.
inline constexpr std::array kPrintSetup{
    Line{1, 57606, "Af&drukinstellingen...", "P&rint Setup..."},
    kSeparator1,
};

// Opens without a separator because both parts that can precede it end with one.
inline constexpr std::array kFileMenuEnd{
    Line{1, 57616, "Recent File", "Recent File"},
    kSeparator1,
    Line{1, 57665, "E&xit", "E&xit"},
};

// Working Date opens a submenu of three rows, listed by day and not by id. In English, Settings is
// marked at its e, as Status Bar has the S.
inline constexpr std::array kViewMenu{
    Line{0, 0, "&Toon", "&View"},
    Line{1, 59392, "Werk&balk", "&Toolbar"},
    Line{1, 59393, "&Statusbalk", "&Status Bar"},
    Line{1, 32825, "&Datumbalk", "&Date Bar"},
    Line{1, 32838, "St&atistiekbalk", "St&atistics Bar"},
    kSeparator1,
    Line{1, 0, "&Werkdatum", "&Working Date"},
    Line{2, 61191, "&Gisteren", "&Yesterday"},
    Line{2, 61195, "&Vandaag", "&Today"},
    Line{2, 61192, "&Morgen", "To&morrow"},
    kSeparator1,
    Line{1, 32810, "&Instellingen", "S&ettings"},
    Line{1, 32837, "&Configuratie Wizard", "&Configuration Wizard"},
};

inline constexpr std::array kWindowMenu{
    Line{0, 0, "&Venster", "&Window"},
    Line{1, 57648, "&Nieuw venster", "&New Window"},
    Line{1, 57650, "&Trapsgewijs", "&Cascade"},
    Line{1, 57651, "Naast &elkaar", "&Tile"},
    Line{1, 57649, "&Herschik iconen", "&Arrange Icons"},
};

// englishId: the Dutch menus' command that switches to English; dutchId its
// counterpart in the English menus.
constexpr auto helpMenu(unsigned englishId, unsigned dutchId)
{
    // The language row is the one whose command differs by language. dutchId lands in the row's
    // englishId field: for the main menu, menuIn gives the Dutch side "&English" with
    // ID_ENGLISH_MAIN and the English side "&Nederlands" with ID_DUTCH_MAIN. A dutchId of 0 would
    // leave both sides with the first command, because menuIn then falls back to id.
    return std::array{
        Line{0, 0, "&Help", "&Help"},
        Line{1, 57667, "&Help Onderwerpen", "&Help Topics"},
        Line{1, 0, "&Leerboeken", "&Tutorials"},
        Line{2, 32922, "&SnelStart", "&Quick Start"},
        Line{2, 32923, "&Adviezen", "&Advice"},
        Line{2, 32949, "Se&ctoren", "Se&ctors"},
        Line{2, 32924, "&Instellingen", "&Settings"},
        Line{2, 32925, "&Koersbeheer", "P&rice Management"},
        Line{2, 32971, "&Portefeuille", "&Portfolio"},
        kSeparator1,
        Line{1, englishId, "&English", "&Nederlands", dutchId},
        kSeparator1,
        Line{1, 57664, "&Over Quorin...", "&About Quorin..."},
    };
}

// The marked letters are unique within this menu in each language, and a new row has to find a
// free one: New has the N, so Next takes its x.
inline constexpr std::array kStocksMenu{
    Line{0, 0, "&Fondsen", "&Stocks"},
    Line{1, 32773, "&Selecteer fonds...", "&Select Stock..."},
    Line{1, 32772, "&Nieuw fonds...", "&New Stock..."},
    Line{1, 32844, "&Wijzig fonds...", "&Edit Stock..."},
    Line{1, 32819, "&Verwijder fondsen...", "&Delete Stocks..."},
    kSeparator1,
    Line{1, 32778, "Vol&gende", "Ne&xt"},
    Line{1, 32876, "V&orige", "P&revious"},
    Line{1, 32879, "&Eerste", "&First"},
    Line{1, 32878, "&Laatste", "&Last"},
    Line{1, 32821, "Wijzig volgo&rde...", "Change &Order..."},
    kSeparator1,
    Line{1, 32896, "&Categorieën...", "&Categories..."},
    Line{1, 32919, "&Margins...", "&Margins..."},
    Line{1, 32843, "&Tarieven...", "&Tariffs..."},
};

inline constexpr std::array kPricesMenu{
    Line{0, 0, "&Koersen", "&Prices"},
    Line{1, 32777, "&Handmatige invoer...", "&Manual Entry..."},
    Line{1, 32886, "&Automatische invoer...", "&Automatic Entry..."},
    Line{1, 32953, "&Update koersen", "&Update Prices"},
    Line{1, 349, "Import &beheer...", "Import Ma&nagement..."},
    Line{1, 32822, "Auto in&fo...", "Auto In&fo..."},
    kSeparator1,
    Line{1, 32774, "E&xpiratie data...", "E&xpiration Dates..."},
    Line{1, 32775, "D&ividend...", "D&ividend..."},
    Line{1, 32776, "Sp&lits...", "Sp&lit..."},
    Line{1, 32951, "O&pties...", "O&ptions..."},
    kSeparator1,
    Line{1, 32884, "Verwijder &koersen...", "Delete Pri&ces..."},
    Line{1, 32827, "Verwijder &opties...", "Delete &Options..."},
    Line{1, 32888, "&Samenvoegen...", "M&erge..."},
};

inline constexpr std::array kPriceChartMenu{
    Line{0, 0, "&Grafiek", "&Chart"},
    Line{1, 32816, "&Koers", "&Price"},
    Line{1, 32817, "&Procentueel", "P&ercentage"},
    kSeparator1,
    Line{1, 32834, "&Voortschr. gem.", "&Moving Averages"},
};

// A doubled && shows as one ampersand, while a single one marks the next letter, so the row reads
// Black & Scholes with the B marked.
inline constexpr std::array kAnalysisMenu{
    Line{0, 0, "&Analyse", "&Analysis"},
    Line{1, 32781, "&Strategie...", "&Strategy..."},
    kSeparator1,
    Line{1, 32782, "&Black && Scholes", "&Black && Scholes"},
    Line{1, 32783, "&Correlatie", "&Correlation"},
    Line{1, 32835, "S&tatistiek", "S&tatistics"},
    Line{1, 32826, "&Vergelijk", "Co&mpare"},
    Line{1, 32899, "Const&ructie", "Const&ruction"},
    kSeparator1,
    Line{1, 32914, "&Money Generator", "M&oney Generator"},
    Line{1, 32917, "Straddl&e", "Straddl&e"},
    Line{1, 32915, "&Dogs of Dow", "&Dogs of Dow"},
};

// Add, Delete and Missing Values keep their ids in the grid menus below and so stay the same
// commands; Print has its own id in each: 32893 here, 32894 and 32895 there.
inline constexpr std::array kPortfolioMenu{
    Line{0, 0, "&Portefeuille", "&Portfolio"},
    Line{1, 32804, "&Toevoegen", "&Add"},
    Line{1, 32805, "&Verwijderen", "&Delete"},
    kSeparator1,
    Line{1, 32806, "Afwezige &waarden", "Missing &Values"},
    Line{1, 32832, "&Splits", "&Split"},
    Line{1, 32920, "&Consolideer", "&Consolidate"},
    Line{1, 353, "&Periode", "Pe&riod"},
    kSeparator1,
    Line{1, 32880, "&Exporteer", "&Export"},
    Line{1, 32893, "&Afdrukken", "&Print"},
};

inline constexpr std::array kPortfolioChartMenu{
    Line{0, 0, "&Grafiek", "&Chart"},
    Line{1, 32812, "&Waarde", "&Value"},
    Line{1, 32813, "W&inst", "Pro&fit"},
    Line{1, 32814, "&Ratio", "&Ratio"},
    Line{1, 32815, "&Performance", "&Performance"},
    Line{1, 32828, "&Equity", "&Equity"},
    Line{1, 32829, "Re&nd/Risc", "Re&turn/Risk"},
    Line{1, 32911, "&Gelijkmatigheid", "&Smoothness"},
    Line{1, 32912, "&Margin", "&Margin"},
};

// The context menus of the portfolio window's grids.
inline constexpr std::array kPfCurrentMenu{
    Line{0, 0, "PfCurrent", "PfCurrent"},
    Line{1, 32804, "&Toevoegen", "&Add"},
    Line{1, 32805, "&Verwijderen", "&Delete"},
    Line{1, 32807, "&Sluit", "&Close"},
    kSeparator1,
    Line{1, 32806, "Afwezige &waarden", "Missing &Values"},
    kSeparator1,
    Line{1, 32894, "&Afdrukken", "&Print"},
};

// "&Wijzigen" holds the W, so the missing values take the r.
inline constexpr std::array kPfHistoryMenu{
    Line{0, 0, "PfHistory", "PfHistory"},
    Line{1, 32804, "&Toevoegen", "&Add"},
    Line{1, 32805, "&Verwijderen", "&Delete"},
    Line{1, 32885, "&Wijzigen", "C&hange"},
    kSeparator1,
    Line{1, 32806, "Afwezige waa&rden", "Missing &Values"},
    kSeparator1,
    Line{1, 32895, "&Afdrukken", "&Print"},
};

inline constexpr std::array kSectorMenu{
    Line{0, 0, "&Sector", "&Sector"},
    Line{1, 32926, "&Fondsen", "&Stocks"},
    Line{1, 32928, "&Handmatige indeling", "&Manual Classification"},
    Line{1, 32929, "&Automatische indeling", "&Automatic Classification"},
    Line{1, 32930, "&Parameters", "&Parameters"},
};

using namespace res_ids;

// The parts have 9, 13 and 13 rows, so the bar has 35: View's title falls at index 9 and Help's at
// 22.
inline constexpr auto kMainMenu = joinMenus(kFileMenuNoDocument, kViewMenu, helpMenu(ID_ENGLISH_MAIN, ID_DUTCH_MAIN));

// The three File parts give 7 + 2 + 3 = 12 rows under one title before Stocks starts the next
// menu.
inline constexpr auto kPriceWindowMenu =
    joinMenus(kFileMenuDocumentStart, kPrintSetup, kFileMenuEnd, kStocksMenu, kPricesMenu, kPriceChartMenu,
              kAnalysisMenu, kViewMenu, kWindowMenu, helpMenu(ID_ENGLISH_PRICE, ID_DUTCH_PRICE));

inline constexpr auto kPortfolioWindowMenu =
    joinMenus(kFileMenuDocumentStart, kPrintSetup, kFileMenuEnd, kPortfolioMenu, kPortfolioChartMenu, kViewMenu,
              kWindowMenu, helpMenu(ID_ENGLISH_PORTFOLIO, ID_DUTCH_PORTFOLIO));

// The module window's File menu has no print setup.
inline constexpr auto kModuleWindowMenu = joinMenus(kFileMenuDocumentStart, kFileMenuEnd, kViewMenu, kWindowMenu,
                                                    helpMenu(ID_ENGLISH_MODULE, ID_DUTCH_MODULE));

// Keeps the order of the price and portfolio bars: File, the window's own menus, then View, Window
// and Help.
inline constexpr auto kSectorWindowMenu =
    joinMenus(kFileMenuDocumentStart, kPrintSetup, kFileMenuEnd, kSectorMenu, kViewMenu, kWindowMenu,
              helpMenu(ID_ENGLISH_SECTOR, ID_DUTCH_SECTOR));

}  // namespace program_menus

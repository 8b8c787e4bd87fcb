#pragma once
// The texts of the program as a new user meets it: messages, help, intro, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// The statistics bar: its title and each pane's tool tip (pane n at + n).
inline constexpr unsigned IDS_STATBAR_TITLE = 17000;
inline constexpr unsigned IDS_STATBAR_PANE_TIP = 17001;
// The statistics bar's labels of the changes.
inline constexpr unsigned IDS_STAT_YEAR = 17011;
inline constexpr unsigned IDS_STAT_MONTH = 17012;
inline constexpr unsigned IDS_STAT_WEEK = 17013;
inline constexpr unsigned IDS_STAT_DAY = 17014;
// The titles of the main window's bars.
inline constexpr unsigned IDS_TOOLBAR_TITLE = 17020;
inline constexpr unsigned IDS_DATEBAR_TITLE = 17021;
// The price chart's context menu and the price list without a stock.
inline constexpr unsigned IDS_CHART_SELECT = 17030;
inline constexpr unsigned IDS_CHART_ENTRY = 17031;
inline constexpr unsigned IDS_NO_PRICES = 17032;
inline constexpr unsigned IDS_CHART_PERCENT = 17033;  // the percentage chart's vertical title
// The working-date dialog's caption.
inline constexpr unsigned IDS_WORKING_DATE = 17040;
// Help that is not installed, and the data folder that cannot be entered.
inline constexpr unsigned IDS_HELP_NOT_INSTALLED = 17050;
inline constexpr unsigned IDS_DATA_FOLDER_MISSING = 17051;
inline constexpr unsigned IDS_UNKNOWN_FILE_KIND = 17052;
inline constexpr unsigned IDS_HELP_NO_VIEWER = 17053;
// File > Open: its title and the filters of the four kinds of file.
inline constexpr unsigned IDS_OPEN_FILE = 17060;
inline constexpr unsigned IDS_FILTER_PORTFOLIO = 17061;
inline constexpr unsigned IDS_FILTER_PRICES = 17062;
inline constexpr unsigned IDS_FILTER_MODULE = 17063;
inline constexpr unsigned IDS_FILTER_SECTOR = 17064;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

inline constexpr std::array kNewUserStrings{
    BilingualString{IDS_STATBAR_TITLE, "Statistiek", "Statistics"},
    BilingualString{IDS_STATBAR_PANE_TIP + 0, "Fonds", "Stock"},
    BilingualString{IDS_STATBAR_PANE_TIP + 1, "Hoogste koers vorig jaar", "Highest price last year"},
    BilingualString{IDS_STATBAR_PANE_TIP + 2, "Laagste koers vorig jaar", "Lowest price last year"},
    BilingualString{IDS_STATBAR_PANE_TIP + 3, "Hoogste koers dit jaar", "Highest price this year"},
    BilingualString{IDS_STATBAR_PANE_TIP + 4, "Laagste koers dit jaar", "Lowest price this year"},
    BilingualString{IDS_STATBAR_PANE_TIP + 5, "Huidige koers", "Current price"},
    BilingualString{IDS_STATBAR_PANE_TIP + 6, "% jaarverschil", "% change over a year"},
    BilingualString{IDS_STATBAR_PANE_TIP + 7, "% maandverschil", "% change over a month"},
    BilingualString{IDS_STATBAR_PANE_TIP + 8, "% weekverschil", "% change over a week"},
    BilingualString{IDS_STATBAR_PANE_TIP + 9, "% dagverschil", "% change over a day"},
    BilingualString{IDS_STAT_YEAR, "Jaar:", "Year:"},
    BilingualString{IDS_STAT_MONTH, "Maand:", "Month:"},
    BilingualString{IDS_STAT_WEEK, "Week:", "Week:"},
    BilingualString{IDS_STAT_DAY, "Dag:", "Day:"},
    BilingualString{IDS_TOOLBAR_TITLE, "Werkbalk", "Toolbar"},
    BilingualString{IDS_DATEBAR_TITLE, "Datumbalk", "Date bar"},
    BilingualString{IDS_CHART_SELECT, "&Selecteer", "&Select"},
    BilingualString{IDS_CHART_ENTRY, "&Invoeren", "&Enter"},
    BilingualString{IDS_NO_PRICES, "Geen gegevens", "No data"},
    BilingualString{IDS_CHART_PERCENT, "Verandering (%)", "Change (%)"},
    BilingualString{IDS_WORKING_DATE, "Werkdatum", "Working date"},
    BilingualString{IDS_HELP_NOT_INSTALLED, "De hulpteksten zijn bij deze versie van Quorin niet geïnstalleerd.",
                    "The help texts are not installed with this version of Quorin."},
    BilingualString{IDS_HELP_NO_VIEWER, "Er is geen programma om het helpbestand %1 te tonen.",
                    "There is no program to show the help file %1."},
    BilingualString{IDS_DATA_FOLDER_MISSING, "De gegevensmap %1 kan niet geopend worden.",
                    "The data folder %1 cannot be opened."},
    BilingualString{IDS_UNKNOWN_FILE_KIND,
                    "Onbekend bestandstype\n\nBekende bestandstypen zijn:\n  QRD\n  PFD\n  MDL\n  ASR",
                    "Unknown file type\n\nKnown file types are:\n  QRD\n  PFD\n  MDL\n  ASR"},
    BilingualString{IDS_OPEN_FILE, "Open bestand", "Open file"},
    BilingualString{IDS_FILTER_PORTFOLIO, "Portefeuille (*.pfd)", "Portfolio (*.pfd)"},
    BilingualString{IDS_FILTER_PRICES, "Koers (*.qrd)", "Prices (*.qrd)"},
    BilingualString{IDS_FILTER_MODULE, "Module (*.mdl)", "Module (*.mdl)"},
    BilingualString{IDS_FILTER_SECTOR, "Sector (*.asr)", "Sector (*.asr)"},

    // Status texts and tool tips of the main window's tool buttons ("status text\ntool tip").
    BilingualString{57600, "Maakt een nieuw document\nNieuw", "Creates a new document\nNew"},
    BilingualString{57601, "Opent een bestaand document\nOpenen", "Opens an existing document\nOpen"},
    BilingualString{57603, "Bewaart het actieve document\nBewaren", "Saves the active document\nSave"},
    BilingualString{57664, "Toont programma-informatie en versie\nOver Quorin",
                    "Shows the program's information and version\nAbout Quorin"},
    BilingualString{57669, "Hulp bij een knop of menukeuze\nHulp", "Help on a button or menu item\nHelp"},
    BilingualString{61191, "Zet de werkdatum op de vorige handelsdag\nVorige dag",
                    "Sets the working date to the previous trading day\nPrevious day"},
    BilingualString{61192, "Zet de werkdatum op de volgende handelsdag\nVolgende dag",
                    "Sets the working date to the next trading day\nNext day"},
    BilingualString{61195, "Kiest de werkdatum\nWerkdatum", "Chooses the working date\nWorking date"},
};

}  // namespace program_strings

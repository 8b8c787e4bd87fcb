/*
 * Computes the text ids of the settings by arithmetic instead of naming each one, and lists the
 * texts under those ids. An item number opens a block of one hundred ids, in which fixed offsets
 * give the label, the tip, the options, a title and a list header; the page names have a range of
 * their own above the blocks. The table is filled through the same functions, so whoever knows an
 * item's number can work out the ids of its texts. The wizard stands outside this scheme and
 * builds its ids from the dialog numbers 107, 214 and 215.
 */
#pragma once
// The texts of the settings pages and the configuration wizard, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// The configuration wizard's pages.
inline constexpr unsigned IDD_CONFWIZ_INTRO = 107;
// The texts of this page come in threes, each time in the order data, auto-info, strategies.
// Folder n has label n for its name, label n + 3 for its description and control 1310 + n for the
// request to choose a folder. For auto-info, n is 2, which gives label 2, label 5 and control
// 1312. A fourth folder would break this pattern, since label 4 already describes the first one.
inline constexpr unsigned IDD_CONFWIZ_FOLDERS = 214;
// The table has two labels and the text of control 1330 for this page. Cancel, Back, Next, Finish
// and Help are listed once, under IDD_CONFWIZ_INTRO, so their wording is changed there and not per
// page.
inline constexpr unsigned IDD_CONFWIZ_FINISH = 215;

// The settings component shows what the program declares: per item its
// label, its line of the page tip, its option texts and its named texts
// (chooser title, list header), and the names of the pages.
inline constexpr unsigned kSettingsTextBase = 20'000'000;
// Gives each item a block of 100 ids: item 103 starts at 20'000'000 + 103 * 100 = 20'010'300 and
// item 104 at 20'010'400. The four functions that follow add their offset to this result, so a
// change of base or factor moves them along. Items must stay below 2000, because 2000 * 100 lands
// on 20'200'000, the id of page 0; the highest item in the table is 1103. An item must not be
// negative either: the cast wraps round, and -1 would give 19'999'900, below the whole range.
constexpr unsigned SettingsLabelId(int item) { return kSettingsTextBase + static_cast<unsigned>(item) * 100; }
// The tip comes directly after the label: item 700 has its label at 20'070'000 and its tip at
// 20'070'001. Offsets 2 to 9 are not given out by these functions, which leaves room for other
// kinds of text before the options. Having a label does not imply having a tip. Items 204 and 702,
// for example, have no tip entry in the table, so an id from this function may have no text there.
// The reverse occurs too: item 401 has a tip and no label.
constexpr unsigned SettingsTipId(int item) { return SettingsLabelId(item) + 1; }
// Options count from 0 and begin at offset 10, so there is room for twenty: n = 19 gives offset
// 29, while n = 20 would give 30, the id of the item's title. The longest list in the table is
// that of item 103, whose n runs from 0 to 6 and ends at 20'010'316. Items 302 and 304 have
// options but no label; they hold the units days to years, next to the labels of 301 and 303. A
// new option is best added at the end, since inserting one gives the later texts other numbers.
constexpr unsigned SettingsOptionId(int item, int n) { return SettingsLabelId(item) + 10 + static_cast<unsigned>(n); }
// Offset 30 is the first one after the room for options, so an item can have both a title and a
// full list of twenty. Items 5, 102 and 802 have only this text in the table; for item 5 the id is
// 20'000'530. Items 201, 202 and 705 have a title beside their label, and there the title is the
// longer wording that says what is to be chosen.
constexpr unsigned SettingsTitleId(int item) { return SettingsLabelId(item) + 30; }
// The last offset in use. The table has a header for two items, 615 at 20'061'531 and 706 at
// 20'070'631. Offsets 32 to 99 of each block are free, so another kind of text can be added here
// without moving existing ids.
constexpr unsigned SettingsHeaderId(int item) { return SettingsLabelId(item) + 31; }
// A page has a single id instead of a block, so n is added without a factor: page 0 is 20'200'000
// and page 20 is 20'200'020. Page numbers and item numbers are separate series. The items listed
// under Chart begin at 900, yet the page with that name is number 18, and Margin is page 19 with
// items from 1000 on. A page number can therefore not be derived from an item by dividing by 100.
constexpr unsigned SettingsPageId(int n) { return kSettingsTextBase + 200'000 + static_cast<unsigned>(n); }

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// Equal words can have different option numbers: "Ask" is option 1 of item 600, option 2 of 601
// and option 0 of 602, so a choice cannot be copied from one item to another by number. Items 1101
// and 1102 both start with the comma, but option 1 is the semicolon in the first and the point in
// the second. The && in item 306 stands for one visible ampersand; a single & would mark an access
// key, as it does on the wizard's buttons. Where a text spans several literals, each needs its own
// space before the closing quote.
inline constexpr std::array kSettingsPageStrings{
    // Pages of the settings tree.
    BilingualString{SettingsPageId(0), "Algemeen", "General"},
    BilingualString{SettingsPageId(1), "Portefeuille", "Portfolio"},
    BilingualString{SettingsPageId(2), "Gegevens", "Data"},
    BilingualString{SettingsPageId(3), "Koersen", "Prices"},
    BilingualString{SettingsPageId(4), "Locatie/grootte", "Position/size"},
    BilingualString{SettingsPageId(5), "Hoofdscherm", "Main window"},
    BilingualString{SettingsPageId(6), "Strategie: Overzicht alle fondsen", "Strategy: Overview of all stocks"},
    BilingualString{SettingsPageId(7), "Strategie: Toekomst", "Strategy: Future"},
    BilingualString{SettingsPageId(8), "Strategie: Vandaag", "Strategy: Today"},
    BilingualString{SettingsPageId(9), "Statistiek", "Statistics"},
    BilingualString{SettingsPageId(10), "Module", "Module"},
    BilingualString{SettingsPageId(11), "Constructies", "Constructions"},
    BilingualString{SettingsPageId(12), "Sector", "Sector"},
    BilingualString{SettingsPageId(13), "Import Wizard", "Import Wizard"},
    BilingualString{SettingsPageId(14), "Vragen", "Questions"},
    BilingualString{SettingsPageId(15), "Voorkeurselectie", "Preferred selection"},
    BilingualString{SettingsPageId(16), "Strategie", "Strategy"},
    BilingualString{SettingsPageId(17), "Modules", "Modules"},
    BilingualString{SettingsPageId(18), "Grafiek", "Chart"},
    BilingualString{SettingsPageId(19), "Margin", "Margin"},
    BilingualString{SettingsPageId(20), "Export", "Export"},

    // General.
    BilingualString{SettingsLabelId(1), "Automatisch laden van koersbestand (QRD)", "Load a price file (QRD) at start-up"},
    BilingualString{SettingsTipId(1), "Automatisch laden van koersbestand", "Load a price file at start-up"},
    BilingualString{SettingsLabelId(2), "Selecteer methode", "Choose the method"},
    BilingualString{SettingsOptionId(2, 0), "Laatst gebruikte koersbestand (QRD)", "Last used price file (QRD)"},
    BilingualString{SettingsOptionId(2, 1), "Bepaald door start argument", "Named on the command line"},
    BilingualString{SettingsOptionId(2, 2), "Vast koersbestand (QRD)", "Fixed price file (QRD)"},
    BilingualString{SettingsTitleId(5), "Vast koersbestand", "Fixed price file"},
    BilingualString{SettingsLabelId(6), "Toon dit fonds na starten:", "Show this stock after start-up:"},
    BilingualString{SettingsTipId(6), "Startfonds", "Start stock"},
    BilingualString{SettingsLabelId(7), "Aantal recente bestanden in bestandsmenu:", "Recent files in the File menu:"},
    BilingualString{SettingsTipId(7), "Recente bestanden", "Recent files"},
    BilingualString{SettingsLabelId(8), "Selecteer locatie van de statistiekbalk", "Place of the statistics bar"},
    BilingualString{SettingsOptionId(8, 0), "Boven", "Top"},
    BilingualString{SettingsOptionId(8, 1), "Onder", "Bottom"},
    BilingualString{SettingsOptionId(8, 2), "Toon geen statistiekbalk", "No statistics bar"},
    BilingualString{SettingsTipId(8), "Statistiekbalk", "Statistics bar"},
    BilingualString{SettingsLabelId(9), "Introductiebericht niet tonen", "Do not show the introduction"},
    BilingualString{SettingsTipId(9), "Introductiebericht", "Introduction"},

    // Portfolio.
    BilingualString{SettingsLabelId(101), "Automatisch laden van portefeuille (PFD)", "Load a portfolio (PFD) at start-up"},
    BilingualString{SettingsTipId(101), "Automatisch laden van portefeuille", "Load a portfolio at start-up"},
    BilingualString{SettingsTitleId(102), "Vast portefeuillebestand", "Fixed portfolio file"},
    BilingualString{SettingsLabelId(103), "Initieel grafiektype:", "Initial chart type:"},
    BilingualString{SettingsOptionId(103, 0), "Waarde", "Value"},
    BilingualString{SettingsOptionId(103, 1), "Winst", "Profit"},
    BilingualString{SettingsOptionId(103, 2), "Ratio", "Ratio"},
    BilingualString{SettingsOptionId(103, 3), "Performance", "Performance"},
    BilingualString{SettingsOptionId(103, 4), "Equity", "Equity"},
    BilingualString{SettingsOptionId(103, 5), "Rend/Risc", "Return/Risk"},
    BilingualString{SettingsOptionId(103, 6), "Gelijkmatigheid", "Evenness"},
    BilingualString{SettingsTipId(103), "Initieel grafiektype portefeuille", "Initial portfolio chart type"},
    BilingualString{SettingsLabelId(104), "Toon winst/verlies in historisch overzicht", "Show profit/loss in the history"},
    BilingualString{SettingsTipId(104), "Historisch overzicht", "History"},
    BilingualString{SettingsLabelId(105), "Toon transacties in koersgrafiek", "Show transactions in the price chart"},
    BilingualString{SettingsTipId(105), "Transacties in grafiek", "Transactions in the chart"},
    BilingualString{SettingsLabelId(106), "Dividendcorrectie in resultaatberekening", "Correct results for dividends"},
    BilingualString{SettingsTipId(106), "Dividendcorrectie", "Dividend correction"},

    // Data.
    BilingualString{SettingsLabelId(201), "Gegevens:", "Data:"},
    BilingualString{SettingsTitleId(201), "Standaardlocatie van alle gegevensbestanden", "Default folder of all data files"},
    BilingualString{SettingsTipId(201), "Locatie gegevensbestanden", "Folder of the data files"},
    BilingualString{SettingsLabelId(202), "Autoinfo:", "Autoinfo:"},
    BilingualString{SettingsTitleId(202), "Standaardlocatie van alle gegevensbestanden", "Default folder of all data files"},
    BilingualString{SettingsTipId(202), "Locatie automatische invoer", "Folder of the automatic input"},
    BilingualString{SettingsLabelId(203), "Koersen (QRD --> QRD.backup) automatische backup", "Prices (QRD --> QRD.backup) automatic backup"},
    BilingualString{SettingsTipId(203), "Automatische backup", "Automatic backup"},
    BilingualString{SettingsLabelId(204), "Portefeuille (PFD --> PFD.backup) automatische backup",
                    "Portfolio (PFD --> PFD.backup) automatic backup"},
    BilingualString{SettingsLabelId(205), "Module (MDL --> MDL.backup) automatische backup", "Module (MDL --> MDL.backup) automatic backup"},
    BilingualString{SettingsLabelId(206), "Adres van de koersenserver (https://...):", "Address of the price server (https://...):"},
    BilingualString{SettingsTipId(206), "Koersenserver", "Price server"},

    // Prices.
    BilingualString{SettingsLabelId(301), "Toon laatste", "Show the last"},
    BilingualString{SettingsTipId(301), "Presentatie koersen", "Price display"},
    BilingualString{SettingsOptionId(302, 0), "dagen", "days"},
    BilingualString{SettingsOptionId(302, 1), "weken", "weeks"},
    BilingualString{SettingsOptionId(302, 2), "maanden", "months"},
    BilingualString{SettingsOptionId(302, 3), "jaren", "years"},
    BilingualString{SettingsLabelId(303), "Resolutie:", "Resolution:"},
    BilingualString{SettingsOptionId(304, 0), "dagen", "days"},
    BilingualString{SettingsOptionId(304, 1), "weken", "weeks"},
    BilingualString{SettingsOptionId(304, 2), "maanden", "months"},
    BilingualString{SettingsOptionId(304, 3), "jaren", "years"},
    BilingualString{SettingsLabelId(305), "Kaarsengrafiek (candlestick)", "Candlestick chart"},
    BilingualString{SettingsTipId(305), "Kaarsengrafiek", "Candlestick chart"},
    BilingualString{SettingsLabelId(306), "Gebruik Black && Scholes na (dagen):", "Use Black && Scholes after (days):"},
    BilingualString{SettingsTipId(306), "Optiekoersen", "Option prices"},

    // Positions and sizes.
    BilingualString{SettingsTipId(401), "Locatie en grootte", "Position and size"},
    BilingualString{SettingsLabelId(411), "Tekstpaneel:", "Text pane:"},
    BilingualString{SettingsLabelId(421), "Overzichten naast elkaar", "Views side by side"},
    BilingualString{SettingsLabelId(422), "Huidig paneel:", "Current pane:"},
    BilingualString{SettingsLabelId(423), "Historisch paneel:", "History pane:"},
    BilingualString{SettingsLabelId(424), "Breedte huidig:", "Width of current:"},
    BilingualString{SettingsLabelId(425), "Hoogte huidig:", "Height of current:"},
    BilingualString{SettingsLabelId(471), "Breedte structuur:", "Width of the structure:"},
    BilingualString{SettingsLabelId(472), "Linkerhoogte:", "Left height:"},
    BilingualString{SettingsLabelId(473), "Rechterhoogte:", "Right height:"},
    BilingualString{SettingsLabelId(491), "Linkerbreedte:", "Left width:"},
    BilingualString{SettingsLabelId(492), "Rechterhoogte:", "Right height:"},

    // Import wizard.
    BilingualString{SettingsLabelId(600), "Koersconflict bij huidige datum", "Price conflict on the current date"},
    BilingualString{SettingsOptionId(600, 0), "Overschrijf", "Overwrite"},
    BilingualString{SettingsOptionId(600, 1), "Vraag", "Ask"},
    BilingualString{SettingsTipId(600), "Automatische invoer", "Automatic input"},
    BilingualString{SettingsLabelId(601), "Koersconflict vorige datum (of afwezig)", "Price conflict on the previous date (or missing)"},
    BilingualString{SettingsOptionId(601, 0), "Negeer", "Ignore"},
    BilingualString{SettingsOptionId(601, 1), "Overschrijf", "Overwrite"},
    BilingualString{SettingsOptionId(601, 2), "Vraag", "Ask"},
    BilingualString{SettingsLabelId(602), "Wat is de vorige datum", "Which is the previous date"},
    BilingualString{SettingsOptionId(602, 0), "Vraag", "Ask"},
    BilingualString{SettingsOptionId(602, 1), "Automatisch", "Automatic"},
    BilingualString{SettingsLabelId(610), "Voorkeurselectie bij importeren van meerdere bestanden:",
                    "Preferred selection when importing several files:"},
    BilingualString{SettingsTipId(610), "Bestandskeuzen", "File choices"},
    BilingualString{SettingsLabelId(611), "Teletekst", "Teletext"},
    BilingualString{SettingsLabelId(612), "Werkdatum-bestanden", "Working-date files"},
    BilingualString{SettingsLabelId(613), "Alle bestanden", "All files"},
    BilingualString{SettingsLabelId(614), "Geselecteerde bestanden", "Selected files"},
    BilingualString{SettingsLabelId(615), "Selecteer bestanden", "Choose files"},
    BilingualString{SettingsHeaderId(615), "Selecteer bestandstypen", "Choose file types"},

    // Strategy.
    BilingualString{SettingsLabelId(700), "Evaluatiemethode", "Evaluation method"},
    BilingualString{SettingsOptionId(700, 0), "Performance", "Performance"},
    BilingualString{SettingsOptionId(700, 1), "Rendement/Risico", "Return/Risk"},
    BilingualString{SettingsOptionId(700, 2), "Gelijkmatigheid", "Evenness"},
    BilingualString{SettingsTipId(700), "Strategie", "Strategy"},
    BilingualString{SettingsLabelId(701), "Maximum transactiegrootte:", "Largest transaction:"},
    BilingualString{SettingsLabelId(702), "Standaard beginstorting:", "Default first deposit:"},
    BilingualString{SettingsLabelId(703), "Standaard aantal dagen:", "Default number of days:"},
    BilingualString{SettingsLabelId(704), "Consistentie (dagen):", "Consistency (days):"},
    BilingualString{SettingsLabelId(705), "Locatie *.SY bestanden:", "Folder of the *.SY files:"},
    BilingualString{SettingsTitleId(705), "Selecteer map met *.SY bestanden", "Choose the folder with *.SY files"},
    BilingualString{SettingsLabelId(706), "Referentiefonds RS strategie", "Reference stock of the RS strategy"},
    BilingualString{SettingsHeaderId(706), "Selecteer referentiefonds", "Choose the reference stock"},

    // Modules.
    BilingualString{SettingsLabelId(801), "Automatisch laden van module (MDL)", "Load a module (MDL) at start-up"},
    BilingualString{SettingsTipId(801), "Automatisch laden van module", "Load a module at start-up"},
    BilingualString{SettingsTitleId(802), "Vast modulebestand", "Fixed module file"},
    BilingualString{SettingsLabelId(803), "Koersscherm volgt module selectie", "The price window follows the module's choice"},

    // Chart.
    BilingualString{SettingsLabelId(900), "Font", "Font"},
    BilingualString{SettingsTipId(900), "Grafieklettertype", "Chart font"},
    BilingualString{SettingsLabelId(901), "Horizontale rasterlijnen", "Horizontal grid lines"},
    BilingualString{SettingsTipId(901), "Rasterlijnen", "Grid lines"},
    BilingualString{SettingsLabelId(902), "Verticale rasterlijnen", "Vertical grid lines"},
    BilingualString{SettingsLabelId(903), "Toon coördinaten in hoek", "Show coordinates in the corner"},
    BilingualString{SettingsLabelId(904), "Toon coördinaten in tooltip", "Show coordinates in a tooltip"},
    BilingualString{SettingsLabelId(905), "Achtergrondkleur", "Background colour"},
    BilingualString{SettingsOptionId(905, 0), "Grijs", "Grey"},
    BilingualString{SettingsOptionId(905, 1), "Beige", "Beige"},
    BilingualString{SettingsTipId(905), "Achtergrondkleur", "Background colour"},

    // Margin.
    BilingualString{SettingsLabelId(1000), "Minimum vermogenseis:", "Minimum capital requirement:"},
    BilingualString{SettingsTipId(1000), "Margineisen", "Margin requirements"},
    BilingualString{SettingsLabelId(1001), "Opslagpercentage:", "Surcharge percentage:"},
    BilingualString{SettingsLabelId(1002), "Dekking met long opties toegestaan", "Cover with long options allowed"},
    BilingualString{SettingsLabelId(1003), "Straddle geldt alleen voor de hoogste margin", "A straddle counts only the highest margin"},
    BilingualString{SettingsLabelId(1004), "Marginoverschrijding blokkeert transactie", "Exceeding the margin blocks the transaction"},

    // Export.
    BilingualString{SettingsLabelId(1100), "Karakters", "Characters"},
    BilingualString{SettingsOptionId(1100, 0), "Specificeer karakters", "Specify characters"},
    BilingualString{SettingsOptionId(1100, 1), "Systeem", "System"},
    BilingualString{SettingsTipId(1100), "Export formaat", "Export format"},
    BilingualString{SettingsLabelId(1101), "Scheidingsteken velden:", "Field separator:"},
    BilingualString{SettingsOptionId(1101, 0), ", (komma)", ", (comma)"},
    BilingualString{SettingsOptionId(1101, 1), "; (puntkomma)", "; (semicolon)"},
    BilingualString{SettingsOptionId(1101, 2), "| (verticaal)", "| (vertical bar)"},
    BilingualString{SettingsOptionId(1101, 3), "<tabulatie>", "<tabulatie>"},
    BilingualString{SettingsLabelId(1102), "Decimaalscheider:", "Decimal sign:"},
    BilingualString{SettingsOptionId(1102, 0), ", (komma)", ", (comma)"},
    BilingualString{SettingsOptionId(1102, 1), ". (punt)", ". (point)"},
    BilingualString{SettingsLabelId(1103), "Extensie:", "Extension:"},
    BilingualString{SettingsOptionId(1103, 0), "CSV", "CSV"},
    BilingualString{SettingsOptionId(1103, 1), "TXT", "TXT"},

    // The configuration wizard.
    BilingualString{DialogCaptionId(IDD_CONFWIZ_INTRO), "Configuratie Wizard", "Configuration Wizard"},
    BilingualString{DialogTextId(IDD_CONFWIZ_INTRO, 2), "Annuleren", "Cancel"},
    BilingualString{DialogTextId(IDD_CONFWIZ_INTRO, 12323), "< &Vorige", "< &Back"},
    BilingualString{DialogTextId(IDD_CONFWIZ_INTRO, 12324), "V&olgende >", "&Next >"},
    BilingualString{DialogTextId(IDD_CONFWIZ_INTRO, 12325), "&Voltooien", "&Finish"},
    BilingualString{DialogTextId(IDD_CONFWIZ_INTRO, 57670), "&Help", "&Help"},
    BilingualString{DialogLabelId(IDD_CONFWIZ_INTRO, 1), "Welkom bij de Configuratie Wizard van Quorin.",
                    "Welcome to the Configuration Wizard of Quorin."},
    BilingualString{DialogLabelId(IDD_CONFWIZ_INTRO, 2),
                    "Quorin heeft een groot aantal instellingen, die het gedrag van het programma beïnvloeden. M.b.v. "
                    "deze wizard kunt u eenvoudig de parameters instellen.",
                    "Quorin has a great many settings that govern how the program behaves. With this wizard you can "
                    "easily set the essential ones."},
    BilingualString{DialogLabelId(IDD_CONFWIZ_INTRO, 3),
                    "U kunt deze gegevens ook instellen door vanuit het menu Toon --> Instellingen te kiezen.",
                    "You can also set them by choosing View --> Settings from the menu."},
    BilingualString{DialogLabelId(IDD_CONFWIZ_FOLDERS, 1), "Gegevens:", "Data:"},
    BilingualString{DialogLabelId(IDD_CONFWIZ_FOLDERS, 2), "Auto-info:", "Auto-info:"},
    BilingualString{DialogLabelId(IDD_CONFWIZ_FOLDERS, 3), "Strategieën:", "Strategies:"},
    BilingualString{DialogLabelId(IDD_CONFWIZ_FOLDERS, 4), "Default locatie van alle gegevensbestanden",
                    "Default folder of all data files"},
    BilingualString{DialogLabelId(IDD_CONFWIZ_FOLDERS, 5), "Default locatie van auto-info bestanden",
                    "Default folder of the auto-info files"},
    BilingualString{DialogLabelId(IDD_CONFWIZ_FOLDERS, 6), "Selecteer map met *.SY bestanden",
                    "Choose the folder with *.SY files"},
    BilingualString{DialogTextId(IDD_CONFWIZ_FOLDERS, 1311), "Kies de map van de gegevens", "Choose the data folder"},
    BilingualString{DialogTextId(IDD_CONFWIZ_FOLDERS, 1312), "Kies de map van de auto-info bestanden",
                    "Choose the folder of the auto-info files"},
    BilingualString{DialogTextId(IDD_CONFWIZ_FOLDERS, 1313), "Kies de map van de strategieën",
                    "Choose the folder of the strategies"},
    BilingualString{DialogLabelId(IDD_CONFWIZ_FINISH, 1), "De kern van de instellingen is hiermee gereed.",
                    "The essential settings are now done."},
    BilingualString{DialogLabelId(IDD_CONFWIZ_FINISH, 2),
                    "U kunt de instellingen verder verfijnen door vanuit het menu Toon --> Instellingen te kiezen.",
                    "You can refine the settings further by choosing View --> Settings from the menu."},
    BilingualString{DialogTextId(IDD_CONFWIZ_FINISH, 1330), "Laat instellingen zien.", "Show the settings."},
};

}  // namespace program_strings

/*
 * Holds the program's texts as compile-time data, with Dutch and English in the same entry so that
 * an id is added once for both. programResourceTable passes kStrings through stringsIn and
 * kLanguageTexts through languageTextsIn, which each pick out one language. Strings are found by
 * number and language texts by a key word; the key is the same in both languages, as MaxBelegd is
 * for "Max. belegd" and "Max. invested". For the document/view layer's messages the ids and Dutch
 * texts come from framework_strings, and only the English is written here.
 */
#pragma once
// The program's string table and language texts, Dutch and English side by side.
#include "bilingual.h"
#include "framework_strings.h"
#include "resource_ids.h"

namespace program_strings {

namespace fs = framework_strings;
using namespace res_ids;

// Fields in a document string count by position: in IDR_QUORINTYPE field 0 is "Koers" and field 4
// is ".qrd". An unused field keeps its line break, as fields 2 to 4 of IDR_COMPARETYPE do, or the
// later ones would shift. The extension and file type id are the same in both languages. A
// placeholder such as %1 must stand in both texts, since the calling code does not know the
// language. Give each id one entry: StringsAreFoundByIdInOrderedAndUnorderedTables looks up every
// entry and expects its own text back.
inline constexpr std::array kStrings{
    // Document strings of the templates: window title, document name, File New
    // name, filter, extension, file type id, file type name.
    BilingualString{IDR_PORTFOLIOTYPE,
                    "\nPortefeuille\nPortefeuille\nPortefeuille Files (*.pfd)\n.pfd\nPortefeuille.Document\nPortefeuille Document",
                    "\nPortfolio\nPortfolio\nPortfolio Files (*.pfd)\n.pfd\nPortefeuille.Document\nPortfolio Document"},
    BilingualString{IDR_QUORINTYPE,
                    "Koers\nQuorin\nQuorin\nQuorin Files (*.qrd)\n.qrd\nQuorin.Document\nQuorin Document",
                    "Price\nQuorin\nQuorin\nQuorin Files (*.qrd)\n.qrd\nQuorin.Document\nQuorin Document"},
    BilingualString{IDR_COMPARETYPE, "Vergelijk\nVergelijk\n\n\n\nVergelijk\n", "Compare\nCompare\n\n\n\nCompare\n"},
    BilingualString{IDR_CONSTRUCTIONTYPE, "Constructie\nConstructie\n\n\n\nConstructie\n",
                    "Construction\nConstruction\n\n\n\nConstruction\n"},
    BilingualString{IDR_MODULETYPE,
                    "\nModule\nModule\nModule bestanden (*.mdl)\n.mdl\nModule.Document\nModule Document",
                    "\nModule\nModule\nModule files (*.mdl)\n.mdl\nModule.Document\nModule Document"},
    BilingualString{IDR_SECTORTYPE,
                    "\nSector\nSector\nSector bestanden (*.asr)\n.asr\nSector.Document\nSector Document",
                    "\nSector\nSector\nSector files (*.asr)\n.asr\nSector.Document\nSector Document"},

    // The application's title and the status bar.
    BilingualString{57344, "Quorin", "Quorin"},
    BilingualString{57345, "Gereed", "Ready"},
    BilingualString{ID_SCRIPT_PANE, "Script: Dit is een regel van het script.", "Script: This is a line of the script."},
    BilingualString{59137, "CAP", "CAP"},
    BilingualString{59138, "NUM", "NUM"},
    BilingualString{59139, "SCRL", "SCRL"},

    // Status texts of commands ("status text\ntool tip").
    BilingualString{fs::kRecentFileStatus, fs::kRecentFileStatusText, "Open this document"},
    BilingualString{32926, "Toevoegen en verwijderen van fondsen\nFondsen toevoegen en verwijderen",
                    "Add and remove stocks\nAdd and remove stocks"},
    BilingualString{32928, "Handmatige indeling in sectoren\nHandmatig", "Classify stocks into sectors by hand\nManual"},
    BilingualString{32930, "Wijzig parameters van de sectorindeling\\Parameter sectorindeling",
                    "Change the parameters of the sector classification\nSector parameters"},

    // The document/view layer's own messages.
    BilingualString{fs::kUntitled, fs::kUntitledText, "Untitled"},
    BilingualString{fs::kAskToSave, fs::kAskToSaveText, "Save changes to %1?"},
    BilingualString{fs::kFailedToOpen, fs::kFailedToOpenText, "Cannot open %1.\n\n%2"},
    BilingualString{fs::kFailedToSave, fs::kFailedToSaveText, "Cannot save %1.\n\n%2"},
    BilingualString{fs::kUnknownFileType, fs::kUnknownFileTypeText, "Unknown file type: %1"},
    BilingualString{fs::kFailedToCreate, fs::kFailedToCreateText, "Cannot make a window for %1."},
    BilingualString{fs::kSaveAsTitle, fs::kSaveAsTitleText, "Save As"},
    BilingualString{fs::kOpenTitle, fs::kOpenTitleText, "Open"},
    BilingualString{fs::kNewTitle, fs::kNewTitleText, "New"},
    BilingualString{fs::kAllFilesFilter, fs::kAllFilesFilterText, "All files (*)"},
    BilingualString{fs::kCopyMenuText, fs::kCopyMenuTextText, "&Copy"},
    BilingualString{fs::kPrintMenuText, fs::kPrintMenuTextText, "&Print..."},
    BilingualString{fs::kNotAFile, fs::kNotAFileText, "This is not a regular file but, for example, a folder or a pipe."},
    BilingualString{fs::kWrongFileType, fs::kWrongFileTypeText, "This file is of another kind than this window opens."},

    BilingualString{IDS_CHANGES_PRICE_FILE,
                    "Waarschuwing\n\nDeze aktie wijzigt het koersbestand.\nU wordt aangeraden eerst een backup te maken.\n\nDoorgaan?",
                    "Warning\n\nThis action changes the price file.\nYou are advised to make a backup first.\n\nContinue?"},

    // The dialogs: caption, control texts, labels and messages.
    BilingualString{DialogCaptionId(IDD_SELSTOCK), "Selecteer fonds", "Select stock"},
    BilingualString{DialogTextId(IDD_SELSTOCK, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_SELSTOCK, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_SELSTOCK, 1589), "Alle fondsen", "All stocks"},
    BilingualString{DialogTextId(IDD_SELSTOCK, 1590), "EN", "AND"},
    BilingualString{DialogTextId(IDD_SELSTOCK, 1591), "OF", "OR"},
    BilingualString{DialogTextId(IDD_SELSTOCK, 1592), "NIET", "NOT"},
    BilingualString{DialogLabelId(IDD_SELSTOCK, 1), "Categorieën:", "Categories:"},
    BilingualString{DialogLabelId(IDD_SELSTOCK, 2), "Selecteer eerst een fonds", "Select a stock first"},
    BilingualString{DialogCaptionId(IDD_VMEAN), "Voortschrijdend gemiddelde", "Moving average"},
    BilingualString{DialogTextId(IDD_VMEAN, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_VMEAN, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_VMEAN, 1275), "Eerste gemiddelde", "First average"},
    BilingualString{DialogTextId(IDD_VMEAN, 1276), "Tweede gemiddelde", "Second average"},
    BilingualString{DialogTextId(IDD_VMEAN, 1279), "&Kleur", "&Colour"},
    BilingualString{DialogTextId(IDD_VMEAN, 1280), "K&leur", "C&olour"},
    BilingualString{DialogLabelId(IDD_VMEAN, 1), "Aantal dagen", "Number of days"},
    BilingualString{DialogTextId(IDD_DATEINPUT, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_DATEINPUT, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_DATEINPUT, 1), "&Datum:", "&Date:"},
    BilingualString{DialogLabelId(IDD_DATEINPUT, 2), "Datum niet correct", "The date is not correct"},
    BilingualString{DialogLabelId(IDD_DATEINPUT, 3), "Dit is geen handelsdag", "This is not a trading day"},
    BilingualString{DialogLabelId(IDD_DATEINPUT, 4), "Datum ligt in de toekomst", "The date lies in the future"},
    BilingualString{DialogCaptionId(IDD_SELECTDOC), "Selecteer document", "Select document"},
    BilingualString{DialogTextId(IDD_SELECTDOC, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_SELECTDOC, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_SELECTDOC, 57670), "&Help", "&Help"},
    BilingualString{DialogTextId(IDD_SELSTRING, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_SELSTRING, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_SELSTRING, 57670), "&Help", "&Help"},
    BilingualString{DialogLabelId(IDD_SELSTRING, 1), "Maak eerst een keuze", "Make a choice first"},
    BilingualString{DialogCaptionId(IDD_HELPSHOW), "Quorin", "Quorin"},
    BilingualString{DialogTextId(IDD_HELPSHOW, 1), "OK", "OK"},
    BilingualString{DialogTextId(IDD_HELPSHOW, 1311), "&Help", "&Help"},
    BilingualString{DialogCaptionId(IDD_ERRORS), "Overzicht van foutmeldingen", "Overview of error messages"},
    BilingualString{DialogCaptionId(IDD_INTRO), "Introductie", "Introduction"},
    BilingualString{DialogTextId(IDD_INTRO, 1), "OK", "OK"},
    BilingualString{DialogTextId(IDD_INTRO, 57670), "&Help", "&Help"},
    BilingualString{DialogTextId(IDD_INTRO, 1311), "Update de koersen nu", "Update the prices now"},
    BilingualString{DialogTextId(IDD_INTRO, 1312), "Open het Leerboek SnelStart nu", "Open the QuickStart tutorial now"},
    BilingualString{DialogTextId(IDD_INTRO, 1880), "Dit bericht niet meer tonen", "Do not show this message again"},
    BilingualString{DialogLabelId(IDD_INTRO, 1), "Koersen bijwerken", "Updating prices"},
    BilingualString{DialogLabelId(IDD_INTRO, 2),
                    "Om de koersen automatisch bij te werken kunt u de menukeuze\nKoersen / Update koersen gebruiken.",
                    "To update the prices automatically you can use the menu choice\nPrices / Update prices."},
    BilingualString{DialogLabelId(IDD_INTRO, 3), "In de knoppenbalk is dit het icoon:", "In the toolbar this is the icon:"},
    BilingualString{DialogLabelId(IDD_INTRO, 4), "Aan de slag", "Getting started"},
    BilingualString{DialogLabelId(IDD_INTRO, 5), "Om met Quorin te leren werken zijn er diverse Leerboeken.",
                    "There are several tutorials to learn working with Quorin."},
    BilingualString{DialogLabelId(IDD_INTRO, 6), "Deze kunt u openen via de menukeuze Help / Leerboeken.",
                    "You open them with the menu choice Help / Tutorials."},
    BilingualString{DialogLabelId(IDD_INTRO, 7), "Een goede start voor de basishandelingen met Quorin is het\nLeerboek SnelStart.",
                    "A good start for the basic tasks in Quorin is the\nQuickStart tutorial."},

    // The stock order.
    BilingualString{DialogCaptionId(IDD_TTORDER), "Volgorde fondsen", "Stock order"},
    BilingualString{DialogTextId(IDD_TTORDER, 1), "&Bewaar", "&Save"},
    BilingualString{DialogTextId(IDD_TTORDER, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_TTORDER, 1175), "-->", "-->"},
    BilingualString{DialogTextId(IDD_TTORDER, 1176), "<--", "<--"},
    BilingualString{DialogTextId(IDD_TTORDER, 1311), "Allen\n -->", "All\n -->"},
    BilingualString{DialogTextId(IDD_TTORDER, 1312), "Zet de linkerlijst in alfabetische volgorde",
                    "Put the left list in alphabetical order"},
    BilingualString{DialogLabelId(IDD_TTORDER, 1),
                    "Overzicht van fondsen, die met de Navigatie-knoppen doorlopen kunnen worden.",
                    "The stocks that the navigation buttons step through."},
    BilingualString{DialogLabelId(IDD_TTORDER, 2), "Overzicht van de overige fondsen.", "The other stocks."},
    BilingualString{DialogLabelId(IDD_TTORDER, 3), "Versleep met de linkermuisknop.", "Drag with the left mouse button."},
    BilingualString{DialogLabelId(IDD_TTORDER, 50), "Selecteer eerst een fonds in de linkerlijst",
                    "First select a stock in the left list"},
    BilingualString{DialogLabelId(IDD_TTORDER, 51), "Selecteer eerst een fonds in de rechterlijst",
                    "First select a stock in the right list"},

    // The margin percentages.
    BilingualString{DialogCaptionId(IDD_MARGIN), "Margin percentages", "Margin percentages"},
    BilingualString{DialogTextId(IDD_MARGIN, 1), "&Bewaar", "&Save"},
    BilingualString{DialogTextId(IDD_MARGIN, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_MARGIN, 1), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_MARGIN, 2), "Margin %", "Margin %"},
    BilingualString{DialogLabelId(IDD_MARGIN, 50), "Margin van %1 moet tussen 1 en 100 liggen.",
                    "The margin of %1 must lie between 1 and 100."},
};

// The words that computed texts need (column titles, chart legends).
inline constexpr std::array kLanguageTexts{
    BilingualLanguageText{"Aandelen", "Aandelen", "Shares"},
    BilingualLanguageText{"Afdrukken", "Afdrukken", "Print"},
    BilingualLanguageText{"Afwezig", "Afwezig", "Missing"},
    BilingualLanguageText{"Constructie", "Constructie", "Construction"},
    BilingualLanguageText{"Datum", "Datum", "Date"},
    BilingualLanguageText{"Fondswaarde", "Fondswaarde", "Stock value"},
    BilingualLanguageText{"Geïnvesteerd", "Geïnvesteerd", "Invested"},
    BilingualLanguageText{"Gerealiseerd", "Gerealiseerd", "Realised"},
    BilingualLanguageText{"Koers", "Koers", "Price"},
    BilingualLanguageText{"Liquide", "Liquide", "Cash"},
    BilingualLanguageText{"Margin", "Margin", "Margin"},
    BilingualLanguageText{"MaxBelegd", "Max. belegd", "Max. invested"},
    BilingualLanguageText{"Ongerealiseerd", "Ongerealiseerd", "Unrealised"},
    BilingualLanguageText{"Portefeuille", "Portefeuille", "Portfolio"},
    BilingualLanguageText{"StandaardTarief", "Standaard tarief", "Default tariff"},
    BilingualLanguageText{"Resultaat", "Resultaat", "Result"},
    BilingualLanguageText{"Totaal", "Totaal", "Total"},
    BilingualLanguageText{"Vergelijk", "Vergelijk", "Compare"},
    BilingualLanguageText{"Winst", "Winst", "Profit"},
};

}  // namespace program_strings

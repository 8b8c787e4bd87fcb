#pragma once
// The program's string table and language texts, Dutch and English side by side.
#include "bilingual.h"
#include "framework_strings.h"
#include "resource_ids.h"

namespace program_strings {

namespace fs = framework_strings;
using namespace res_ids;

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

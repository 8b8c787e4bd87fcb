#pragma once
// The program's settings pages. The settings component draws the dialog and
// keeps the values; the program only declares, as one table of data, which
// value each item edits, on which page, with which label, default, options
// and dependencies. The values are the program's configuration vocabulary,
// so each item's default is the one the program reads for a missing value.
#include <cstdint>
#include <functional>
#include <string>

struct ISettings;

inline constexpr const char* kSettingsRoot = "HKCU|Software|Vendrel|Quorin";
inline constexpr int kSettingsDesignFontHeight = 13;

// What the declarations take from the running program.
struct SettingsContext {
    std::string helpFile;
    // Where the file and folder choosers start.
    std::string baseFolder;
    // The window whose placement the placement items' "current position" reads.
    std::intptr_t mainWindow = 0;
    // The program's language text of a key (the words of computed texts).
    std::function<std::string(const char*)> languageText;
    // The dialog's sizes were chosen for an 8-point font of 13 pixels a
    // line; a larger font widens them by its line height over that.
    int fontHeight = kSettingsDesignFontHeight;
};

// Declares root, sizes, help file and every page and item, page by page and
// within a page in id order; the texts come from the current resources.
void DeclareSettingsPages(ISettings& settings, const SettingsContext& context);

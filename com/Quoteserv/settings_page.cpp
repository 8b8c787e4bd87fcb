/*
 * Describes the settings page as a table of items and feeds it, row by row, to the settings
 * component. ShowSettingsPage creates that component, has DeclareSettingsPage fill it, and only
 * then shows the dialog.
 */
#include "settings_page.h"

#include "create_component.h"
#include "interfaces/settings.h"
#include "quote_settings.h"
#include "quote_texts.h"

#include <string>

namespace quoteserv {
namespace {

enum ItemKind { kCheckBox = 1, kFileOrFolder = 3, kEdit = 4 };

struct Item {
    const char* value;
    int kind;
    unsigned label; // 0: the fixed text
    int defaultInt;
};

// The position in this table is the item's id, from 1 to 9, so a row inserted in the middle
// renumbers those after it.
constexpr Item kItems[] = {
    {"Result", kFileOrFolder, IdsResultLabel, 0},
    {"Start", kCheckBox, IdsStartLabel, 0},
    {"AutoDisconnect", kCheckBox, IdsAutoDisconnectLabel, 0},
    {"DateArchive", kCheckBox, IdsDateArchiveLabel, 1},
    {"Verbose", kCheckBox, IdsVerboseLabel, 0},
    {"Stop", kCheckBox, IdsStopLabel, 0},
    {"Timeout", kEdit, 0, 20},
    {"Retry", kEdit, IdsRetryLabel, 20},
    {"Maxretry", kEdit, IdsMaxretryLabel, 20},
};

} // namespace

void DeclareSettingsPage(ISettings* settings)
{
    settings->SetRoot("HKCU|Software|Vendrel|Quotefetch");
    settings->SetSizes(100, 250, 270);
    const std::string page = QuoteText(IdsSettingsPage);
    const std::string tip = QuoteText(IdsSettingsTip);
    const std::string defaultFolder = DefaultResultFolder();
    int id = 1;
    for (const Item& item : kItems) {
        const std::string path = std::string(kSettingsSection) + "|" + item.value;
        // Only the first item carries the tip; the others pass an empty text.
        settings->AddItem(path.c_str(), page.c_str(), item.kind, id, id == 1 ? tip.c_str() : "", 1);
        settings->SetLabel(id, item.label ? QuoteText(item.label).c_str() : "Timeout:");
        // The folder item takes a text as its default, the other kinds a number, so each kind
        // needs its own call.
        if (item.kind == kFileOrFolder) {
            settings->SetItemString(id, "Basedir", defaultFolder.c_str());
            settings->SetItemOption(id, "map", 1);
            settings->SetItemString(id, "Title", QuoteText(IdsResultTitle).c_str());
            settings->SetHelpId(id, 100000);
            settings->SetDefaultText(id, defaultFolder.c_str());
        } else {
            settings->SetDefaultInt(id, item.defaultInt);
        }
        ++id;
    }
    settings->AddDefaultButtonPage(page.c_str());
}

void ShowSettingsPage()
{
    IUnknown* unknown = nullptr;
    ISettings* settings = nullptr;
    if (FAILED(CreateComponent(CLSID_Prefserv, IID_ISettings, &unknown, reinterpret_cast<void**>(&settings))))
        return;
    DeclareSettingsPage(settings);
    settings->ShowDialog();
    // CreateComponent filled in two pointers, and each reference is released separately.
    settings->Release();
    unknown->Release();
}

} // namespace quoteserv

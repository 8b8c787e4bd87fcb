// The English texts of the shared dialogs component, numbered as its built-in
// Dutch ones.
#include "aux_text_ids.h"
#include "resource_table.h"
#include "version_block.h"

#include <iterator>

using namespace auxserv;

// The adjacent literals join into one string with a key, an equals sign and a value on each line,
// each line closed by a newline. A new field follows the same form.
QUORIN_VERSION_BLOCK("FileVersion=1.0.0.0\nInternalName=AuxservEnglish\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

// Each entry pairs a number with its text, and the number is what ties it to the Dutch one, so
// texts may change freely but numbers may not. Entries 122 to 150 are plain numbers without a gap.
// The template helpers separate kinds of text: templateText(DlgAbout, 1) is the OK button,
// templateLabel(DlgAbout, 1) the line "More information:". Keep %1, where a name is filled in. An
// ampersand marks the access key, which should differ within a dialog: DlgAsk uses Y, N, E, O and
// S.
constexpr StringResource kEnglish[] = {
    {IdsVersion, "Version"},
    {122, "Scroll bar background"},
    {123, "Desktop background"},
    {124, "Active window title bar L"},
    {125, "Inactive window title bar L"},
    {126, "Menu background"},
    {127, "Window background"},
    {128, "Window frame"},
    {129, "Menu text"},
    {130, "Window text"},
    {131, "Title bar text"},
    {132, "Active window border"},
    {133, "Inactive window border"},
    {134, "Main window background"},
    {135, "Selected items"},
    {136, "Selected text"},
    {137, "3D background"},
    {138, "3D shadow"},
    {139, "Disabled text"},
    {140, "Button text"},
    {141, "Inactive title bar text"},
    {142, "3D highlight"},
    {143, "3D dark shadow"},
    {144, "3D light colour"},
    {145, "Tooltip text"},
    {146, "Tooltip background"},
    {147, "Hot item"},
    {148, "Active window title bar R"},
    {149, "Inactive window title bar R"},
    {150, "Selected menu item"},
    {IdsCannotWrite, "Cannot write %1"},
    {IdsDateTime, "Current date and time"},
    {IdsMemoryLoad, "Memory load"},
    {IdsTotalPhysical, "Total physical memory"},
    {IdsFreePhysical, "Free physical memory"},
    {IdsTotalVirtual, "Total virtual memory"},
    {IdsFreeVirtual, "Free virtual memory"},
    {IdsUnknown, "Unknown"},
    {IdsResolution, "Resolution"},
    {IdsVersionUnreadable, "Version not readable"},
    {IdsMenuBarColour, "Menu background"},
    {IdsBrowserUnreadable, "(Default) value not readable."},
    {IdsBrowserNotFound, "not found."},
    {IdsFileMissing, "file is missing !!"},
    {IdsServerUnreadable, "cannot read the registry value."},
    {IdsClassNotFound, "GUID not found."},
    {IdsOwnFiles, "Vendrel files"},
    {IdsSystemFiles, "System files"},
    {IdsTextFiles, "Text files (*.txt)"},
    {IdsSaveTitle, "Select a file to save to"},
    {IdsCannotOpen, "Cannot open the file %1."},
    {IdsSaved, "The information has been saved in %1."},
    {IdsNotFound, "%1 not found."},
    {IdsHelpMissing, "The help file %1 was not found."},

    {templateCaption(DlgAbout), "About"},
    {templateText(DlgAbout, 1), "&OK"},
    {templateText(DlgAbout, 216), "&Help"},
    {templateText(DlgAbout, 219), "&Software"},
    {templateText(DlgAbout, 220), "System &information"},
    {templateText(DlgAbout, 222), "&FAQ"},
    {templateLabel(DlgAbout, 1), "More information:"},

    {templateCaption(DlgSysInfo), "System information"},
    {templateText(DlgSysInfo, 224), "&Save..."},
    {templateText(DlgSysInfo, 225), "&Help"},

    {templateCaption(DlgProgress), "Progress"},
    {templateText(DlgProgressPane, 258), "&Stop"},
    {templateLabel(DlgProgressPane, 1), "Elapsed:"},
    {templateLabel(DlgProgressPane, 2), "Remaining:"},

    {templateText(DlgSelectString, 1), "OK"},
    {templateText(DlgSelectString, 2), "Cancel"},
    {templateText(DlgSelectString, 9), "Help"},

    {templateCaption(DlgChooseColor), "Select colour"},
    {templateText(DlgChooseColor, 1), "&OK"},
    {templateText(DlgChooseColor, 2), "&Cancel"},
    {templateText(DlgChooseColor, 281), "Own colour"},
    {templateLabel(DlgChooseColor, 1), "Selected colour:"},
    {templateLabel(DlgChooseColor, 2), "System colours:"},

    {templateText(DlgShowMessages, 284), "Clipboard"},
    {templateText(DlgShowMessages, 285), "Notepad"},

    {templateText(DlgAsk, 287), "&Yes"},
    {templateText(DlgAsk, 288), "&No"},
    {templateText(DlgAsk, 289), "Always y&es"},
    {templateText(DlgAsk, 290), "Always n&o"},
    {templateText(DlgAsk, 291), "&Stop"},
};

// The count comes from the array itself, so a new text needs no change here. The table refers to
// kEnglish without copying it, which works because both are static. The two null pointers with
// count zero mean that it carries nothing but strings.
constexpr ResourceTable kTable{kResourceTableVersion, kEnglish, std::size(kEnglish), nullptr, 0, nullptr, 0};

} // namespace

// C linkage keeps the symbol name plain, so it can be looked up by that name, and default
// visibility exports it even in a build that hides symbols. The other language files define the
// same function, so each needs a library of its own.
extern "C" __attribute__((visibility("default"))) const ResourceTable* QuorinResourceTable()
{
    // The caller gets a pointer to constant static data: it must not free it, nor use it after the
    // library is unloaded.
    return &kTable;
}

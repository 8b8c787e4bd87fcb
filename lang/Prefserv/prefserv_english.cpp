// The English texts of the settings component, numbered as its built-in
// Dutch ones.
#include "pref_text_ids.h"
#include "resource_table.h"

#include <iterator>

using namespace prefserv;

namespace {

// The array is constexpr, so the template helpers compute their numbers at compile time. Their
// second argument has to match the dialog it belongs to: DlgLocsize has texts 4017 to 4022 and,
// counted apart, labels 1 to 7. The word "Default" stands under three dialogs, each with its own
// number, so changing one leaves the others alone. The date in the DlgDateformat label is fixed
// text and does not follow the sample shown.
constexpr StringResource kEnglish[] = {
    {IdsHead1, "Head 1"},
    {IdsHead2, "Head 2"},
    {IdsOne, "One"},
    {IdsTwo, "Two"},
    {IdsThree, "Three"},
    {IdsFour, "Four"},
    {IdsBackColorFixed, "Header background"},
    {IdsForeColorFixed, "Header foreground"},
    {IdsBackColor, "Background 1"},
    {IdsForeColor, "Foreground 1"},
    {IdsAltBackColor, "Background 2"},
    {IdsAltForeColor, "Foreground 2"},
    {IdsBackColorSel, "Selection background"},
    {IdsForeColorSel, "Selection foreground"},
    {IdsGridColor, "Grid line colour"},
    {IdsHelpMissing, "The help file %1 was not found."},
    {IdsCannotSave, "The settings could not be saved in %1."},

    {templateCaption(DlgSettings), "Settings"},
    {templateText(DlgSettings, 1), "&OK"},
    {templateText(DlgSettings, 2), "&Cancel"},
    {templateText(DlgSettings, 4034), "&Apply"},
    {templateText(DlgSettings, 57670), "&Help"},

    {templateText(DlgDefault, 4033), "Default"},

    {templateText(DlgFilename, 4004), "Browse"},

    {templateText(DlgList, 1), "&OK"},
    {templateText(DlgList, 2), "&Cancel"},

    {templateText(DlgFont, 4027), "Select"},
    {templateText(DlgFont, 4028), "Default"},
    {templateLabel(DlgFont, 1), "Current:"},

    {templateText(DlgColor, 4031), "Select"},

    {templateText(DlgGridColor, 4043), "Change colour"},
    {templateText(DlgGridColor, 4044), "Default"},
    {templateText(DlgGridColor, 4045), "Show part"},

    {templateText(DlgDateformat, 4035), "Standard"},
    {templateText(DlgDateformat, 4036), "System"},
    {templateText(DlgDateformat, 4037), "Other"},
    {templateLabel(DlgDateformat, 1), "Date format"},
    {templateLabel(DlgDateformat, 2), "Example for 28 October 2005:"},

    {templateText(DlgLocsize, 4017), "Manual"},
    {templateText(DlgLocsize, 4018), "Minimised"},
    {templateText(DlgLocsize, 4019), "Maximised"},
    {templateText(DlgLocsize, 4020), "System default"},
    {templateText(DlgLocsize, 4021), "Current"},
    {templateText(DlgLocsize, 4022), "Draw"},
    {templateLabel(DlgLocsize, 1), "Left:"},
    {templateLabel(DlgLocsize, 2), "Top:"},
    {templateLabel(DlgLocsize, 3), "Width:"},
    {templateLabel(DlgLocsize, 4), "Height:"},
    {templateLabel(DlgLocsize, 5), "Location and size"},
    {templateLabel(DlgLocsize, 6), "Take the place of the window"},
    {templateLabel(DlgLocsize, 7), "Draw the place with the mouse over the window"},
};

// Holds the address and length of kEnglish; the remaining two pairs are empty because there are
// strings only.
constexpr ResourceTable kTable{kResourceTableVersion, kEnglish, std::size(kEnglish), nullptr, 0, nullptr, 0};

} // namespace

// The unmangled, exported name is the way into this library. Renaming it would break a lookup by
// name without an error from the compiler.
extern "C" __attribute__((visibility("default"))) const ResourceTable* QuorinResourceTable()
{
    // The table is complete at compile time, so this call may come at any moment after loading and
    // from several threads.
    return &kTable;
}

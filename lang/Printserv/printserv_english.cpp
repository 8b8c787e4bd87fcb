// The English texts of the print component, numbered as its built-in Dutch ones.
#include "print_text_ids.h"
#include "resource_table.h"
#include "version_block.h"

#include <iterator>

using namespace printserv;

QUORIN_VERSION_BLOCK("FileVersion=1.0.0.0\nInternalName=PrintservEnglish\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

// Some texts have a form that must survive a change of wording. IdsEvenOddChoices holds three
// choices divided by bars, in the order all, even, odd, and repeats the words of IdsAll, IdsEven
// and IdsOdd. IdsTableColumns has two numbered places, %1 and %2. In DlgAdaptGrid "Ad&just sizes"
// marks the j, because A already belongs to "&Automatic size".
constexpr StringResource kEnglish[] = {
    {IdsHeader, "Header"},
    {IdsFooter, "Footer"},
    {IdsKindText, "Text"},
    {IdsKindGrid, "Table"},
    {IdsKindMatrix, "Tables"},
    {IdsTableColumns, "Table %1 - %2 columns"},
    {IdsSaveChanges, "The settings have changed.\nDo you want to save them?"},
    {IdsColumn, "Column"},
    {IdsSize, "Size"},
    {IdsKindPicture, "Picture"},
    {IdsNoPrinter, "No printer drivers are installed."},
    {IdsProperty, "Property"},
    {IdsValue, "Value"},
    {IdsMarginTop, "Top margin"},
    {IdsMarginLeft, "Left margin"},
    {IdsMarginBottom, "Bottom margin"},
    {IdsMarginRight, "Right margin"},
    {IdsZoomStep, "Zoom step"},
    {IdsFormat, "Format"},
    {IdsOrientation, "Orientation"},
    {IdsPage, "Page"},
    {IdsRange, "Range"},
    {IdsEvenOdd, "Even/Odd"},
    {IdsAll, "All"},
    {IdsFormatUnsupported, "Format %1 is not supported by the current printer"},
    {IdsOrientationUnsupported, "Orientation %1 is not supported by the current printer"},
    {IdsEvenOddChoices, "All|Even|Odd"},
    {IdsEven, "Even"},
    {IdsOdd, "Odd"},
    {IdsPrintFailed, "Printing to %1 failed."},
    {IdsHelpMissing, "The help file %1 was not found."},

    {templateCaption(DlgPrint), "Print"},
    {templateText(DlgPrint, 2003), "&Print"},
    {templateText(DlgPrint, 2004), "&Layout"},
    {templateText(DlgPrint, 2), "&Close"},
    {templateText(DlgPrint, 57670), "&Help"},

    {templateCaption(DlgAdapt), "Adapt print layout"},
    {templateText(DlgAdapt, 2008), "&Print"},
    {templateText(DlgAdapt, 2016), "&Save"},
    {templateText(DlgAdapt, 2022), "&Help"},

    {templateLabel(DlgAdaptText, 1), "Font:"},
    {templateLabel(DlgAdaptText, 2), "Choose a font"},

    {templateLabel(DlgAdaptGrid, 1), "Font:"},
    {templateText(DlgAdaptGrid, 2020), "Hide &columns"},
    {templateText(DlgAdaptGrid, 2024), "&Automatic size"},
    {templateText(DlgAdaptGrid, 2025), "Ad&just sizes"},

    {templateCaption(DlgHideColumns), "Hide columns"},
    {templateText(DlgHideColumns, 1), "&OK"},
    {templateText(DlgHideColumns, 2), "&Cancel"},
    {templateText(DlgHideColumns, 2023), "&Help"},
    {templateLabel(DlgHideColumns, 1), "Select the columns that are not to be printed:"},

    {templateCaption(DlgGridSize), "Adjust sizes"},
    {templateText(DlgGridSize, 1), "&OK"},
    {templateText(DlgGridSize, 2), "&Cancel"},
    {templateText(DlgGridSize, 57670), "&Help"},
    {templateLabel(DlgGridSize, 1), "Total width:"},
};

// The length is taken with std::size, so it cannot drift from the array when texts are added or
// dropped.
constexpr ResourceTable kTable{kResourceTableVersion, kEnglish, std::size(kEnglish), nullptr, 0, nullptr, 0};

} // namespace

// Exported under a plain C name that the other language libraries use too; linking two of them
// into one binary would give a duplicate symbol.
extern "C" __attribute__((visibility("default"))) const ResourceTable* QuorinResourceTable()
{
    // Returns the same address on each call, and nothing is allocated.
    return &kTable;
}

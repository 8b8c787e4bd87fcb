#pragma once
// The numbers of the print component's texts, shared by its built-in Dutch
// resources and its English resource module.
//
// Numbers from 2021 to 2099 are the string table; a dialog's own texts are
// numbered template x 1000 + control id, its unnumbered labels from
// template x 1000 + 900.
#include "component_text_ids.h"

namespace printserv {

enum TextId : int {
    IdsHeader = 2021,
    IdsFooter = 2022,
    IdsKindText = 2023,
    IdsKindGrid = 2024,
    IdsKindMatrix = 2025,
    IdsTableColumns = 2026,
    IdsSaveChanges = 2027,
    IdsColumn = 2028,
    IdsSize = 2029,
    IdsKindPicture = 2030,
    IdsNoPrinter = 2031,
    IdsProperty = 2032,
    IdsValue = 2033,
    IdsMarginTop = 2034,
    IdsMarginLeft = 2035,
    IdsMarginBottom = 2036,
    IdsMarginRight = 2037,
    IdsZoomStep = 2038,
    IdsFormat = 2039,
    IdsOrientation = 2040,
    IdsPage = 2041,
    IdsRange = 2042,
    IdsEvenOdd = 2043,
    IdsAll = 2044,
    IdsFormatUnsupported = 2045,
    IdsOrientationUnsupported = 2046,
    IdsEvenOddChoices = 2047,
    IdsEven = 2048,
    IdsOdd = 2049,
    IdsPrintFailed = 2050,
    IdsHelpMissing = 2051,
};

// Dialog templates.
enum TemplateId : int {
    DlgPrint = 2000,
    DlgAdapt = 2007,
    DlgAdaptText = 2009,
    DlgAdaptGrid = 2016,
    DlgHideColumns = 2018,
    DlgGridSize = 2019,
};

} // namespace printserv

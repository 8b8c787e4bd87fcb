#pragma once
// The numbers of the shared dialogs component's texts, shared by its
// built-in Dutch resources and its English resource module.
//
// Numbers below 1000 are the string table; a dialog's own texts (caption,
// button labels, fixed labels) are numbered template x 1000 + control id, and
// the unnumbered labels of a template count up from template x 1000 + 900.
#include "component_text_ids.h"

namespace auxserv {

enum TextId : int {
    IdsVersion = 117,
    IdsCannotWrite = 153,
    IdsDateTime = 171,
    IdsMemoryLoad = 172,
    IdsTotalPhysical = 173,
    IdsFreePhysical = 174,
    IdsTotalVirtual = 175,
    IdsFreeVirtual = 176,
    IdsUnknown = 177,
    IdsResolution = 178,
    IdsVersionUnreadable = 179,
    IdsMenuBarColour = 218,
    IdsBrowserUnreadable = 219,
    IdsBrowserNotFound = 220,
    IdsFileMissing = 221,
    IdsServerUnreadable = 222,
    IdsClassNotFound = 223,
    IdsOwnFiles = 224,
    IdsSystemFiles = 225,
    IdsTextFiles = 227,
    IdsSaveTitle = 228,
    IdsCannotOpen = 229,
    IdsSaved = 230,
    IdsNotFound = 231,
    IdsHelpMissing = 232,
};

// Dialog templates; their texts are numbered from template x 1000.
enum TemplateId : int {
    DlgAbout = 201,
    DlgSysInfo = 202,
    DlgProgress = 207,
    DlgProgressPane = 208,
    DlgSelectString = 214,
    DlgChooseColor = 215,
    DlgShowMessages = 216,
    DlgAsk = 217,
};

} // namespace auxserv

#pragma once
// The numbers of the settings component's texts, shared by its built-in Dutch
// resources and its English resource module. A dialog's own texts are
// numbered template x 1000 + control id; unnumbered labels count up from
// template x 1000 + 900.
#include "component_text_ids.h"

namespace prefserv {

enum TextId : int {
    IdsHead1 = 4021,
    IdsHead2 = 4022,
    IdsOne = 4023,
    IdsTwo = 4024,
    IdsThree = 4025,
    IdsFour = 4026,
    IdsBackColorFixed = 4027,
    IdsForeColorFixed = 4028,
    IdsBackColor = 4029,
    IdsForeColor = 4030,
    IdsAltBackColor = 4031,
    IdsAltForeColor = 4032,
    IdsBackColorSel = 4033,
    IdsForeColorSel = 4034,
    IdsGridColor = 4035,
    IdsHelpMissing = 4051,
    IdsCannotSave = 4052,
};

enum TemplateId : int {
    DlgSettings = 4000,
    DlgFilename = 4004,
    DlgEdit = 4005,
    DlgRadio = 4006,
    DlgDrop = 4007,
    DlgCheck = 4008,
    DlgLocsize = 4009,
    DlgText = 4011,
    DlgSelList = 4012,
    DlgList = 4013,
    DlgFont = 4014,
    DlgColor = 4015,
    DlgDefault = 4016,
    DlgDateformat = 4017,
    DlgGridColor = 4018,
};

} // namespace prefserv

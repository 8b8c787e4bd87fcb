#pragma once
// Colour choice for the program and the components: through the shared
// dialogs component, or through the desktop's colour dialog.
#include "win_types.h"

#include <memory>

class QColorDialog;

// Starts from *colour (0x00BBGGRR). With useComponent the shared dialogs
// component asks; the result is 1 when *colour is unchanged afterwards (also
// when the component cannot be created) and 0 when it changed. Otherwise the
// colour dialog asks, keeping its 16 custom colours for the whole process:
// 0 with *colour replaced when a colour was chosen (even the same one), 1
// when cancelled.
int PickColor(COLORREF* colour, BOOL useComponent);

// The colour dialog of PickColor, without an owner, showing colour.
std::unique_ptr<QColorDialog> MakeColorDialog(COLORREF colour);

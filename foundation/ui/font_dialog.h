#pragma once
// The font chooser for a font specification.
#include "font_qt.h"

#include <memory>

class QFontDialog;

// The font dialog, without an owner, showing the font of spec.
std::unique_ptr<QFontDialog> MakeFontDialog(const std::string& spec);

// Runs the font dialog from *spec; on OK writes the chosen font back into
// *spec (keeping the fields the dialog does not choose) and returns 0; returns
// 1 and leaves *spec when the user cancels (or spec is null).
int ChooseFontSpec(std::string* spec);

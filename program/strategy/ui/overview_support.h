#pragma once
// What the strategy's overview windows share: the strict whole-number form
// of an edited cell, the placement from the LocSize settings, the grid's
// natural width and the backup before a file is written over.
#include "text_format.h"

#include <cstdint>
#include <optional>
#include <string>

class CvsFlexGrid;
class QString;
class QWidget;

// ParseWholeNumber's value, 0 when text is not such a number.
std::int32_t WholeNumberOrZero(const std::string& text);

// The width of every column together, row header and frame included.
int GridContentWidth(const CvsFlexGrid& grid);
// Sizes every column to its contents and centres the header texts.
void FitGridColumns(CvsFlexGrid& grid);

// Places window as LocSize\<prefix>type says: 0 the stored rectangle in the
// owner's client coordinates (its width capped at maxWidth when that is
// positive), 1 minimised, 2 maximised, else where it is.
void PlaceOverview(QWidget* window, QWidget* owner, const std::string& prefix, int maxWidth);

// Copies path to path + ".backup"; when that fails the user decides with
// question whether to go on. True to go on.
bool BackupOrAsk(const std::string& path, const QString& question);

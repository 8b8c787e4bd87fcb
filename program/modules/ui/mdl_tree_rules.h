#pragma once
// Which module nodes the tree lets the user drag, and where they may drop.
class ZModule;
class ZModuleDoc;

// Sub-modules, stock modules, portfolio containers and portfolio nodes.
bool CanDragModule(const ZModule* node);
// Sub-modules and stock modules go into sub-modules (a sub-module also into
// the root), portfolio containers and nodes into portfolio containers; never
// onto themselves, their own parent or anything below them.
bool CanDropModule(const ZModuleDoc& doc, const ZModule* source, const ZModule* target);

#pragma once
// Walking the sector outline in the property grid: a node's ancestors, the
// nodes below it, and the expanded nodes kept by their name paths across a
// rebuild of the grid.
#include <string>
#include <vector>

class CvsFlexGrid;

namespace asr_outline {

// The nearest node of level above row; for levels 1 to 4 the walk stops at
// row 0, which then means none (0). For level 0 it may end at row 0.
int NodeAbove(const CvsFlexGrid& grid, int row, int level);
// The first node of level named name after row, before the next node of a
// lower level; -1 when there is none.
int NodeBelow(const CvsFlexGrid& grid, int row, int level, const std::string& name);
// The next node after row of level or lower, or the row count.
int NextNodeAtOrAbove(const CvsFlexGrid& grid, int row, int level);

// The "|"-joined name paths of the expanded nodes whose ancestors are all expanded.
std::vector<std::string> ExpandedPaths(const CvsFlexGrid& grid);
// Collapses everything, opens the outline to level 1 and expands the nodes of the paths.
void RestoreExpandedPaths(CvsFlexGrid& grid, const std::vector<std::string>& paths);

}  // namespace asr_outline

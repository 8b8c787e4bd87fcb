/*
 * Finds nodes in the grid's outline by walking its rows, and carries the expanded state over a
 * rebuild. Row numbers don't survive a rebuild, so ExpandedPaths records each node by its names
 * from the root down and RestoreExpandedPaths looks those names up again. Call the first before
 * the rows are replaced and the second after they are filled.
 */
#include "asr_grid_outline.h"

#include "flex_grid.h"
#include "text_format.h"

namespace asr_outline {

namespace {

// Limits applied when restoring: a path of 1000 characters or more, or of more than five names, is
// skipped.
constexpr std::size_t kLongestPath = 1000;
constexpr std::size_t kDeepestPath = 5;

bool IsNodeOf(const CvsFlexGrid& grid, int row, int level)
{
    return grid.IsNode(row) && grid.GetRowLevel(row) == level;
}

}  // namespace

int NodeAbove(const CvsFlexGrid& grid, int row, int level)
{
    // Row 0 isn't tested: the walk returns 0 whether or not that row is the wanted node, so
    // ExpandedPaths checks the result with IsNodeOf.
    for (int r = row - 1; r > 0; --r)
        if (IsNodeOf(grid, r, level))
            return r;
    return 0;
}

int NodeBelow(const CvsFlexGrid& grid, int row, int level, const std::string& name)
{
    for (int r = row + 1; r < grid.GetRows(); ++r) {
        if (!grid.IsNode(r))
            continue;
        // A node of a lower level ends the branch being searched. Plain rows and deeper nodes are
        // passed over.
        if (grid.GetRowLevel(r) < level)
            return -1;
        if (grid.GetRowLevel(r) == level && grid.GetTextMatrix(r, 0) == name)
            return r;
    }
    return -1;
}

int NextNodeAtOrAbove(const CvsFlexGrid& grid, int row, int level)
{
    for (int r = row + 1; r < grid.GetRows(); ++r)
        if (grid.IsNode(r) && grid.GetRowLevel(r) <= level)
            return r;
    return grid.GetRows();
}

std::vector<std::string> ExpandedPaths(const CvsFlexGrid& grid)
{
    std::vector<std::string> paths;
    for (int row = 0; row < grid.GetRows(); ++row) {
        if (!grid.IsNodeExpanded(row))
            continue;
        const int level = grid.GetRowLevel(row);
        std::string path;
        bool complete = true;
        // Builds the path from the root: a node C at level 2 under B under A gives "A|B|C". One
        // collapsed or missing ancestor ends the loop and the path is dropped.
        for (int ancestorLevel = 0; ancestorLevel < level && complete; ++ancestorLevel) {
            const int ancestor = NodeAbove(grid, row, ancestorLevel);
            complete = IsNodeOf(grid, ancestor, ancestorLevel) && grid.IsNodeExpanded(ancestor);
            path += grid.GetTextMatrix(ancestor, 0) + "|";
        }
        path += grid.GetTextMatrix(row, 0);
        if (complete && !path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

void RestoreExpandedPaths(CvsFlexGrid& grid, const std::vector<std::string>& paths)
{
    // Starts from a known state, so nodes that aren't in the paths don't keep an earlier
    // expansion.
    grid.OpenOutlineTo(1);
    for (const std::string& path : paths) {
        if (path.size() >= kLongestPath)
            continue;
        std::vector<std::string> names;
        SplitString(path, &names, '|');
        if (names.empty() || names.size() > kDeepestPath)
            continue;
        // The loop goes on after a match, so each root with this name is handled. Below a root,
        // NodeBelow takes the first node of each name.
        for (int root = 0; root < grid.GetRows(); ++root) {
            if (!IsNodeOf(grid, root, 0) || grid.GetTextMatrix(root, 0) != names[0])
                continue;
            int node = root;
            // Goes down one name per level. A name that has gone gives -1, which stops the walk
            // and leaves that path unrestored.
            for (std::size_t level = 1; level < names.size() && node >= 0; ++level)
                node = NodeBelow(grid, node, static_cast<int>(level), names[level]);
            if (node >= 0)
                grid.SetNodeExpanded(node, true);
        }
    }
}

}  // namespace asr_outline

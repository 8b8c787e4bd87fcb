#pragma once
// Printing grids through the print component: the grids one after another
// under the window's header, today's date as the footer.
#include <string>
#include <vector>

class CvsFlexGrid;

// document names the stored print layout; header is the page header. Tells
// the user when the print component cannot be made or printing fails.
void PrintGrids(const std::string& document, const std::string& header, const std::vector<CvsFlexGrid*>& grids);

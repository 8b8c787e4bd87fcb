#pragma once
// Printing grids through the print component: the grids one below the other
// under the window's header, with today's date in the footer.
#include <string>
#include <vector>

class CvsFlexGrid;

// document names the stored print layout; header is the page header
// ("left|centre|right"). The component is created without a language, as the
// grid windows always did; the user hears of a component that cannot be
// created and of a print call that fails. The grids must stay alive and
// unchanged until this returns.
void PrintGrids(const std::vector<CvsFlexGrid*>& grids, const std::string& document, const std::string& header);

#pragma once
// The portfolio window's way out of the program: the export of its grids,
// totals and chart into a folder the user picks, and the print of the
// summary, both grids and the chart through the print component.
class CPfDoc;

// Both read the document's first three views (current, history, chart) and
// do nothing without them.
void ExportPortfolio(CPfDoc& doc);
void PrintPortfolio(CPfDoc& doc);

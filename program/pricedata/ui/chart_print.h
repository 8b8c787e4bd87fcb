#pragma once
// Printing a chart through the print component: the chart is saved as a
// bitmap into a private temporary file, printed as a picture between the
// window's header and today's date, and the file is removed again.
#include <string>

struct IChartservChart;

// document names the stored print layout; header is the page header. Tells
// the user when the chart cannot be saved or printing fails.
void PrintChart(IChartservChart* chart, const std::string& document, const std::string& header);

#pragma once
// Printing a chart through the print component: the chart is saved as a
// bitmap into a private temporary file, printed as a picture between the
// window's header and today's date, and the file is removed again.
#include <QTemporaryFile>

#include <string>

struct IChartservChart;
class QWidget;

// A chart saved as a bitmap into a private temporary file: created
// exclusively with mode 0600 in the user's runtime folder (else the
// temporary folder), and removed with this object on every path.
class ZChartPrintBitmap {
public:
    // False when the file cannot be made or the chart cannot save itself;
    // stacked puts all panes into one picture.
    bool Save(IChartservChart* chart, bool stacked);
    std::string Path() const { return m_file.fileName().toStdString(); }

private:
    QTemporaryFile m_file;
};

// document names the stored print layout; header is the page header; the
// print dialog opens over owner. Tells the user when the chart cannot be
// saved or printing fails.
void PrintChart(QWidget* owner, IChartservChart* chart, const std::string& document, const std::string& header);

#pragma once
// The chart of an analysis dialog: a chart over time with the user's chart
// settings, date and value axis titles, and "Afdrukken" in its context menu.
// A dialog is no command target, so the print command comes back through a
// callback, posted after the context menu has closed.
#include "graph_wnd.h"

#include <functional>
#include <memory>
#include <string>

class ZStudyChart : public ZGraphMain {
public:
    static constexpr int kPrintCommand = 2049;

    // Null when the chart component cannot be created (the user has been told).
    static std::unique_ptr<ZStudyChart> Create(QWidget* parent, const std::string& dateTitle,
                                               const std::string& valueTitle, const std::string& printText,
                                               std::function<void()> onPrint);

    void OnChartCommand(int id) override;

private:
    std::function<void()> m_onPrint;
};

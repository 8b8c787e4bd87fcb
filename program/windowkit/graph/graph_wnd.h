#pragma once
// ZGraphWnd: the program's side of one chart. A view or dialog owns one; it
// creates a chart component object, puts the chart's window into the owner,
// answers the chart's label questions through IGraphSink and hands the
// commands of the chart's context menu to the owner's command routing.
// The host draws nothing: the owner fills the chart through Chart().
#include "chartserv_interfaces.h"
#include "com_advise.h"
#include "com_ptr.h"

#include <QPointer>

#include <memory>
#include <string>

struct ChartLook;
class QWidget;

class ZGraphWnd {
public:
    // The id every window of the program creates its chart with.
    static constexpr int kChartId = 4700;

    ZGraphWnd();
    virtual ~ZGraphWnd();
    ZGraphWnd(const ZGraphWnd&) = delete;
    ZGraphWnd& operator=(const ZGraphWnd&) = delete;

    // Creates the chart object and its window as a child of parent. A failure
    // has been shown to the user and leaves the host without a chart.
    HRESULT Create(QWidget* parent, int id, int language, int paneCount);

    // Null before a successful Create.
    IChartservChart* Chart() const { return m_chart.get(); }
    QWidget* ChartWindow() const { return m_chartWindow; }
    // Hands the chart the program's current language (after a switch).
    void FollowLanguage();
    // The program's current language as a component hears it (2 Dutch, 3 English).
    static int CurrentLanguage();

    // The label of an axis value (axis 1 vertical, any other horizontal).
    virtual std::string FormatLabel(int pane, int axis, double value);
    // A command of the chart's context menu: posted to the chart window's
    // parent, which routes it like a menu command.
    virtual void OnChartCommand(int id);

private:
    class ZImpIGraphSink;

    ZComPtr<ZImpIGraphSink> m_sink;
    ZComPtr<IUnknown> m_chartObject;
    ZComPtr<IChartservChart> m_chart;
    // Goes before the chart: the chart lets go of the sink.
    ZAdvise m_advise;
    QPointer<QWidget> m_chartWindow;
};

// Charts over time: the horizontal axis holds day numbers, labelled as dates.
class ZGraphMain : public ZGraphWnd {
public:
    std::string FormatLabel(int pane, int axis, double value) override;

    int dateAxis = 1;
};

// Charts of plain counts.
class ZGraphCount : public ZGraphWnd {
public:
    std::string FormatLabel(int pane, int axis, double value) override;
};

// A view's chart over time: its window fills the view and it has the user's
// chart settings. Null when the chart component could not be created.
std::unique_ptr<ZGraphMain> CreateViewChart(QWidget* view);
// Gives the chart the user's chart settings.
void ApplyChartSettings(IChartservChart* chart);
// Gives the chart the chart settings in look, as read by ChartLook::Read.
void ApplyChartLook(IChartservChart* chart, const ChartLook& look);

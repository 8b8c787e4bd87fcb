#include "study_chart.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

std::unique_ptr<ZStudyChart> ZStudyChart::Create(QWidget* parent, const std::string& dateTitle,
                                                 const std::string& valueTitle, const std::string& printText,
                                                 std::function<void()> onPrint)
{
    auto host = std::make_unique<ZStudyChart>();
    if (FAILED(host->ZGraphWnd::Create(parent, kChartId, CurrentLanguage(), 1)))
        return nullptr;
    host->m_onPrint = std::move(onPrint);
    IChartservChart* chart = host->Chart();
    ApplyChartSettings(chart);
    chart->SetAxisTitle(0, dateTitle.c_str(), 0);
    chart->SetAxisTitle(1, valueTitle.c_str(), 0);
    chart->InsertMenuItem(0, kPrintCommand, printText.c_str());
    return host;
}

void ZStudyChart::OnChartCommand(int id)
{
    QWidget* window = ChartWindow();
    if (id != kPrintCommand || !window || !m_onPrint)
        return;
    // The host may go with its dialog before the posted call runs: the
    // chart window is its child, so it goes first and cancels the call.
    QTimer::singleShot(0, window, [print = m_onPrint] { print(); });
}

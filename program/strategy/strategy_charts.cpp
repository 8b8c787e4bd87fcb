// The signal chart (closes with a mark on each signal day) and the
// consistency chart (the measure for every end date of the period).
#include "strategy.h"

#include "chartserv_interfaces.h"
#include "message_text.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "strategy_host.h"

namespace {

// Red sits in the lowest byte and blue in the third: rgb(255, 0, 0) is 0x0000ff and rgb(255, 255,
// 0) is 0x00ffff.
constexpr COLORREF rgb(unsigned red, unsigned green, unsigned blue)
{
    return red | green << 8 | blue << 16;
}

// Bright green and red mark opening or buying, the dark shades closing or selling, and yellow
// closing everything. A code not listed here is drawn black.
COLORREF signalColour(std::int32_t code)
{
    switch (code) {
    case ZSIGNAL_STOP_SHORT: return rgb(0, 128, 0);
    case ZSIGNAL_GO_LONG:
    case ZSIGNAL_BUY_STOCK: return rgb(0, 255, 0);
    case ZSIGNAL_GO_SHORT: return rgb(255, 0, 0);
    case ZSIGNAL_STOP_ALL: return rgb(255, 255, 0);
    case ZSIGNAL_STOP_LONG:
    case ZSIGNAL_SELL_STOCK: return rgb(128, 0, 0);
    default: return rgb(0, 0, 0);
    }
}

void prepare(IChartservChart* chart)
{
    chart->SetPaneCount(1);
    chart->Clear();
    chart->SetAxisTitle(0, MessageText(res_ids::IDS_WORD_DATE).c_str(), 0);
    chart->SetAxisTitle(1, MessageText(res_ids::IDS_WORD_VALUE).c_str(), 0);
}

} // namespace

void ZStrategy::DrawSignalChart(IChartservChart* chart)
{
    if (!m_stock)
        return;
    prepare(chart);
    for (unsigned day = m_start.GetDayNumber(); day <= m_end.GetDayNumber(); ++day) {
        // Prices are in cents; a negative value means there is no price for the day, which then
        // gets neither a point nor a mark.
        const std::int32_t close = m_stock->prices->GetValue(day);
        if (close < 0)
            continue;
        chart->AddBasePoint(day, close / 100.0);
        const ZDate date = *ZCalendar::GetDate(int(day));
        const std::int32_t code = GetSignal(date);
        if (code == ZSIGNAL_NOTHING)
            continue;
        // The date serves as series name, so each signal day has its own series and can have its
        // own colour. Its two points lie 2% below and above the close: 1050 cents gives 10.29 and
        // 10.71.
        const std::string series = date.Format();
        chart->AddPoint(series.c_str(), day, close * 0.98 / 100.0, 0);
        chart->AddPoint(series.c_str(), day, close * 1.02 / 100.0, 0);
        chart->SetSeriesColor(series.c_str(), signalColour(code), 0);
    }
}

void ZStrategy::DrawConsistencyChart(IChartservChart* chart)
{
    if (!m_stock)
        return;
    chart->Clear();
    chart->SetAxisTitle(0, MessageText(res_ids::IDS_WORD_DATE).c_str(), 0);
    chart->SetAxisTitle(1, MessageText(res_ids::IDS_WORD_VALUE).c_str(), 0);
    m_evaluation.deposit = 0;  // the first run asks for it

    // Copies, because SetStock in the loop moves the strategy's end date.
    const ZDate start = m_start;
    const ZDate end = m_end;
    // Both ends count: 20 to 30 March makes 11 runs.
    const std::size_t total = std::size_t(end.GetDayNumber() - start.GetDayNumber()) + 1;
    ZStrategyHost& host = GetStrategyHost();
    {
        ZProgressLevel progress(host, MessageText(res_ids::IDS_EN_CONSISTENCY_PROGRESS));
        std::size_t step = 0;
        for (ZDate e = start; !(end < e); ++step) {
            // The first run reports no progress, so 11 dates give 10 steps. A stop request takes
            // effect before the date at hand is evaluated.
            if (step > 0 && progress.Step(step, total))
                break;
            SetStock(m_stock, e);
            RunBacktest(1);
            // A run without a deposit or portfolio leaves a gap in the chart.
            if (m_evaluation.deposit != 0 && Portfolio())
                chart->AddBasePoint(e.GetDayNumber(), GetMeasure());
            if (e.NextDay() != 0)
                break;
        }
    }
    // Also reached after a stop, so the strategy gets its own end date back either way.
    SetStock(m_stock, end);
}

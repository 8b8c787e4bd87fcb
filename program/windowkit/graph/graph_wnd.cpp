/*
 * Hosts a chart component and answers its callbacks. The chart holds a reference-counted sink,
 * which passes label questions and menu commands on to the host; the virtual FormatLabel lets each
 * kind of chart word its own axis. Because the chart may keep the sink longer than the host lives,
 * the host cuts the link in its destructor. The free functions at the end build a view's chart and
 * give it the user's settings.
 */
#include "graph_wnd.h"

#include "chart_look.h"
#include "com_application.h"
#include "create_component.h"
#include "date.h"
#include "view.h"

#include <QDate>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>

namespace {

constexpr int kVerticalAxis = 1;

std::string Printf(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Axis values are doubles; a label rounds to the nearest whole unit.
int RoundedDown(double value)
{
    // The cast cuts toward zero after the half is added: 3.4 gives 3, 2.5 gives 3 and -0.4 gives
    // 0.
    return static_cast<int>(value + 0.5);
}

}  // namespace

class ZGraphWnd::ZImpIGraphSink final : public IGraphSink {
public:
    explicit ZImpIGraphSink(ZGraphWnd* owner) : m_owner(owner) {}

    // The host goes before the chart that holds the sink: no more calls to it.
    void Detach() { m_owner = nullptr; }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // COM rules: the pointer handed out carries its own reference, and a refused interface
        // leaves a null pointer behind.
        if (iid == IID_IUnknown || iid == IID_IGraphSink) {
            *object = static_cast<IGraphSink*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }

    HRESULT FormatLabel(int pane, int axis, double value, std::string* text) override
    {
        // With the host gone the text stays as the chart passed it, and the call still succeeds.
        if (m_owner && text)
            *text = m_owner->FormatLabel(pane, axis, value);
        return S_OK;
    }
    HRESULT OnCommand(int id) override
    {
        if (m_owner)
            m_owner->OnChartCommand(id);
        return S_OK;
    }

private:
    ~ZImpIGraphSink() = default;

    // The count starts at 1 for the creator; Adopt in the ZGraphWnd constructor takes over that
    // reference without adding one.
    std::atomic<ULONG> m_refs = 1;
    ZGraphWnd* m_owner;
};

ZGraphWnd::ZGraphWnd() : m_sink(ZComPtr<ZImpIGraphSink>::Adopt(new ZImpIGraphSink(this))) {}

ZGraphWnd::~ZGraphWnd()
{
    m_sink->Detach();
}

HRESULT ZGraphWnd::Create(QWidget* parent, int id, int language, int paneCount)
{
    ZComPtr<IUnknown> object;
    ZComPtr<IChartservChart> chart;
    HRESULT result = CreateComponent(CLSID_Chartserv, IID_IChartservChart, object.put(), chart.putVoid());
    if (FAILED(result))
        return result;
    // Everything stays in locals until the window exists, so a failure leaves the members as they
    // were. The sink is connected before the chart's own Create, so callbacks during creation can
    // already reach the host.
    ZAdvise advise;
    advise.Advise(object.get(), IID_IGraphSink, m_sink.get());

    QWidget* window = nullptr;
    result = chart->Create(parent, static_cast<UINT>(id), language, paneCount, nullptr, &window);
    if (FAILED(result))
        return result;
    m_chartObject = std::move(object);
    m_chart = std::move(chart);
    m_advise = std::move(advise);
    m_chartWindow = window;
    return result;
}

int ZGraphWnd::CurrentLanguage()
{
    const ZComApplication* app = ZComApplication::Current();
    // Without an application object, or with any language other than English, the answer is Dutch.
    return app && app->ComponentLanguage() == kLanguageEnglish ? kLanguageEnglish : kLanguageDutch;
}

void ZGraphWnd::FollowLanguage()
{
    ZComPtr<ILanguage> language;
    // Does nothing before a successful Create, or for a chart that does not offer ILanguage.
    if (m_chartObject && SUCCEEDED(m_chartObject->QueryInterface(IID_ILanguage, language.putVoid())))
        language->SetLanguage(CurrentLanguage());
}

std::string ZGraphWnd::FormatLabel(int, int axis, double value)
{
    if (axis == kVerticalAxis)
        return Printf("%5.1f", value);
    // A date of the framework's date-time type: days since 30 December 1899.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(value));
    if (!date.isValid())
        return " ";
    // "%d%b" of the C runtime: two-digit day, the C locale's month abbreviation.
    return QStringLiteral("%1%2")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLocale::c().monthName(date.month(), QLocale::ShortFormat))
        .toStdString();
}

void ZGraphWnd::OnChartCommand(int id)
{
    QWidget* owner = m_chartWindow ? m_chartWindow->parentWidget() : nullptr;
    if (!owner)
        return;
    // Posted, as a menu command would be: the chart's menu has closed by then.
    QTimer::singleShot(0, owner, [owner, id] {
        if (auto* view = dynamic_cast<CView*>(owner))
            view->ExecuteCommand(static_cast<unsigned>(id));
        else if (auto* target = dynamic_cast<CCmdTarget*>(owner))
            RouteCommand(*target, static_cast<unsigned>(id));
    });
}

std::string ZGraphMain::FormatLabel(int, int axis, double value)
{
    if (axis == kVerticalAxis || !dateAxis)
        return Printf("%1.2f", value);
    const int day = RoundedDown(value);
    // GetDate's result is dereferenced below, so the index must lie from 0 to DayCount() - 1. The
    // chart may ask for axis values beyond either end.
    if (day < 0 || day >= ZCalendar::DayCount())
        return " ";  // outside the calendar: no label
    return ZCalendar::GetDate(day)->Format();
}

std::string ZGraphCount::FormatLabel(int, int axis, double value)
{
    if (axis == kVerticalAxis)
        return Printf("%1.2f", value);
    return std::to_string(RoundedDown(value));
}

std::unique_ptr<ZGraphMain> CreateViewChart(QWidget* view)
{
    auto chart = std::make_unique<ZGraphMain>();
    // On failure the half-made host is destroyed on return and the caller gets null.
    if (FAILED(chart->Create(view, ZGraphWnd::kChartId, ZGraphWnd::CurrentLanguage(), 1)))
        return nullptr;
    chart->ChartWindow()->setGeometry(view->rect());
    ApplyChartSettings(chart->Chart());
    return chart;
}

void ApplyChartSettings(IChartservChart* chart)
{
    ApplyChartLook(chart, ChartLook::Read());
}

void ApplyChartLook(IChartservChart* chart, const ChartLook& look)
{
    // An empty name leaves the font the chart already has.
    if (!look.font.empty())
        chart->SetFont(look.font);
    chart->SetOptions(look.horizontalGrid, look.verticalGrid, look.showMouse, look.showTooltip);
    chart->SetBackColor(static_cast<COLORREF>(look.backColour), -1);
}

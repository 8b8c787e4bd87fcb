// The chart component server: class CoGraph ("Vendrel.Chartserv") with its
// interfaces IChartservChart and IComSpeedbar and the IGraphSink connection
// point, around the chart and speed bar of the core library.
#include "chartserv_interfaces.h"

#include "boundary_guard.h"
#include "com_application.h"
#include "com_server.h"
#include "connection_connectable.h"
#include "graph_chart.h"
#include "speedbar.h"

#include <string>

// InsertMenuItem hands the host's menu flags to the library unconverted, so both sets must have
// equal values; a difference stops the build here.
static_assert(MF_POPUP == zmenu::kPopup && MF_SEPARATOR == zmenu::kSeparator && MF_CHECKED == zmenu::kChecked
              && MF_GRAYED == zmenu::kGrayed && MF_DISABLED == zmenu::kDisabled);

namespace {

// Turns the yes or no of the library into a COM result. The reason for a refusal, such as a pane
// number out of range, is not passed on.
HRESULT result(bool done)
{
    return done ? S_OK : E_FAIL;
}

} // namespace

// One COM object around a chart and a speed bar. Calls come in through the two face members, which
// forward to them; label requests and menu commands go back out through the ZGraphEvents overrides
// to the connected sinks. Both faces are built on the controlling unknown, so they share one
// identity and one lifetime, also when the object is part of an outer one.
class CoGraph final : public ZConnectable, private ZGraphEvents {
public:
    CoGraph(IUnknown* outer, ZComModule* module)
        : ZConnectable(outer, module),
          m_chart(this),
          m_chartFace(ControllingUnknown(), m_chart),
          m_speedbarFace(ControllingUnknown(), m_speedbar)
    {
        // The menu speaks the library's language, which the host may switch while the chart lives.
        m_chart.SetLanguageSource([] {
            // Looked up at each call and not stored, so a change of language is seen. Without an
            // application object the menu is Dutch.
            const ZComponentApp* app = ZComponentApp::Current();
            return app ? app->GetLanguage() : kLanguageDutch;
        });
    }

    // Adding the connection point can fail, and a constructor has no result to report that with.
    HRESULT Init() override { return AddConnectionPoint(IID_IGraphSink); }

private:
    // Private, so the object cannot be put on the stack or deleted from outside; its life is
    // governed by its reference count.
    ~CoGraph() override = default;

    // Returns the face for the two interfaces of this class and leaves other identifiers to the
    // base class, which also answers for the connection points.
    IUnknown* FindInterface(REFIID iid) override
    {
        if (iid == IID_IChartservChart)
            return &m_chartFace;
        if (iid == IID_IComSpeedbar)
            return &m_speedbarFace;
        return ZConnectable::FindInterface(iid);
    }

    // The first non-empty text of the sinks, asked in turn.
    std::string FireFormatLabel(int pane, int axis, double value) override
    {
        std::string text;
        ForEachSink<IGraphSink>(IID_IGraphSink, [&](IGraphSink* sink) {
            sink->FormatLabel(pane, axis, value, &text);
            // True ends the walk. With sinks answering "", "v" and "late", the second one settles
            // it and the third is not asked. The HRESULT of a sink is ignored; the text alone
            // decides.
            return !text.empty();
        });
        return text;
    }
    void FireCommand(int id) override
    {
        ForEachSink<IGraphSink>(IID_IGraphSink, [&](IGraphSink* sink) {
            sink->OnCommand(id);
            // False keeps the walk going, so a command reaches all sinks, unlike a label request.
            return false;
        });
    }

    // Forwards the chart interface to the chart. Each method runs its body inside GuardedCall
    // under its own name, and a new method should do the same. Bodies that can refuse an argument
    // go through result(); the others answer S_OK.
    class ZImpIGraphChart : public ZImpInterface<IChartservChart> {
    public:
        ZImpIGraphChart(IUnknown* controlling, ZGraphChart& chart)
            : ZImpInterface<IChartservChart>(controlling), m_chart(chart)
        {
        }

        HRESULT Create(QWidget* parent, UINT id, int language, int paneCount, const char* fontSpec,
                       QWidget** window) override
        {
            return GuardedCall("IChartservChart::Create", [&]() -> HRESULT {
                return result(m_chart.Create(parent, id, language, paneCount, fontSpec, window));
            });
        }
        HRESULT AddPoint(const char* series, double x, double y, int pane) override
        {
            // Gives E_FAIL for a pane that does not exist, which includes any pane before Create.
            return GuardedCall("IChartservChart::AddPoint", [&]() -> HRESULT {
                return result(m_chart.AddPoint(series, x, y, pane));
            });
        }
        // Takes no pane number, so there is nothing to refuse.
        HRESULT AddBasePoint(double x, double y) override
        {
            return GuardedCall("IChartservChart::AddBasePoint", [&]() -> HRESULT {
                m_chart.AddBasePoint(x, y);
                return S_OK;
            });
        }
        HRESULT AddBar(double x1, double y1, double x2, double y2, COLORREF colour, int pane) override
        {
            return GuardedCall("IChartservChart::AddBar", [&]() -> HRESULT {
                return result(m_chart.AddBar(x1, y1, x2, y2, colour, pane));
            });
        }
        HRESULT Clear() override
        {
            return GuardedCall("IChartservChart::Clear", [&]() -> HRESULT {
                m_chart.Clear();
                return S_OK;
            });
        }
        HRESULT SetOptions(BOOL horizontalGrid, BOOL verticalGrid, BOOL showMouse, BOOL showTooltip) override
        {
            return GuardedCall("IChartservChart::SetOptions", [&]() -> HRESULT {
                m_chart.SetOptions(horizontalGrid, verticalGrid, showMouse, showTooltip);
                return S_OK;
            });
        }
        HRESULT SetFont(const std::string& fontSpec) override
        {
            return GuardedCall("IChartservChart::SetFont", [&]() -> HRESULT {
                m_chart.SetFont(fontSpec);
                return S_OK;
            });
        }
        HRESULT SetAxisTitle(int axis, const char* title, int pane) override
        {
            return GuardedCall("IChartservChart::SetAxisTitle", [&]() -> HRESULT {
                return result(m_chart.SetAxisTitle(axis, title, pane));
            });
        }
        HRESULT SetAxisDates(int axis, BOOL isDate) override
        {
            return GuardedCall("IChartservChart::SetAxisDates", [&]() -> HRESULT {
                m_chart.SetAxisDates(axis, isDate);
                return S_OK;
            });
        }
        HRESULT SetAxisColors(int axis, COLORREF fill, COLORREF text) override
        {
            return GuardedCall("IChartservChart::SetAxisColors", [&]() -> HRESULT {
                m_chart.SetAxisColors(axis, fill, text);
                return S_OK;
            });
        }
        HRESULT SetSeriesColor(const char* series, COLORREF colour, int pane) override
        {
            return GuardedCall("IChartservChart::SetSeriesColor", [&]() -> HRESULT {
                return result(m_chart.SetSeriesColor(series, colour, pane));
            });
        }
        // The flags are the platform's MF_ values, handed on as they are; the static_assert above
        // keeps that valid.
        HRESULT InsertMenuItem(UINT flags, std::uintptr_t id, const char* text) override
        {
            return GuardedCall("IChartservChart::InsertMenuItem", [&]() -> HRESULT {
                m_chart.InsertMenuItem(flags, id, text);
                return S_OK;
            });
        }
        // Answers S_OK whatever the item is, so a host cannot tell from the result whether one was
        // removed.
        HRESULT RemoveMenuItem(int item) override
        {
            return GuardedCall("IChartservChart::RemoveMenuItem", [&]() -> HRESULT {
                m_chart.RemoveMenuItem(item);
                return S_OK;
            });
        }
        HRESULT SetPaneCount(int count) override
        {
            return GuardedCall("IChartservChart::SetPaneCount", [&]() -> HRESULT { return result(m_chart.SetPaneCount(count)); });
        }
        HRESULT SaveBitmap(const char* path, int* width, int* height, BOOL stacked) override
        {
            return GuardedCall("IChartservChart::SaveBitmap", [&]() -> HRESULT {
                // The library's own code is passed on without result(): 0 equals S_OK, and 2 means
                // the file was not written. As 2 is not negative, SUCCEEDED accepts it, so a host
                // must compare with S_OK.
                return m_chart.SaveBitmap(path, width, height, stacked);
            });
        }
        HRESULT SetBackColor(COLORREF colour, int pane) override
        {
            return GuardedCall("IChartservChart::SetBackColor", [&]() -> HRESULT {
                // Pane -1 is accepted here, whereas AddBar refuses it.
                return result(m_chart.SetBackColor(colour, pane));
            });
        }

    private:
        // Refers to the member of the enclosing object and owns nothing.
        ZGraphChart& m_chart;
    };

    // Forwards the speed bar interface in the same way; its methods have nothing to refuse and
    // answer S_OK.
    class ZImpISpeedbar : public ZImpInterface<IComSpeedbar> {
    public:
        ZImpISpeedbar(IUnknown* controlling, ZSpeedbar& bar) : ZImpInterface<IComSpeedbar>(controlling), m_bar(bar) {}

        HRESULT Create(QWidget* parent, UINT id, QWidget** window) override
        {
            return GuardedCall("IComSpeedbar::Create", [&]() -> HRESULT {
                QWidget* strip = m_bar.Create(parent, id);
                // A host that does not need the strip may pass null.
                if (window)
                    *window = strip;
                return S_OK;
            });
        }
        HRESULT SetBackColor(COLORREF colour) override
        {
            return GuardedCall("IComSpeedbar::SetBackColor", [&]() -> HRESULT {
                m_bar.SetBackColor(colour);
                return S_OK;
            });
        }
        HRESULT AddValue(int value) override
        {
            return GuardedCall("IComSpeedbar::AddValue", [&]() -> HRESULT {
                m_bar.AddValue(value);
                return S_OK;
            });
        }

    private:
        ZSpeedbar& m_bar;
    };

    // Declared before the interface faces that refer to them.
    ZGraphChart m_chart;
    ZSpeedbar m_speedbar;
    // Members are destroyed in reverse order, so the faces go before the chart and the speed bar.
    ZImpIGraphChart m_chartFace;
    ZImpISpeedbar m_speedbarFace;
};

namespace {

// Ties the class identifier and its registered names to the factory function; a further class
// would be a further row.
constexpr ZComClassInfo kClasses[] = {
    {CLSID_Chartserv, "Vendrel.Chartserv", "Chartserv Component - Chartserv", ZClassFactory::Create<CoGraph>},
};
// Initialised at compile time, so it is ready before any constructor of a static object runs when
// the library loads.
constinit ZComServer g_server(kClasses);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

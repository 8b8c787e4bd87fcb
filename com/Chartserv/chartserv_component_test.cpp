// The chart component as its hosts meet it: registered, created by class
// identifier, connected to a sink and drawing into a window of the host.
#include "chartserv_interfaces.h"

#include "com_runtime.h"
#include "test_support.h"

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointer>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A host's sink: answers labels through a function and records commands.
class TestSink final : public IGraphSink {
public:
    // Without a function the sink leaves the text alone and so counts as silent.
    explicit TestSink(std::function<std::string(int, int, double)> label = {}) : m_label(std::move(label)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IGraphSink) {
            *object = static_cast<IGraphSink*>(this);
            // A pointer handed out carries a reference that the caller must release.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    // Counts without deleting, because the fixture's list of unique pointers owns the sinks.
    // Deleting here as well would free them twice.
    ULONG Release() override { return --m_refs; }  // lives on the test's stack

    HRESULT FormatLabel(int pane, int axis, double value, std::string* text) override
    {
        ++labelCalls;
        // An untouched text stays empty, which sends the chart on to the next sink.
        if (m_label)
            *text = m_label(pane, axis, value);
        return S_OK;
    }
    HRESULT OnCommand(int id) override
    {
        commands.push_back(id);
        return S_OK;
    }

    int labelCalls = 0;
    std::vector<int> commands;

private:
    std::function<std::string(int, int, double)> m_label;
    ULONG m_refs = 1;
};

// Gives each test a fresh chart and a host window. The chart is released in TearDown, while the
// host and the sinks, being members, still exist.
class ChartComponent : public ::testing::Test {
protected:
    // Runs once for the suite: the class must be registered before SetUp can create it by
    // identifier.
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(std::filesystem::path(CHARTSERV_BIN_DIR) / "libChartserv.so", &error), S_OK) << error;
    }

    void SetUp() override
    {
        ASSERT_EQ(CoCreateInstance(CLSID_Chartserv, nullptr, CLSCTX_INPROC_SERVER, IID_IChartservChart,
                                   reinterpret_cast<void**>(&chart)),
                  S_OK);
        host.resize(640, 401);
    }

    void TearDown() override
    {
        // Null when creation failed or when the test has already given up the last reference.
        if (chart)
            chart->Release();
    }

    // A sink advised on the chart; it outlives the chart, which releases it.
    TestSink& addSink(std::function<std::string(int, int, double)> label = {})
    {
        // The sinks are held by pointer, so references returned earlier stay valid when the vector
        // grows.
        sinks.push_back(std::make_unique<TestSink>(std::move(label)));
        advise(sinks.back().get());
        return *sinks.back();
    }

    void advise(IGraphSink* sink)
    {
        IConnectionPointContainer* container = nullptr;
        EXPECT_EQ(chart->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
        IConnectionPoint* point = nullptr;
        EXPECT_EQ(container->FindConnectionPoint(IID_IGraphSink, &point), S_OK);
        // The cookie is dropped because no test disconnects a sink; the connection lasts as long
        // as the chart.
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
        // The point and the container were just the way to connect. Their references must go, or
        // the release in TearDown would not be the last one.
        point->Release();
        container->Release();
    }

    QWidget* create(int panes, int language = 2)
    {
        QWidget* window = nullptr;
        EXPECT_EQ(chart->Create(&host, 4700, language, panes, nullptr, &window), S_OK);
        window->setGeometry(0, 0, host.width(), host.height());
        // Showing the host delivers the resize events, so the panes have their real size before a
        // test draws or clicks.
        host.show();
        return window;
    }

    QMenu* menu(QWidget* window) const { return window->findChild<QMenu*>(); }

    std::vector<std::unique_ptr<TestSink>> sinks;
    QWidget host;
    IChartservChart* chart = nullptr;
};

TEST_F(ChartComponent, AnswersItsInterfacesAndOnlyTheGraphSinkPoint)
{
    IComSpeedbar* speedbar = nullptr;
    EXPECT_EQ(chart->QueryInterface(IID_IComSpeedbar, reinterpret_cast<void**>(&speedbar)), S_OK);
    QWidget* strip = nullptr;
    EXPECT_EQ(speedbar->Create(&host, 12, &strip), S_OK);
    EXPECT_EQ(strip->windowTitle(), "Speedbar");
    EXPECT_EQ(speedbar->AddValue(3), S_OK);
    speedbar->Release();

    // Starts as a valid pointer, so the check below proves that a refused query clears it.
    void* none = &host;
    EXPECT_EQ(chart->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(chart->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    IConnectionPoint* point = nullptr;
    EXPECT_EQ(container->FindConnectionPoint(IID_IChartservChart, &point), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point, nullptr);
    IEnumConnectionPoints* points = nullptr;
    ASSERT_EQ(container->EnumConnectionPoints(&points), S_OK);
    ULONG fetched = 0;
    EXPECT_EQ(points->Next(1, &point, &fetched), S_OK);
    // Stops the test here on failure, since the point is used next.
    ASSERT_EQ(fetched, 1u);
    IID iid{};
    point->GetConnectionInterface(&iid);
    EXPECT_EQ(iid, IID_IGraphSink);
    point->Release();
    points->Release();
    container->Release();

    IUnknown* aggregated = nullptr;
    // Asks for IChartservChart while naming an outer object; aggregated creation must ask for
    // IUnknown, so it is refused.
    EXPECT_EQ(CoCreateInstance(CLSID_Chartserv, chart, CLSCTX_INPROC_SERVER, IID_IChartservChart,
                               reinterpret_cast<void**>(&aggregated)),
              CLASS_E_NOAGGREGATION);
}

TEST_F(ChartComponent, BadPanesAndCountsGiveFail)
{
    // Set to the host beforehand, so that a failed Create is seen to clear it.
    QWidget* window = &host;
    EXPECT_EQ(chart->Create(&host, 4700, 2, 0, nullptr, &window), E_FAIL);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(chart->AddPoint("s", 1, 1, 0), E_FAIL);  // before Create: no panes
    create(2);
    // Two panes are numbered 0 and 1, so 2 is the first number out of range.
    EXPECT_EQ(chart->AddPoint("s", 1, 1, 2), E_FAIL);
    EXPECT_EQ(chart->AddBar(0, 0, 1, 1, 0, -1), E_FAIL);
    EXPECT_EQ(chart->SetAxisTitle(0, "x", 3), E_FAIL);
    EXPECT_EQ(chart->SetSeriesColor("s", 0, 2), E_FAIL);
    EXPECT_EQ(chart->SetBackColor(0, 2), E_FAIL);
    // Pane -1 is valid for the background colour, though AddBar above refuses it.
    EXPECT_EQ(chart->SetBackColor(0, -1), S_OK);
    EXPECT_EQ(chart->SetPaneCount(2), S_OK);
    // A chart keeps at least one pane; asking for the two it already has is no error.
    EXPECT_EQ(chart->SetPaneCount(0), E_FAIL);
}

TEST_F(ChartComponent, SinksGiveLabelsInTurnAndGetOnlyRegisteredCommands)
{
    TestSink& silent = addSink();
    // Speaks for axis 1 alone. A y label thus costs one call to each of the first two sinks and
    // none to the third, while an x label costs one call to all three.
    TestSink& speaking = addSink([](int, int axis, double) { return axis == 1 ? std::string("v") : std::string(); });
    TestSink& late = addSink([](int, int, double) { return std::string("late"); });
    QWidget* window = create(1);
    for (int i = 0; i < 20; ++i)
        chart->AddBasePoint(i, i * 2.0);
    // Labels are asked for while painting, and grab forces a paint at once.
    window->grab();
    EXPECT_GT(silent.labelCalls, 0);
    EXPECT_GT(speaking.labelCalls, 0);
    // The y labels stop at the second sink; the x labels reach the third.
    EXPECT_LT(late.labelCalls, speaking.labelCalls);
    EXPECT_GT(late.labelCalls, 0);

    chart->InsertMenuItem(MF_BYPOSITION | MF_STRING, 3001, "&Selecteer");
    QMenu* popup = menu(window);
    ASSERT_NE(popup, nullptr);
    // The host's item and two of the chart's own.
    ASSERT_EQ(popup->actions().size(), 3);
    QWidget* pane = window->findChild<QWidget*>("ctl_5100");
    ASSERT_NE(pane, nullptr);
    // The menu acts for the pane it was opened on.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // A scroll area gets its mouse events through its viewport, so the press is sent there and not
    // to the pane.
    QCoreApplication::sendEvent(pane->findChild<QWidget*>("qt_scrollarea_viewport"), &press);
    popup->actions().at(0)->trigger();
    popup->actions().at(1)->trigger();  // &Reset: the chart's own
    popup->hide();
    // A command goes to all sinks, also after one has handled it, and Reset must not show up in
    // the list.
    for (TestSink* sink : {&silent, &speaking, &late})
        EXPECT_EQ(sink->commands, std::vector<int>{3001});
}

// Reads the BMP header with Python, as an outside program sees the file.
QString describeWithPython(const std::string& path)
{
    QProcess python;
    // The width starts at byte 18, behind the 14 bytes of the file header and the 4 bytes of the
    // size field. The printed line holds the mark, width, height, bits per pixel and file length.
    python.start("python3", {"-c",
                             "import struct,sys\n"
                             "b=open(sys.argv[1],'rb').read()\n"
                             "w,h,planes,bits=struct.unpack('<iiHH',b[18:30])\n"
                             "print(b[:2].decode(),w,h,bits,len(b))\n",
                             QString::fromStdString(path)});
    // An empty answer makes the comparison in the test fail, so a missing Python does not pass
    // unseen.
    if (!python.waitForFinished(30000))
        return {};
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

TEST_F(ChartComponent, DrawsTwoPanesOfLinesAndBarsAndExportsThem)
{
    addSink();
    create(1);
    // The second pane must exist before it can take a title or bars.
    ASSERT_EQ(chart->SetPaneCount(2), S_OK);
    chart->Clear();
    chart->SetAxisTitle(1, "Koers", 0);
    chart->SetAxisTitle(1, "Volume", 1);
    chart->SetOptions(TRUE, TRUE, FALSE, FALSE);
    for (int day = 0; day < 200; ++day) {
        chart->AddBasePoint(day, 100 + 20 * std::sin(day / 15.0));
        chart->AddPoint("gemiddelde", day, 100 + 10 * std::sin(day / 30.0), 0);
        if (day % 5 == 0)
            chart->AddBar(day, 0, day + 4, 10 + day % 40, 0xC08040, 1);
    }
    EXPECT_EQ(chart->SetSeriesColor("gemiddelde", 0x0000FF, 0), S_OK);

    const auto dir = quorin::testing::makeTempDir();
    const std::string path = (dir / "chart.bmp").string();
    int width = 0;
    int height = 0;
    ASSERT_EQ(chart->SaveBitmap(path.c_str(), &width, &height, TRUE), S_OK);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 400);
    // Rows are rounded up to 4 bytes: 640 * 3 = 1920 already fits, so the file has 54 + 1920 * 400
    // = 768054 bytes.
    const int rowSize = (640 * 3 + 3) / 4 * 4;
    EXPECT_EQ(describeWithPython(path), QStringLiteral("BM 640 400 24 %1").arg(54 + rowSize * 400));

    // The folder does not exist, so writing fails and the library's 2 arrives unchanged.
    EXPECT_EQ(chart->SaveBitmap((dir / "missing" / "chart.bmp").c_str(), &width, &height, TRUE), 2);
}

TEST_F(ChartComponent, TheLastReleaseDestroysTheChartWindow)
{
    QWidget* window = create(2);
    // Turns null when the window is destroyed. The host is still alive at that point, so the chart
    // itself must have done it.
    QPointer<QWidget> watched = window;
    chart->Release();
    // Keeps TearDown from releasing a second time.
    chart = nullptr;
    EXPECT_TRUE(watched.isNull());
}

} // namespace

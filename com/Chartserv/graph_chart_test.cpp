/*
 * Drives a real chart in a host window and checks what a user or host would notice: pane layout,
 * shared x range and zoom, mouse, wheel and key input, the context menu and the saved bitmaps.
 * ChartFixture builds the chart and fills it with known data, while RecordingEvents stands in for
 * the host and notes which labels and commands it was asked for. Input is sent straight to the
 * widgets as Qt events, so its effect can be checked on the next line. Data needs a FlushPending
 * or a turn of the event loop before the scales show it.
 */
#include "draw_pane.h"
#include "graph_chart.h"
#include "graph_chart_wnd.h"

#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

// Plays the host. Without a label function it answers every label request with an empty text.
struct RecordingEvents : ZGraphEvents {
    std::string FireFormatLabel(int pane, int axis, double value) override
    {
        labelPanes.insert(pane);
        return label ? label(pane, axis, value) : std::string();
    }
    void FireCommand(int id) override { commands.push_back(id); }

    std::function<std::string(int, int, double)> label;
    std::set<int> labelPanes;
    std::vector<int> commands;
};

// A chart of some panes in a visible host window of the given size.
struct ChartFixture {
    // The chart's window starts at a far-off placeholder, so the fixture gives it a size as a host
    // would. Language 2 yields the Dutch menu.
    explicit ChartFixture(int panes, QSize size = {400, 301}, int language = 2)
    {
        host.resize(size);
        EXPECT_TRUE(chart.Create(&host, 4700, language, panes, nullptr, &window));
        window->setGeometry(0, 0, size.width(), size.height());
        host.show();
    }

    // Dereferences without a check, so the pane must exist.
    ZDraw& pane(int i) { return *chart.pane(i); }
    // Gives x from 0 to points - 1 and y cycling from 10 to 16; the 49 and 16 expected in later
    // tests come from the default of 50 points. The flush makes the new range visible at once.
    void fill(int pane, int points = 50)
    {
        for (int i = 0; i < points; ++i)
            chart.AddPoint("s", i, 10 + (i % 7), pane);
        chart.FlushPending();
    }
    // Lists only the top level, from top to bottom, with a dash for a separator.
    QStringList menuTexts() const
    {
        QStringList texts;
        for (const QAction* a : chart.menu()->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    // Members are destroyed in reverse order, so the chart goes before the host window and the
    // sink it points to.
    RecordingEvents events;
    QWidget host;
    ZGraphChart chart{&events};
    QWidget* window = nullptr;
};

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Qt reports the buttons still held after the event, so a release names its button but holds
    // none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

void drag(ZDraw& pane, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A scroll area receives its mouse input through the viewport, and the coordinates are
    // relative to that.
    QWidget* view = pane.viewport();
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    // A move is caused by no button, yet reports the left one as held; that is how a drag differs
    // from hovering.
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QCoreApplication::sendEvent(view, &move);
    sendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
}

void wheel(ZDraw& pane, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
{
    QWidget* view = pane.viewport();
    // The delta is the vertical angle; 120 is one notch of a common mouse wheel.
    QWheelEvent event(at, view->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
}

TEST(GraphChart, CreateNeedsAPaneAndBuildsTheMenuInTheCallersLanguage)
{
    QWidget host;
    ZGraphChart none;
    // Starts out non-null, so the check below proves that Create itself cleared it.
    QWidget* window = &host;
    EXPECT_FALSE(none.Create(&host, 4700, 2, 0, nullptr, &window));
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(none.AddPoint("s", 1, 1, 0));  // no panes before Create

    ChartFixture dutch(2);
    EXPECT_EQ(dutch.window->windowTitle(), "GraphChart");
    EXPECT_EQ(dutch.window->objectName(), "ctl_4700");
    EXPECT_EQ(dutch.pane(1).windowTitle(), "Draw 1");
    EXPECT_EQ(dutch.pane(1).objectName(), "ctl_5101");
    EXPECT_EQ(dutch.menuTexts(), (QStringList{"&Reset", "&Logaritmisch"}));
    ChartFixture english(1, {200, 200}, 3);
    EXPECT_EQ(english.menuTexts(), (QStringList{"&Reset", "&Logarithmic"}));

    // Turns null as soon as the second Create deletes the first window. The command registered on
    // the next line must be forgotten along with it.
    QPointer<QWidget> first = english.window;
    english.chart.InsertMenuItem(0x400, 301, "Eigen");
    EXPECT_TRUE(english.chart.Create(&english.host, 4700, 2, 2, nullptr, &window));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(english.chart.paneCount(), 2);
    EXPECT_TRUE(english.chart.registeredCommands().empty());
    EXPECT_EQ(english.menuTexts(), (QStringList{"&Reset", "&Logaritmisch"}));
}

// With two panes, index 2 is the first one out of range. SetBackColor alone accepts -1, meaning
// all panes, and a null title counts as an empty one.
TEST(GraphChart, PaneIndicesAreChecked)
{
    ChartFixture f(2);
    EXPECT_FALSE(f.chart.AddPoint("s", 1, 1, 2));
    EXPECT_FALSE(f.chart.AddPoint("s", 1, 1, -1));
    EXPECT_FALSE(f.chart.AddBar(0, 0, 1, 1, 0, 2));
    EXPECT_FALSE(f.chart.SetAxisTitle(0, "t", 2));
    EXPECT_FALSE(f.chart.SetSeriesColor("s", 0, 5));
    EXPECT_FALSE(f.chart.SetBackColor(0xFF, 2));
    EXPECT_TRUE(f.chart.SetBackColor(0x123456, -1));
    EXPECT_EQ(f.pane(0).pane().backColor(), 0x123456u);
    EXPECT_EQ(f.pane(1).pane().backColor(), 0x123456u);
    EXPECT_TRUE(f.chart.SetBackColor(0xFF, 1));
    EXPECT_EQ(f.pane(0).pane().backColor(), 0x123456u);
    EXPECT_TRUE(f.chart.SetAxisTitle(1, "Koers", 1));
    EXPECT_EQ(f.pane(1).pane().axis(1).title(), "Koers");
    EXPECT_TRUE(f.chart.SetAxisTitle(1, nullptr, 1));
    EXPECT_EQ(f.pane(1).pane().axis(1).title(), "");
}

// The 301 rows split into 150, a gap of 1 and 150, so pane 1 starts at row 151.
TEST(GraphChart, PanesAreStackedWithOnePixelGaps)
{
    ChartFixture f(2, {400, 301});
    EXPECT_EQ(f.pane(0).geometry(), QRect(0, 0, 400, 150));
    EXPECT_EQ(f.pane(1).geometry(), QRect(0, 151, 400, 150));
}

TEST(GraphChart, SplitterKeepsBothPanesAtLeastFiftyPixelsHigh)
{
    ChartFixture f(2, {400, 301});
    QWidget* w = f.window;
    // Row 150 is the gap between the panes, so the press goes to the chart's window and not to a
    // pane.
    sendMouse(w, QEvent::MouseButtonPress, {10, 150}, Qt::LeftButton);
    // Would leave pane 0 only 49 pixels high, so this move must change nothing; the drag itself
    // goes on.
    QMouseEvent tooHigh(QEvent::MouseMove, QPointF(10, 49), w->mapToGlobal(QPointF(10, 49)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tooHigh);
    EXPECT_EQ(f.pane(0).height(), 150);
    QMouseEvent fine(QEvent::MouseMove, QPointF(10, 100), w->mapToGlobal(QPointF(10, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &fine);
    sendMouse(w, QEvent::MouseButtonRelease, {10, 100}, Qt::LeftButton);
    // Dropped at 100, the gap takes row 100 and pane 1 begins at 101.
    EXPECT_EQ(f.pane(0).height(), 100);
    EXPECT_EQ(f.pane(1).geometry().top(), 101);
}

TEST(GraphChart, SetPaneCountKeepsOrAddsPanesLikePaneZero)
{
    ChartFixture f(1, {400, 400});
    ZDraw* first = f.chart.pane(0);
    // Asking for the present count succeeds and keeps the same pane object.
    EXPECT_TRUE(f.chart.SetPaneCount(1));
    EXPECT_EQ(f.chart.pane(0), first);
    EXPECT_FALSE(f.chart.SetPaneCount(0));

    f.chart.SetOptions(true, false, true, false);
    f.chart.SetBackColor(0x00FF00, -1);
    f.chart.SetAxisColors(1, 0x0000FF, 0x00FFFF);
    // The added panes have no data of their own, so the x maximum of 49 they show further down can
    // only come from pane 0.
    f.fill(0);
    EXPECT_TRUE(f.chart.SetPaneCount(3));
    ASSERT_EQ(f.chart.paneCount(), 3);
    EXPECT_EQ(f.chart.pane(0), first);
    ZDraw& added = f.pane(2);
    EXPECT_TRUE(added.pane().options().horizontalGrid);
    EXPECT_TRUE(added.pane().options().showMouse);
    EXPECT_EQ(added.pane().backColor(), 0x00FF00u);
    EXPECT_EQ(added.pane().axis(1).fillColor(), 0x0000FFu);
    EXPECT_EQ(added.pane().scale().xMax(), 49);  // pane 0 keeps its x range
    EXPECT_EQ(first->pane().scale().xMax(), 49);
    // Each pane is 133 high and starts 134 below the one before, so the third begins at 268.
    EXPECT_EQ(added.geometry(), QRect(0, 2 * 134, 400, 133));

    EXPECT_TRUE(f.chart.SetPaneCount(1));
    // Already null here although the pane is deleted later, because its slot is gone.
    EXPECT_EQ(f.chart.pane(1), nullptr);
    EXPECT_FALSE(f.chart.AddPoint("s", 0, 0, 1));
}

// The x range is common, the y range is not: after the single point (80, 3) both panes span x 0 to
// 80, while pane 1 has its own y maximum of 3 beside the 16 of pane 0.
TEST(GraphChart, AddingDataSharesTheXRangeAndResetsTheZoom)
{
    ChartFixture f(2);
    f.fill(0, 50);
    drag(f.pane(0), {150, 20}, {250, 100});
    // Makes sure there is a zoom to reset; otherwise the checks for 1 below would prove nothing.
    ASSERT_GT(f.pane(0).pane().scale().xZoom(), 1);
    EXPECT_EQ(f.pane(1).pane().scale().xZoom(), f.pane(0).pane().scale().xZoom());

    f.chart.AddPoint("other", 80, 3, 1);
    f.chart.FlushPending();
    for (int i : {0, 1}) {
        const ZChartScale& s = f.pane(i).pane().scale();
        EXPECT_EQ(s.xZoom(), 1) << i;
        EXPECT_EQ(s.xMin(), 0) << i;
        EXPECT_EQ(s.xMax(), 80) << i;
    }
    EXPECT_EQ(f.pane(1).pane().scale().yMax(), 3);
}

TEST(GraphChart, DataAddedWithoutAnExplicitFlushAppearAtTheNextEventLoopTurn)
{
    ChartFixture f(1);
    f.chart.AddBasePoint(0, 0);
    f.chart.AddBasePoint(10, 10);
    // The additions have only queued a zero timer so far; processEvents lets it fire.
    EXPECT_TRUE(f.pane(0).pane().refitPending());
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.pane(0).pane().refitPending());
    EXPECT_EQ(f.pane(0).pane().scale().xMax(), 10);
}

TEST(GraphChart, SetFontKeepsTheDataOnScreen)
{
    ChartFixture f(2);
    f.fill(0);
    f.fill(1);
    f.chart.SetFont("DejaVu Sans,12,400,1,34,0");
    for (int i : {0, 1}) {
        EXPECT_EQ(f.pane(i).pane().fontSpec(), "DejaVu Sans,12,400,1,34,0");
        EXPECT_FALSE(f.pane(i).pane().scale().isXRangeEmpty()) << i;
        // 16 is the highest y that fill produces, 10 + 6.
        EXPECT_EQ(f.pane(i).pane().scale().yMax(), 16) << i;
    }
}

TEST(GraphChart, RubberBandZoomsOnlyWhenLargerThanTenPixelsBothWays)
{
    ChartFixture f(1, {400, 300});
    f.fill(0);
    ZDraw& pane = f.pane(0);
    EXPECT_FALSE(pane.horizontalScrollBar()->isVisibleTo(&pane));
    // 10 wide and 40 high: the width is just too small, so the height does not help. The next
    // drag, 11 by 11, is the smallest that zooms.
    drag(pane, {150, 50}, {160, 90});
    EXPECT_EQ(pane.pane().scale().xZoom(), 1);
    drag(pane, {150, 50}, {161, 61});
    EXPECT_GT(pane.pane().scale().xZoom(), 1);
    EXPECT_GT(pane.pane().scale().yZoom(), 1);
    EXPECT_TRUE(pane.horizontalScrollBar()->isVisibleTo(&pane));
    EXPECT_TRUE(pane.verticalScrollBar()->isVisibleTo(&pane));
}

// Zooming adds scroll bars to pane 0 only, so the two viewports differ in width while the x scale
// is shared. Pane 1 must still paint up to its own right edge.
TEST(GraphChart, APaneNextToAZoomedOneStillPaintsItsWholeArea)
{
    ChartFixture f(2, {400, 401});
    f.fill(0);
    f.fill(1);
    drag(f.pane(0), {150, 20}, {250, 100});  // pane 0 gets scroll bars and shares its narrower width
    ASSERT_LT(f.pane(0).viewport()->width(), f.pane(1).viewport()->width());
    const QImage picture = f.pane(1).Picture();
    // Samples the last pixel column, the first place to stay unpainted if the pane were drawn at
    // pane 0's width.
    for (int y = 10; y < 100; y += 10)
        EXPECT_EQ(picture.pixel(picture.width() - 1, y), qRgb(0xC8, 0xC8, 0xC8)) << y;
}

TEST(GraphChart, APressInsideTheMarginsNeitherZoomsNorPans)
{
    ChartFixture f(1, {400, 300});
    f.fill(0);
    ZDraw& pane = f.pane(0);
    const int left = pane.pane().scale().leftMargin();
    // The press is 5 pixels outside the plot and the release well inside it, so it is the starting
    // point that decides.
    drag(pane, {left - 5, 20}, {left + 100, 150});
    drag(pane, {left - 5, 20}, {left + 100, 150}, Qt::ShiftModifier);
    EXPECT_EQ(pane.pane().scale().xZoom(), 1);
    EXPECT_EQ(pane.pane().scale().xOrigin(), 0);
}

TEST(GraphChart, ShiftDragPansAZoomedPaneInsideItsRange)
{
    ChartFixture f(1, {400, 300});
    f.fill(0);
    ZDraw& pane = f.pane(0);
    // Zooms in first, so that the view covers only part of the range and can be moved.
    drag(pane, {200, 50}, {300, 150});
    const double origin = pane.pane().scale().xOrigin();
    // A pull of 50 pixels to the left is expected to lower the origin, though not below 0.
    drag(pane, {200, 100}, {150, 100}, Qt::ShiftModifier);
    EXPECT_LT(pane.pane().scale().xOrigin(), origin);
    EXPECT_GE(pane.pane().scale().xOrigin(), 0);
}

TEST(GraphChart, CtrlWheelZoomsEveryPaneTogether)
{
    ChartFixture f(2, {400, 401});
    f.fill(0);
    // The wheel without Ctrl must leave the zoom alone.
    wheel(f.pane(0), {200, 60}, 120, Qt::NoModifier);
    EXPECT_EQ(f.pane(0).pane().scale().xZoom(), 1);
    wheel(f.pane(0), {200, 60}, 120, Qt::ControlModifier);
    // One notch zooms by a factor of 1.1; the tolerance only absorbs floating-point rounding.
    EXPECT_NEAR(f.pane(0).pane().scale().xZoom(), 1.1, 1e-12);
    EXPECT_NEAR(f.pane(1).pane().scale().xZoom(), 1.1, 1e-12);
    EXPECT_EQ(f.pane(1).pane().scale().xOrigin(), f.pane(0).pane().scale().xOrigin());

    // Reset brings every pane back to the whole x range.
    f.pane(0).OnCommand(kCommandReset);
    for (int i : {0, 1}) {
        EXPECT_EQ(f.pane(i).pane().scale().xZoom(), 1);
        EXPECT_EQ(f.pane(i).pane().scale().xOrigin(), 0);
    }
}

TEST(GraphChart, PageDownScrollsTenLinesOfAHundredthOfTheRange)
{
    ChartFixture f(1, {400, 300});
    f.fill(0);
    ZDraw& pane = f.pane(0);
    drag(pane, {200, 50}, {300, 150});
    QScrollBar* bar = pane.verticalScrollBar();
    // The zoom may leave the bar anywhere, so the test starts from a known position.
    bar->setValue(0);
    // With a maximum of 500 a line is 5 and the page moves to 50. A bar shorter than 100 still
    // moves by 1 per line, and the end of the bar caps the jump.
    const int line = std::max(1, bar->maximum() / 100);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(&pane, &key);
    EXPECT_EQ(bar->value(), std::min(10 * line, bar->maximum()));
    EXPECT_EQ(pane.pane().scale().ScrollPos(1), bar->value());

    // "Top" shows the top of the data, which is position 0 of the vertical bar.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(pane.pane().scale().ScrollPos(1), 0);
    const ZChartScale& scale = pane.pane().scale();
    // Row 0 need not hit the maximum exactly, so a tenth of the y range is allowed.
    EXPECT_NEAR(pane.pane().ValueAt({scale.leftMargin() + 5, 0}).y, scale.yMax(),
                0.1 * (scale.yMax() - scale.yMin()));
}

TEST(GraphChart, MouseReadoutShowsTheValuesInTheCornerOnlyWhenSwitchedOn)
{
    ChartFixture f(1, {400, 300});
    f.fill(0);
    ZDraw& pane = f.pane(0);
    // Only the part of the readout inside the viewport can be compared in the picture.
    const QRect readout = pane.pane().ReadoutRect().intersected(pane.viewport()->rect());
    const auto corner = [&] { return pane.Picture().copy(readout); };
    const QImage before = corner();
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 100), QPointF(200, 100), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(pane.viewport(), &move);
    EXPECT_EQ(corner(), before);

    f.chart.SetOptions(false, false, true, false);
    // Repeats the very same move, so the option is the only difference between the two pictures.
    QCoreApplication::sendEvent(pane.viewport(), &move);
    EXPECT_NE(corner(), before);
}

TEST(GraphChart, TooltipShowsOnlyOverPanesWithPoints)
{
    ChartFixture f(2, {400, 401});
    f.chart.SetOptions(false, false, false, true);
    // Pane 1 gets a bar but no points, so its tooltip must stay empty under the same mouse move
    // that gives pane 0 a text.
    f.chart.AddBar(0, 0, 10, 10, 0xFF, 1);  // bars alone are no data
    f.fill(0);
    for (int i : {0, 1}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 50), QPointF(200, 50), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.pane(i).viewport(), &move);
    }
    EXPECT_FALSE(f.pane(0).lastTooltipText().empty());
    EXPECT_EQ(f.pane(0).lastTooltipText().front(), '(');
    EXPECT_TRUE(f.pane(1).lastTooltipText().empty());
}

TEST(GraphChart, LogarithmicEntryTogglesAndIsCheckedInTheMenu)
{
    ChartFixture f(1);
    for (int i = 0; i < 10; ++i)
        f.chart.AddBasePoint(i, 2 + i * i);
    f.chart.FlushPending();
    // Index 1 holds only because the host has inserted nothing above it.
    QAction* log = f.chart.menu()->actions().at(1);
    f.chart.ShowMenu(f.chart.pane(0), {10, 10});
    EXPECT_FALSE(log->isChecked());
    log->trigger();
    EXPECT_TRUE(f.pane(0).pane().scale().isLogarithmic());
    f.chart.menu()->hide();
    // Triggering a checkable action flips its tick by itself, so the menu is opened again to set
    // the tick from the scale.
    f.chart.ShowMenu(f.chart.pane(0), {10, 10});
    EXPECT_TRUE(log->isChecked());
    f.chart.menu()->hide();
    EXPECT_TRUE(f.events.commands.empty());  // the chart's own entries stay its own
}

TEST(GraphChart, HostCommandsAreRegisteredAndReachTheSink)
{
    ChartFixture f(1);
    // 0x400 shares no bit with the zmenu flags, so this is a plain enabled item.
    f.chart.InsertMenuItem(0x400, 301, "&Selecteer");
    f.chart.InsertMenuItem(0x400 | zmenu::kSeparator, 0, nullptr);
    auto* sub = new QMenu;
    sub->addAction("a")->setData(401);
    sub->addSeparator();
    QMenu* nested = sub->addMenu("nested");
    nested->addAction("deep")->setData(501);
    sub->addAction("b")->setData(402);
    // The chart becomes the submenu's parent, so the test does not delete it.
    f.chart.InsertMenuItem(0x400 | zmenu::kPopup, reinterpret_cast<std::uintptr_t>(sub), "Meer");
    // Each insertion goes on top, so the host's items appear in reverse order above the chart's
    // own.
    EXPECT_EQ(f.menuTexts(), (QStringList{"Meer", "-", "&Selecteer", "&Reset", "&Logaritmisch"}));
    EXPECT_EQ(f.chart.registeredCommands(), (std::vector<int>{301, 401, 402}));

    // Opening the menu is what ties it to a pane; without this the triggers below would have no
    // target.
    f.chart.ShowMenu(f.chart.pane(0), {5, 5});
    f.chart.menu()->actions().at(2)->trigger();  // &Selecteer
    sub->actions().at(0)->trigger();              // a, from the submenu
    nested->actions().at(0)->trigger();           // deep: never registered
    f.chart.menu()->actions().at(3)->trigger();   // &Reset
    f.chart.menu()->hide();
    // 501 was never registered and Reset is the chart's own, so only two of the four choices
    // arrive.
    EXPECT_EQ(f.events.commands, (std::vector<int>{301, 401}));
}

TEST(GraphChart, RemoveMenuItemByIndexOrCommand)
{
    ChartFixture f(1);
    f.chart.InsertMenuItem(0x400, 301, "Eigen");
    // The chart's own entries can be removed by command id as well as by index; 2126 is the
    // logarithmic one.
    f.chart.RemoveMenuItem(2126);
    EXPECT_EQ(f.menuTexts(), (QStringList{"Eigen", "&Reset"}));
    f.chart.RemoveMenuItem(0);
    EXPECT_EQ(f.menuTexts(), (QStringList{"Eigen"}));
    f.chart.RemoveMenuItem(301);
    EXPECT_TRUE(f.menuTexts().isEmpty());
    // Removing the item does not take back its registration.
    EXPECT_EQ(f.chart.registeredCommands(), (std::vector<int>{301}));

    ChartFixture g(1);
    g.chart.RemoveMenuItem(1);
    EXPECT_EQ(g.menuTexts(), (QStringList{"&Reset"}));
    auto* sub = new QMenu;
    sub->addAction("a")->setData(401);
    sub->addAction("b")->setData(402);
    g.chart.InsertMenuItem(0x400 | zmenu::kPopup, reinterpret_cast<std::uintptr_t>(sub), "Meer");
    g.chart.RemoveMenuItem(401);  // found in the submenu too
    // The submenu stays in place with its other entry.
    ASSERT_EQ(sub->actions().size(), 1);
    EXPECT_EQ(sub->actions().at(0)->text(), "b");
}

TEST(GraphChart, LabelsAreAskedWithThePaneIndexAndASpaceHidesThem)
{
    ChartFixture f(2, {400, 401});
    // The x axis gets a single space and the y axis an empty text, so only the x labels are
    // suppressed on purpose.
    f.events.label = [](int, int axis, double) { return axis == 0 ? std::string(" ") : std::string(); };
    f.fill(0);
    f.fill(1);
    f.chart.SetBackColor(0xFFFFFF, -1);
    // The picture itself is not needed; drawing it makes pane 0 ask for its labels.
    f.pane(0).Picture();
    const QImage picture = f.pane(1).Picture();
    EXPECT_EQ(f.events.labelPanes, (std::set<int>{0, 1}));
    // Below the x axis only the ticks remain: no label text.
    const int h = f.pane(1).pane().scale().height();
    // Starts 6 pixels below the plot to pass the ticks. On the white background set above, any
    // dark pixel from there down would be label text.
    const int labelsTop = h - f.pane(1).pane().scale().bottomMargin() + 6;
    int dark = 0;
    for (int y = labelsTop; y < h; ++y)
        for (int x = f.pane(1).pane().scale().leftMargin() + 2; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    EXPECT_EQ(dark, 0);
}

TEST(GraphChart, OnePaneSavesAsTopDownPictureCutToMultiplesOfFour)
{
    ChartFixture f(1, {301, 120});
    f.fill(0);
    const auto dir = quorin::testing::makeTempDir();
    int w = 0, h = 0;
    EXPECT_EQ(f.chart.SaveBitmap((dir / "one.bmp").c_str(), &w, &h, false), 0);
    // 301 is cut to the next lower multiple of four, 300; the height stays as it is.
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 120);
    const QImage read(QString::fromStdString((dir / "one.bmp").string()));
    EXPECT_EQ(read.size(), QSize(300, 120));
    // The folder does not exist, so the file cannot be created. Both routes must return 2: the
    // pane's own export here and the stacked one below.
    EXPECT_EQ(f.chart.SaveBitmap((dir / "none" / "one.bmp").c_str(), &w, &h, false), 2);
    EXPECT_EQ(f.chart.SaveBitmap((dir / "none" / "two.bmp").c_str(), &w, &h, true), 2);
}

// The low byte of a colour is red, so 0x0000FF fills the top pane with red and 0xFF0000 the bottom
// one with blue.
TEST(GraphChart, StackedPanesSavePaneZeroOnTop)
{
    ChartFixture f(2, {200, 301});
    f.chart.SetBackColor(0x0000FF, 0);  // red
    f.chart.SetBackColor(0xFF0000, 1);  // blue
    const auto path = quorin::testing::makeTempDir() / "two.bmp";
    int w = 0, h = 0;
    // Stacking is not requested, but with two panes it is the only form.
    EXPECT_EQ(f.chart.SaveBitmap(path.c_str(), &w, &h, false), 0);
    EXPECT_EQ(w, 200);
    // Two panes of 150 rows; the gap row of the 301-pixel window is left out.
    EXPECT_EQ(h, 300);
    const QImage read(QString::fromStdString(path.string()));
    ASSERT_EQ(read.size(), QSize(200, 300));
    // Both samples lie 5 pixels in from the left edge, near the top and the bottom, where only
    // background is expected.
    EXPECT_EQ(read.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(read.pixel(5, 295), qRgb(0, 0, 255));
}

} // namespace

// The program as a new user meets it on the sample data: the English switch
// reaches every bar, menu, chart and dialog and is remembered; the views
// follow the working date and the active window.
#include "app_test_support.h"

#include "date_bar.h"
#include "graph_wnd.h"
#include "main_frame.h"
#include "message_box.h"
#include "modal_test_helper.h"
#include "program_templates.h"
#include "qt_translations.h"
#include "quorin_doc.h"
#include "quorin_graph_view.h"
#include "quorin_view.h"
#include "stat_bar.h"
#include "strings_new_user.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAbstractScrollArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>

using namespace app_testing;
namespace fs = std::filesystem;

namespace {

// Helpers to reach the views and texts a user sees. Those that look up a single text or view
// return an empty string or null when it is missing, so that a comparison fails with a message and
// a pointer can be asserted first.
class NewUser : public SampleDataTest {
protected:
    static std::string startSample() { return "quorin /DATA=\"" + samples().string() + "\" /QRD=sample.qrd"; }

    static CQuorinView* priceList(CQuorinDoc& doc)
    {
        for (DocumentView* view : doc.GetViews())
            if (auto* list = dynamic_cast<CQuorinView*>(view))
                return list;
        return nullptr;
    }
    static ZQuorinGraphView* priceChart(CQuorinDoc& doc)
    {
        for (DocumentView* view : doc.GetViews())
            if (auto* chart = dynamic_cast<ZQuorinGraphView*>(view))
                return chart;
        return nullptr;
    }

    // The chart's context menu as a right click opens it: its item texts by command.
    static std::map<int, QString> chartMenu(ZQuorinGraphView& view)
    {
        std::map<int, QString> texts;
        // Without the pane, or without a menu after the click, the map stays empty, which callers
        // see as missing texts.
        auto* area = view.Chart()->ChartWindow()->findChild<QAbstractScrollArea*>(QStringLiteral("ctl_5100"));
        QWidget* pane = area ? area->viewport() : nullptr;
        if (!pane)
            return texts;
        const QPointF at = pane->rect().center();
        // The press goes straight to the viewport with sendEvent, which returns only after the
        // event has been handled, so the menu can be looked up on the next line.
        QMouseEvent press(QEvent::MouseButtonPress, at, pane->mapToGlobal(at), Qt::RightButton, Qt::RightButton, {});
        QApplication::sendEvent(pane, &press);
        auto* menu = view.Chart()->ChartWindow()->findChild<QMenu*>();
        if (!menu)
            return texts;
        // Closed before its items are read, so that no popup stays open when a test asks for the
        // menu repeatedly while waiting.
        menu->close();
        // The key is the command number in the action's data; an action without data would land
        // under 0.
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts[action->data().toInt()] = action->text();
        return texts;
    }

    // Only direct children of the bar count, so submenus do not shift the index. An index past the
    // last menu gives an empty title.
    static QString menuTitle(CQuorinApp& app, int index)
    {
        const QList<QMenu*> menus = app.MainFrame()->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
        return index < menus.size() ? menus[index]->title() : QString();
    }

    static QString paneTip(CQuorinApp& app, int pane)
    {
        const auto* label = app.MainFrame()->StatBar()->findChild<QLabel*>(QStringLiteral("pane_%1").arg(pane));
        return label ? label->toolTip() : QString();
    }

    // Qt's own texts can be Dutch only where its translation file is installed, so the check that
    // depends on them asks this first.
    static bool qtDutchInstalled()
    {
        return QFile::exists(ZQtTranslations::Folder() + QStringLiteral("/qtbase_nl.qm"));
    }

    // As a member of the fixture it outlives the application each test creates in its body, and so
    // also catches messages raised while that shuts down.
    MessageCapture messages;
};

}  // namespace

// Goes from Dutch to English and back in one running application, so windows that are already open
// must change their texts, not just those created afterwards.
TEST_F(NewUser, TheEnglishSwitchReachesBarsChartListDialogsAndQtAndIsRemembered)
{
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance(startSample()));
    CQuorinDoc* prices = app.FirstPriceDocument();
    ASSERT_NE(prices, nullptr);
    ZQuorinGraphView* chart = priceChart(*prices);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->Chart(), nullptr);
    CMainFrame& frame = *app.MainFrame();
    auto* toolBar = frame.findChild<QToolBar*>(QStringLiteral("bar_%1").arg(res_ids::IDR_MAINFRAME));
    ASSERT_NE(toolBar, nullptr);
    // Shows that Qt's texts start out Dutch, which gives the later "Cancel" its meaning: the Dutch
    // translation was really taken away.
    if (qtDutchInstalled()) {
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuleren");
    }

    ASSERT_TRUE(frame.ExecuteCommand(res_ids::ID_ENGLISH_PRICE));
    // The language's hint reaches the views through the event loop.
    ProcessEventsUntil([&] { return chartMenu(*chart)[ID_CHART_LOGARITHMIC] == "&Logarithmic"; });

    // One row of the comparison: a label for the failure message, the text as shown and the
    // English it must equal. The texts are read when the table is built, after the wait above.
    struct Shown {
        const char* what;
        QString text;
        const char* english;
    };
    const std::map<int, QString> menu = chartMenu(*chart);
    // The map is const, and at() would throw for a missing command; an empty text instead makes
    // just that row fail.
    const auto menuText = [&menu](int command) { return menu.contains(command) ? menu.at(command) : QString(); };
    // Pane 9 is cut to four characters because only its label is fixed, "Day:" here and "Dag:" in
    // Dutch. The last row holds because translate() returns its source text, "Cancel", when no
    // installed translator knows it.
    const Shown shown[] = {
        {"menu bar", menuTitle(app, 0), "&File"},
        {"status bar", frame.statusBar()->currentMessage(), "Ready"},
        {"statistics title", frame.StatBar()->windowTitle(), "Statistics"},
        {"statistics tip", paneTip(app, 1), "Highest price last year"},
        {"statistics day change", frame.StatBar()->PaneText(9).left(4), "Day:"},
        {"toolbar title", toolBar->windowTitle(), "Toolbar"},
        {"toolbar tip", toolBar->actions().value(1)->toolTip(), "Open"},
        {"date bar tip", frame.DateBar()->actions().value(0)->toolTip(), "Previous day"},
        {"chart select", menuText(ZQuorinGraphView::kSelectStockCommand), "&Select"},
        {"chart print", menuText(ZQuorinGraphView::kPrintCommand), "Print"},
        {"chart scale", menuText(ID_CHART_LOGARITHMIC), "&Logarithmic"},
        {"list menu", QString::fromStdString(priceList(*prices)->GetContextMenu().children.at(0).text), "&Select"},
        {"Qt's buttons", QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel"},
    };
    for (const Shown& item : shown)
        EXPECT_EQ(item.text.toStdString(), item.english) << item.what;
    // Every tool button says what it does, in the tool tip and the status bar.
    for (QToolBar* bar : {toolBar, static_cast<QToolBar*>(frame.DateBar())}) {
        for (const QAction* button : bar->actions()) {
            // An action with neither text nor icon is no button, such as one that only carries a
            // widget in the bar, so it needs no tips.
            if (button->isSeparator() || (button->text().isEmpty() && button->icon().isNull()))
                continue;
            EXPECT_FALSE(button->toolTip().isEmpty()) << bar->windowTitle().toStdString();
            EXPECT_FALSE(button->statusTip().isEmpty()) << button->toolTip().toStdString();
        }
    }
    EXPECT_FALSE(menu.contains(-1));

    // A dialog the frame opens speaks English too.
    QString caption;
    // Set up before StepWorkingDate(0) opens the dialog, because the dialog has to be read and
    // closed while that call is still running.
    whenModal([&caption](QWidget* dialog) {
        caption = dialog->windowTitle();
        dialog->close();
    });
    frame.StepWorkingDate(0);
    EXPECT_EQ(caption, "Working date");

    // The choice is stored, and new components hear it.
    EXPECT_EQ(GetProfileInt("General", "Language", 0), kEnglish);
    EXPECT_EQ(ZGraphWnd::CurrentLanguage(), kLanguageEnglish);
    EXPECT_TRUE(messages.texts().empty());

    ASSERT_TRUE(frame.ExecuteCommand(res_ids::ID_DUTCH_PRICE));
    // Looking up a missing item with [] yields an empty text rather than an exception, so the wait
    // simply goes on until the Dutch menu appears.
    ProcessEventsUntil([&] { return chartMenu(*chart)[ID_CHART_LOGARITHMIC] == "&Logaritmisch"; });
    EXPECT_EQ(frame.StatBar()->PaneText(9).left(4), "Dag:");
    EXPECT_EQ(chartMenu(*chart)[ID_CHART_LOGARITHMIC], "&Logaritmisch");
    EXPECT_EQ(GetProfileInt("General", "Language", 0), kDutch);
}

// The language is in the profile before the application exists, and no switch command is given.
// The texts are read right after InitInstance without a wait, so start-up itself must apply the
// language.
TEST_F(NewUser, AStartAfterTheEnglishSwitchIsEnglish)
{
    WriteProfileInt("General", "Language", kEnglish);
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance(startSample()));
    EXPECT_EQ(menuTitle(app, 0), "&File");
    EXPECT_EQ(app.MainFrame()->StatBar()->windowTitle(), "Statistics");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    CQuorinDoc* prices = app.FirstPriceDocument();
    ASSERT_NE(prices, nullptr);
    ZQuorinGraphView* chart = priceChart(*prices);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chartMenu(*chart)[ID_CHART_LOGARITHMIC], "&Logarithmic");
}

TEST_F(NewUser, TheWorkingDateMovesTheDayListAndKeepsTheChart)
{
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance(startSample()));
    CQuorinDoc* prices = app.FirstPriceDocument();
    ASSERT_NE(prices, nullptr);
    CQuorinView* list = priceList(*prices);
    ASSERT_NE(list, nullptr);
    // The list's text is taken once and split into lines; CurrentLine() serves as an index into
    // it. The cases below reuse this copy, so they count on the lines staying the same while the
    // working date moves.
    const QStringList lines = list->GetShownText().split('\n');
    EXPECT_EQ(list->CurrentLine(), lines.size() - 1) << "today: the last line";
    // Kept to compare identity later: a chart that was rebuilt instead of kept would have a
    // different window.
    const QWidget* chartWindow = priceChart(*prices)->Chart()->ChartWindow();

    // Two steps back, the second over a year and a half, then forward to the starting day. A line
    // begins with its date as year, month and day, so 2 June 2025 is "20250602:".
    const struct {
        ZDate date;
        const char* line;  // the line the list stands on
    } cases[] = {
        {pricedata_testing::MakeDate(2026, 12, 1), "20261201:"},
        {pricedata_testing::MakeDate(2025, 6, 2), "20250602:"},
        {pricedata_testing::MakeDate(2026, 12, 17), "20261217:"},
    };
    for (const auto& c : cases) {
        // Not silent, so the documents hear of the new date, but only after the frame's delay of
        // 500 ms; hence the wait that follows. A line index out of range gives an empty text and
        // fails the check.
        app.MainFrame()->SetWorkingDate(c.date, false);
        ProcessEventsUntil([&] { return lines.value(list->CurrentLine()).startsWith(c.line); });
        EXPECT_TRUE(lines.value(list->CurrentLine()).startsWith(c.line)) << c.line;
        EXPECT_EQ(priceChart(*prices)->Chart()->ChartWindow(), chartWindow) << "the chart stays, settings and all";
    }
}

TEST_F(NewUser, TheStatisticsBarFollowsTheActiveWindowAndClearsWithoutOne)
{
    // Two copies under different names give two documents to switch between, each with its own
    // selected stock.
    const fs::path folder = quorin::testing::makeTempDir("two");
    fs::copy_file(samples() / "sample.qrd", folder / "first.qrd");
    fs::copy_file(samples() / "sample.qrd", folder / "second.qrd");
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin"));
    auto* first = dynamic_cast<CQuorinDoc*>(app.OpenDocumentFile((folder / "first.qrd").string()));
    auto* second = dynamic_cast<CQuorinDoc*>(app.OpenDocumentFile((folder / "second.qrd").string()));
    ASSERT_TRUE(first && second);
    first->SelectStock("TULPENHOF");
    second->SelectStock("BRUGWERF");
    const ZStatBar& bar = *app.MainFrame()->StatBar();
    EXPECT_EQ(bar.PaneText(0), "BRUGWERF");

    QMdiArea* area = app.MainFrame()->GetMDIClient();
    // Finds the window that shows a document, or null. The cast assumes that every window in the
    // area is a CMDIChildWnd; the typed null is needed because all returns of the lambda must
    // deduce the same type.
    const auto windowOf = [area](CDocument* doc) {
        for (QMdiSubWindow* window : area->subWindowList())
            if (static_cast<CMDIChildWnd*>(window)->GetActiveDocument() == doc)
                return window;
        return static_cast<QMdiSubWindow*>(nullptr);
    };
    // The bar is read straight after the activation, with no events processed in between, so it
    // has to follow the window change directly.
    area->setActiveSubWindow(windowOf(first));
    EXPECT_EQ(bar.PaneText(0), "TULPENHOF");
    area->setActiveSubWindow(windowOf(second));
    EXPECT_EQ(bar.PaneText(0), "BRUGWERF");

    first->OnCloseDocument();
    second->OnCloseDocument();
    ProcessEventsFor(20);
    // Panes 0 to 9 must all be empty, so no figure of the last stock stays behind.
    for (int pane = 0; pane < 10; ++pane)
        EXPECT_TRUE(bar.PaneText(pane).isEmpty()) << pane;
}

TEST_F(NewUser, CtrlOAndCtrlNAnswerWhileADocumentWindowIsOpen)
{
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance(startSample()));
    ASSERT_NE(app.MainFrame()->MDIGetActive(), nullptr);

    const struct {
        Qt::Key key;
        const char* dialog;  // the class of the window the key opens
    } cases[] = {{Qt::Key_N, "QInputDialog"}, {Qt::Key_O, "QFileDialog"}};
    for (const auto& c : cases) {
        QString opened;
        // The handler is set before the key is sent, since the dialog has to be closed from
        // within. It notes the class name, which tells the two dialogs apart whatever the language
        // of their titles.
        whenModal([&opened](QWidget* dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        });
        // Shortcuts are matched against the active window, so the frame is made active and given
        // time to settle before the key is sent.
        QApplication::setActiveWindow(app.MainFrame());
        ProcessEventsFor(50);
        QTest::keyClick(app.MainFrame(), c.key, Qt::ControlModifier);
        ProcessEventsUntil([&opened] { return !opened.isEmpty(); });
        EXPECT_EQ(opened.toStdString(), c.dialog) << c.dialog;
    }
}

TEST_F(NewUser, TheRecentFileListShowsAnOpenedFileAtOnce)
{
    const fs::path folder = quorin::testing::makeTempDir("recent");
    fs::copy_file(samples() / "sample.qrd", folder / "recent.qrd");
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin"));
    // The menus are looked up afresh on each call, because the bar belongs to the price window
    // first and to the main window after closing. The items are read without opening the menu, so
    // the list must already be up to date. It matches with contains() because the entries are
    // numbered.
    const auto fileMenuHolds = [&app](const QString& name) {
        const QList<QMenu*> menus = app.MainFrame()->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
        if (menus.isEmpty())
            return false;
        const QList<QAction*> items = menus.front()->actions();
        return std::any_of(items.begin(), items.end(), [&name](const QAction* item) { return item->text().contains(name); });
    };
    ASSERT_NE(app.OpenDocumentFile((folder / "recent.qrd").string()), nullptr);
    ProcessEventsFor(20);
    EXPECT_TRUE(fileMenuHolds("recent.qrd")) << "the price window's File menu";
    app.CloseAllDocuments();
    ProcessEventsFor(20);
    EXPECT_TRUE(fileMenuHolds("recent.qrd")) << "the main window's File menu";
}

TEST_F(NewUser, TheIntroductionShowsOnceThePriceUpdateIsThere)
{
    FreshProfile(true);
    // Closes (and notes) any modal window while this test runs.
    QString shown;
    QTimer watch;
    // The lambda writes to shown, which is declared before the timer and therefore destroyed after
    // it.
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        }
    });
    // Started before the application, because a dialog may open during InitInstance and hold it
    // up; the timer keeps firing in the dialog's own event loop and closes it.
    watch.start(5);
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance(startSample()));
    ASSERT_NE(app.FirstPriceDocument(), nullptr);
    ProcessEventsFor(50);
    // Each modal window overwrites the name of the one before, so the introduction must also be
    // the last one seen.
    EXPECT_EQ(shown.toStdString(), "ZDlgIntro") << "the price update is there: the introduction points to it";
}

TEST_F(NewUser, NewPriceWindowsAndCascadeKeepEveryWindowReadable)
{
    const fs::path folder = quorin::testing::makeTempDir("cascade");
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin"));
    app.MainFrame()->resize(1200, 900);
    for (const char* name : {"a.qrd", "b.qrd", "c.qrd", "d.qrd"}) {
        fs::copy_file(samples() / "sample.qrd", folder / name);
        ASSERT_NE(app.OpenDocumentFile((folder / name).string()), nullptr);
    }
    ProcessEventsFor(20);
    // Measured once; the frame is not resized after this, so the same size serves for the check
    // after cascading.
    const QSize area = app.MainFrame()->GetMDIClient()->viewport()->size();
    // A new price window takes most of the workspace.
    ASSERT_NE(app.MainFrame()->MDIGetActive(), nullptr);
    // Only the active window is measured here. Multiplying before dividing keeps the integer
    // arithmetic exact enough: an area 1190 wide asks for at least 1190 * 4 / 5 = 952.
    EXPECT_GE(app.MainFrame()->MDIGetActive()->width(), area.width() * 4 / 5);
    EXPECT_GE(app.MainFrame()->MDIGetActive()->height(), area.height() * 4 / 5);

    ASSERT_TRUE(app.MainFrame()->ExecuteCommand(CMDIFrameWnd::ID_WINDOW_CASCADE));
    for (const QMdiSubWindow* window : app.MainFrame()->GetMDIClient()->subWindowList()) {
        // Cascading may shrink the windows, but not below two thirds: of a width of 1190 at least
        // 793 must remain, which leaves no more than 397 for the steps between them.
        EXPECT_GE(window->width(), area.width() * 2 / 3);
        EXPECT_GE(window->height(), area.height() * 2 / 3);
        // The whole frame of the window must lie within the area; touching its edge still counts
        // as inside.
        EXPECT_TRUE(QRect(QPoint(), area).contains(window->geometry())) << "inside the workspace";
    }
}

/*
 * Exercises the price window from its document down to the painted chart. The simpler tests work
 * on a document or a list view alone and send command ids through RouteCommand and RouteUpdateUI;
 * the others register the chart library and build a real frame around a document with Open.
 * Dialogs run inside the command that opens them, so their answers are handed to whenModal
 * beforehand. Dialog handlers and the transaction source live outside the document, so tests that
 * install them clear them again at their end.
 */
#include "price_doc_commands.h"
#include "price_frame.h"
#include "quorin_graph_view.h"
#include "quorin_view.h"

#include "com_runtime.h"
#include "graph_wnd.h"
#include "message_box.h"
#include "modal_test_helper.h"
#include "profile.h"
#include "program_resources.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QDialog>
#include <QListWidget>
#include <QAbstractScrollArea>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSplitter>

namespace {

// Common ground for the tests: the calendar is set up once per suite, before a test asks for a
// date, while the resources are chosen again before each test.
class PriceWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZCalendar::Init(); }
    // The window's texts come from the program's resources, whatever an earlier test made current.
    void SetUp() override { SetResourceModule(&BuiltInResources()); }

    // Prices are in cents, so 1234 is listed as 12.34. The stock is handed to the document and not
    // deleted here; the returned pointer lets a test make it current without looking it up by
    // name.
    static ZStock* AddStock(CQuorinDoc& doc, const std::string& name, std::vector<std::pair<ZDate, int>> prices)
    {
        ZStock* stock = NewStock(name);
        for (const auto& [date, cents] : prices)
            stock->SetPriceAt(date, cents);
        doc.AddStock(stock);
        doc.navigationOrder.push_back(name);
        return stock;
    }
    static ZDate Date(int y, int m, int d) { return ZDate().Set(y, m, d, false); }
};

// The current stock decides what is listed, so adding stocks is not enough. Three outcomes are
// kept apart: no current stock gives the single line "Geen gegevens", a stock without prices gives
// no lines, and a stock with prices gives a line for each day that was set.
TEST_F(PriceWindow, PriceListHasOneLinePerDayWithAClose)
{
    CQuorinDocUi doc;
    EXPECT_EQ(PriceListLines(doc), std::vector<std::string>{"Geen gegevens"});

    AddStock(doc, "Empty", {});
    // These prices cover the edges of the format: 5 cents must become 0.05, a close of 0 still
    // counts as a day, and 123456789 outgrows the seven-character column to 1234567.89. 4 January
    // has no price and gets no line.
    ZStock* aex = AddStock(doc, "Aex",
                           {{Date(2005, 1, 3), 1234}, {Date(2005, 1, 5), 0}, {Date(2005, 1, 6), 123456},
                            {Date(2005, 1, 7), 5}, {Date(2012, 11, 30), 123456789}});
    EXPECT_EQ(PriceListLines(doc), std::vector<std::string>{"Geen gegevens"});  // no current stock

    doc.currentStock = aex;
    EXPECT_EQ(PriceListLines(doc),
              (std::vector<std::string>{"20050103:   12.34", "20050105:    0.00", "20050106: 1234.56",
                                        "20050107:    0.05", "20121130: 1234567.89"}));
    doc.currentStock = doc.FindStock("Empty");
    EXPECT_TRUE(PriceListLines(doc).empty());
}

// The commands wait for different conditions: a new stock needs just the document, selecting and
// stepping need a stock in it, and the moving averages need a current stock.
TEST_F(PriceWindow, NewDocumentEnablesOnlyNewStockOfTheStockCommands)
{
    CQuorinDocUi doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Asks as a menu would: a fresh CCmdUI is routed through the document and then tells whether
    // the command is enabled.
    auto enabled = [&doc](unsigned id) {
        CCmdUI ui(id);
        RouteUpdateUI(doc, ui);
        return ui.IsEnabled();
    };
    using C = CQuorinDocUi;
    EXPECT_TRUE(enabled(C::kNewStock));
    for (unsigned id : {C::kSelectStock, C::kNext, C::kPrevious, C::kFirst, C::kLast, C::kEditStock, C::kManualEntry,
                        C::kMovingAverages, C::kOptions, C::kUpdatePrices, C::kMerge, C::kDeleteStocks})
        EXPECT_FALSE(enabled(id)) << id;

    AddStock(doc, "Aex", {});
    EXPECT_TRUE(enabled(C::kSelectStock));
    EXPECT_TRUE(enabled(C::kNext));
    EXPECT_FALSE(enabled(C::kMovingAverages));
    doc.SelectStock("Aex");
    EXPECT_TRUE(enabled(C::kMovingAverages));
    // A command whose dialog is not there stays disabled until it is installed.
    EXPECT_FALSE(enabled(C::kEditStock));
    int opened = 0;
    CQuorinDocUi::SetPriceDocDialog(C::kEditStock, [&opened](CQuorinDocUi&) { ++opened; });
    EXPECT_TRUE(enabled(C::kEditStock));
    EXPECT_TRUE(RouteCommand(doc, C::kEditStock));
    EXPECT_EQ(opened, 1);
    // An empty handler takes the dialog away again. One left installed would reach later tests and
    // refer to a counter that no longer exists.
    CQuorinDocUi::SetPriceDocDialog(C::kEditStock, {});
    EXPECT_FALSE(enabled(C::kEditStock));
}

// Both dialogs are replaced by one counter, so opened tells whether a command got as far as its
// dialog.
TEST_F(PriceWindow, AutomaticEntryNeedsStocksAndDeletingOptionsAsksFirst)
{
    LanguageResources().UseDutch();
    CQuorinDocUi doc;
    ASSERT_TRUE(doc.OnNewDocument());  // a stock list without stocks
    auto enabled = [&doc](unsigned id) {
        CCmdUI ui(id);
        RouteUpdateUI(doc, ui);
        return ui.IsEnabled();
    };
    using C = CQuorinDocUi;
    int opened = 0;
    for (unsigned id : {C::kAutomaticEntry, C::kDeleteOptions})
        C::SetPriceDocDialog(id, [&opened](C&) { ++opened; });
    EXPECT_FALSE(enabled(C::kAutomaticEntry)) << "needs stocks, not only a list";
    AddStock(doc, "Aex", {});
    EXPECT_TRUE(enabled(C::kAutomaticEntry));

    // Answers message boxes in place of the user, with 0 for No until setAnswer changes it. The
    // recorded text proves that the question was asked.
    MessageCapture answers(0);
    // The command counts as handled even when the answer is No: the result is true both times, and
    // only the counter shows the difference.
    EXPECT_TRUE(RouteCommand(doc, C::kDeleteOptions));
    ASSERT_EQ(answers.texts().size(), 1u);
    EXPECT_EQ(answers.texts()[0].substr(0, 12), "Waarschuwing");
    EXPECT_EQ(opened, 0) << "No keeps the price file";
    answers.setAnswer(1);
    EXPECT_TRUE(RouteCommand(doc, C::kDeleteOptions));
    EXPECT_EQ(opened, 1);
    for (unsigned id : {C::kAutomaticEntry, C::kDeleteOptions})
        C::SetPriceDocDialog(id, {});
    SetResourceModule(nullptr);
}

// Accepting the dialog must change the current stock and the name in the title; rejecting it must
// leave the current stock alone.
TEST_F(PriceWindow, SelectStockCommandMakesTheChosenStockCurrent)
{
    CQuorinDocUi doc;
    AddStock(doc, "Aex", {});
    AddStock(doc, "Bam", {});
    doc.SelectStock("Aex");
    whenModal([](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>("ctl_1000");
        EXPECT_EQ(list->selectedItems().size(), 1);  // the current stock
        // The old choice is cleared first, so that Bam ends up as the only selected item whatever
        // selection mode the list uses.
        list->clearSelection();
        list->findItems("Bam", Qt::MatchExactly).front()->setSelected(true);
        static_cast<QDialog*>(modal)->accept();
    });
    EXPECT_TRUE(RouteCommand(doc, CQuorinDocUi::kSelectStock));
    EXPECT_EQ(doc.currentStock->name, "Bam");
    EXPECT_NE(doc.GetTitle().find("(Bam)"), std::string::npos);

    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    RouteCommand(doc, CQuorinDocUi::kSelectStock);
    EXPECT_EQ(doc.currentStock->name, "Bam");  // cancelled: unchanged
}

// A view that only counts its updates, so that a test can tell a refresh from a command that
// changed nothing.
class CountingView : public DocumentView {
public:
    void OnUpdate(DocumentView*, long, void*) override { ++updates; }
    int updates = 0;
};

// Choosing percent twice must give one refresh: the first command changes chartMode to 1, the
// second finds it already there.
TEST_F(PriceWindow, ChartModeCommandsRefreshOnlyOnAChange)
{
    CQuorinDocUi doc;
    CountingView view;
    doc.AddView(&view);
    CCmdUI prices(CQuorinDocUi::kChartPrices);
    RouteUpdateUI(doc, prices);
    EXPECT_EQ(prices.GetCheck(), 1);

    RouteCommand(doc, CQuorinDocUi::kChartPercent);
    RouteCommand(doc, CQuorinDocUi::kChartPercent);
    EXPECT_EQ(doc.chartMode, 1);
    EXPECT_EQ(view.updates, 1);
    CCmdUI percent(CQuorinDocUi::kChartPercent);
    RouteUpdateUI(doc, percent);
    EXPECT_EQ(percent.GetCheck(), 1);
    // The view is declared after the document and so is destroyed before it; the document must let
    // go of it first.
    doc.RemoveView(&view);
}

// Fixture for tests that need a real chart inside a real frame. The chart's server library is
// registered once, before the first frame is opened.
class PriceWindowWithChart : public PriceWindow {
protected:
    // This hides the base class's function of the same name, which the test framework then does
    // not call by itself; without the call below the calendar would not be set up for this suite.
    static void SetUpTestSuite()
    {
        PriceWindow::SetUpTestSuite();
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
    }

    // Opens the chart's context menu as a right click does; its item of command.
    static QAction* openChartMenuAction(ZQuorinGraphView& view, int command)
    {
        auto* area = view.Chart()->ChartWindow()->findChild<QAbstractScrollArea*>(QStringLiteral("ctl_5100"));
        QWidget* pane = area ? area->viewport() : nullptr;
        if (!pane)
            return nullptr;
        const QPointF at = pane->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, pane->mapToGlobal(at), Qt::RightButton, Qt::RightButton, {});
        // sendEvent delivers the press before it returns, so the menu can be looked up straight
        // away.
        QApplication::sendEvent(pane, &press);
        auto* menu = view.Chart()->ChartWindow()->findChild<QMenu*>();
        if (!menu)
            return nullptr;
        // No popup stays open between the steps. The actions are read after the closing, and a
        // caller may still trigger the one it gets.
        menu->close();
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == command)
                return action;
        }
        return nullptr;
    }

    // The frame as the template builds it, around doc.
    std::unique_ptr<ZTGFrame> Open(CQuorinDocUi& doc)
    {
        // A test declares its document before the frame, so that the frame and its views are
        // destroyed while the document still exists.
        auto frame = std::make_unique<ZTGFrame>();
        // The unique_ptr owns the frame; deletion on close would destroy it a second time.
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        EXPECT_TRUE(frame->OnCreateClient(context));
        frame->resize(600, 400);
        frame->InitialUpdateFrame(&doc, true);
        // Lets waiting events, such as those of the layout, run before a test reads sizes or
        // texts.
        QApplication::processEvents();
        return frame;
    }
};

// Follows one session: the stored width, the list before a stock is chosen, a selection, a step to
// the next stock, and a change of date or language that must not rebuild the chart.
TEST_F(PriceWindowWithChart, FrameShowsListBesideChartAndFollowsTheCurrentStock)
{
    // Written before Open, because OnCreateClient reads it while it builds the splitter. The
    // larger of this and the width of a price line wins, so the check for 400 holds as long as a
    // line is no wider.
    WriteProfileInt("LocSize", "K_tekstvak", 400);
    CQuorinDocUi doc;
    const ZDate today = ZCalendar::Today();
    ZDate yesterday = today;
    yesterday.PrevDay();
    AddStock(doc, "Aex", {{yesterday, 1000}, {today, 1100}});
    AddStock(doc, "Bam", {{today, 250}});
    const auto frame = Open(doc);

    QSplitter* splitter = frame->Splitter();
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    auto* list = qobject_cast<CQuorinView*>(splitter->widget(0));
    auto* chart = qobject_cast<ZQuorinGraphView*>(splitter->widget(1));
    ASSERT_TRUE(list && chart);
    EXPECT_EQ(frame->GetActiveView(), chart);
    EXPECT_EQ(splitter->sizes().front(), 400);
    ASSERT_NE(chart->Chart(), nullptr);
    EXPECT_EQ(chart->Chart()->ChartWindow()->size(), chart->size());
    EXPECT_EQ(list->GetShownText(), "Geen gegevens");

    doc.SelectStock("Aex");
    // 1000 and 1100 cents come out as 10.00 and 11.00, the older day first and no line break after
    // the last.
    EXPECT_EQ(list->GetShownText().toStdString(),
              yesterday.Format() + ":   10.00\n" + today.Format() + ":   11.00");
    RouteCommand(doc, CQuorinDocUi::kNext);
    EXPECT_EQ(doc.currentStock->name, "Bam");
    EXPECT_EQ(list->GetShownText().toStdString(), today.Format() + ":    2.50");
    EXPECT_EQ(frame->windowTitle().toStdString(), doc.GetTitle());

    // The user switches the chart to a logarithmic scale; a working-date or
    // language change keeps the chart and its scale.
    QPointer<QWidget> before = chart->Chart()->ChartWindow();
    QAction* logarithmic = openChartMenuAction(*chart, ID_CHART_LOGARITHMIC);
    ASSERT_NE(logarithmic, nullptr);
    EXPECT_FALSE(logarithmic->isChecked());
    logarithmic->trigger();
    doc.UpdateAllViews(nullptr, ZQuorinGraphView::kHintDateOrLanguage);
    QApplication::processEvents();
    ASSERT_NE(chart->Chart(), nullptr);
    // A QPointer turns null when its widget is destroyed. Together with the equal address below,
    // this shows that the chart window was kept, not replaced by another.
    EXPECT_TRUE(before);
    EXPECT_EQ(chart->Chart()->ChartWindow(), before.data());
    logarithmic = openChartMenuAction(*chart, ID_CHART_LOGARITHMIC);
    ASSERT_NE(logarithmic, nullptr);
    EXPECT_TRUE(logarithmic->isChecked()) << "the scale survived";
    EXPECT_EQ(frame->windowTitle().toStdString(), doc.GetTitle()) << "the window keeps the document's name";
}

// A repaint must draw from what the list took over at its last update. Only UpdateAllViews makes
// it read the document again, and the new series, having no days, then leaves it empty.
TEST_F(PriceWindowWithChart, ListKeepsItsClosesUntilTheNextUpdate)
{
    CQuorinDocUi doc;
    const ZDate today = ZCalendar::Today();
    AddStock(doc, "Aex", {{today, 1000}});
    const auto frame = Open(doc);
    auto* list = qobject_cast<CQuorinView*>(frame->Splitter()->widget(0));
    ASSERT_NE(list, nullptr);
    doc.SelectStock("Aex");
    const QString shown = list->GetShownText();

    // The lines are written as they come into sight: a series replaced
    // before the views hear of it must not be read, nor a freed one.
    doc.currentStock->prices = std::make_unique<ZDaySeries>();
    // repaint draws at once, where update would merely schedule it, so the check below follows a
    // real paint.
    list->repaint();
    EXPECT_EQ(list->GetShownText(), shown);
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(list->GetShownText(), "");
}

// Commands are tested in two directions: the view is asked for the state of commands that the
// document handles, and a command coming from the chart must end up in the document's dialog
// handler.
TEST_F(PriceWindowWithChart, ContextMenuReachesTheDocument)
{
    CQuorinDocUi doc;
    AddStock(doc, "Aex", {});
    const auto frame = Open(doc);
    auto* chart = qobject_cast<ZQuorinGraphView*>(frame->Splitter()->widget(1));
    EXPECT_TRUE(chart->QueryCommandUI(CQuorinDocUi::kSelectStock).IsEnabled());
    EXPECT_TRUE(chart->QueryCommandUI(CQuorinDocUi::kNext).IsEnabled());

    // "&Selecteer" in the chart's menu posts its command to the view.
    CQuorinDocUi::SetPriceDocDialog(CQuorinDocUi::kManualEntry, [](CQuorinDocUi& d) { d.SetTitle("entered"); });
    doc.SelectStock("Aex");
    chart->Chart()->OnChartCommand(CQuorinDocUi::kManualEntry);
    // The command was posted, so its handler runs here; without this call the title would not have
    // changed yet.
    QApplication::processEvents();
    EXPECT_EQ(doc.GetTitle(), "entered");
    CQuorinDocUi::SetPriceDocDialog(CQuorinDocUi::kManualEntry, {});
}

// Takes a picture of the chart window as it paints now, so that two states can be compared pixel
// by pixel.
QImage ChartImage(ZQuorinGraphView& view)
{
    return view.Chart()->ChartWindow()->grab().toImage();
}

// Compares the chart with two reference pictures: first is the whole series, zoomed is the same
// after one turn of the wheel. The scroll bar tells them apart too, with a maximum of 0 when not
// zoomed in and above 0 when zoomed.
TEST_F(PriceWindowWithChart, SettingsHintRefillsTheChartOnlyWhenWhatItShowsChanged)
{
    CQuorinDocUi doc;
    ZDate day = ZCalendar::Today();
    std::vector<std::pair<ZDate, int>> closes;
    // The closes stay between 1000 and 1299 cents and jump about, so the line has a clear shape: i
    // = 8 gives 1296 and i = 9 gives 1033.
    for (int i = 0; i < 40; ++i, day.PrevDay())
        closes.push_back({day, 1000 + (i * 37) % 300});
    AddStock(doc, "Aex", closes);
    std::vector<ChartTransaction> transactions;
    // The source refers to the local vector, so transactions added later are seen without
    // installing it again. For the same reason it must be cleared before the vector goes.
    SetChartTransactionSource([&transactions] { return transactions; });
    const auto frame = Open(doc);
    doc.SelectStock("Aex");
    auto* chart = qobject_cast<ZQuorinGraphView*>(frame->Splitter()->widget(1));
    ASSERT_TRUE(chart && chart->Chart());
    auto* pane = chart->Chart()->ChartWindow()->findChild<QAbstractScrollArea*>(QStringLiteral("ctl_5100"));
    ASSERT_NE(pane, nullptr);
    const auto hint = [&doc] { doc.UpdateAllViews(nullptr, ZQuorinGraphView::kHintSettings); };
    const QImage first = ChartImage(*chart);

    // The user zooms in; a hint that changes nothing the chart shows keeps it.
    const QPointF at = pane->viewport()->rect().center();
    // 120 is one notch of a common wheel; with Ctrl held it zooms the chart.
    QWheelEvent wheel(at, pane->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane->viewport(), &wheel);
    const QImage zoomed = ChartImage(*chart);
    // The wheel must really have changed the picture, or the comparison after the hint would prove
    // nothing.
    ASSERT_NE(zoomed, first);
    ASSERT_GT(pane->horizontalScrollBar()->maximum(), 0);
    hint();
    EXPECT_EQ(ChartImage(*chart), zoomed);
    EXPECT_GT(pane->horizontalScrollBar()->maximum(), 0);

    // A change of the chart's look or of its plan refills it from the start;
    // changed back, it paints as it first did.
    struct Change {
        const char* section;
        const char* entry;
        int value;
        int back;
    };
    // Each setting goes to 1 and back to 0 before the next one is tried, so both start from the
    // same picture and a difference can be traced to one entry.
    for (const Change& change : {Change{"Graph", "Hor", 1, 0}, Change{"Graph", "VG1active", 1, 0}}) {
        SCOPED_TRACE(change.entry);
        WriteProfileInt(change.section, change.entry, change.value);
        hint();
        EXPECT_NE(ChartImage(*chart), first);
        EXPECT_EQ(pane->horizontalScrollBar()->maximum(), 0) << "the zoom starts over";
        WriteProfileInt(change.section, change.entry, change.back);
        hint();
        EXPECT_EQ(ChartImage(*chart), first);
    }

    // With strokes shown, a portfolio that brings a transaction of another
    // stock leaves the zoom; one of this stock adds a stroke.
    WriteProfileInt("Depot", "ShowTrans", 1);
    // There are no transactions yet, so switching the strokes on leaves the picture as it was.
    hint();
    EXPECT_EQ(ChartImage(*chart), first);
    // The same wheel event on the same unzoomed chart gives the same zoom, so the earlier picture
    // serves again.
    QApplication::sendEvent(pane->viewport(), &wheel);
    ASSERT_EQ(ChartImage(*chart), zoomed);
    ZDate traded = ZCalendar::Today();
    for (int i = 0; i < 5; ++i)
        traded.PrevDay();
    // The chart shows Aex, so a Bam transaction changes nothing in it. The Aex one that follows
    // lies five days back, well within the forty days of closes, and its stroke makes the chart
    // refill and lose the zoom.
    transactions.push_back({"Bam", traded, 0, true});
    hint();
    EXPECT_EQ(ChartImage(*chart), zoomed);
    transactions.push_back({"Aex", traded, 0, true});
    hint();
    EXPECT_NE(ChartImage(*chart), first);
    EXPECT_EQ(pane->horizontalScrollBar()->maximum(), 0);
    // With the transactions gone and the setting off, the chart must be back at its first picture.
    transactions.clear();
    WriteProfileInt("Depot", "ShowTrans", 0);
    hint();
    EXPECT_EQ(ChartImage(*chart), first);
    SetChartTransactionSource({});
}

// The chart's bitmaps, wherever the print command may put them.
QStringList chartBitmaps()
{
    // Collects full paths of files whose names begin with qrnprt. The caller compares the lists
    // from before and after printing, so files that were already there do no harm.
    QStringList found;
    for (const QString& folder : {QDir::tempPath(), QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)})
        for (const QString& name : QDir(folder).entryList({"qrnprt*"}, QDir::Files))
            found << folder + "/" + name;
    return found;
}

// Prints through the real dialog into a PDF file and then reads that file back with pdftotext and
// pdfimages, which must be installed for the test to pass.
TEST_F(PriceWindowWithChart, PrintCommandPrintsTheChartUnderTheStocksName)
{
    std::string error;
    // Printing has a server library of its own; the suite registers just the chart's.
    ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    CQuorinDocUi doc;
    const ZDate today = ZCalendar::Today();
    ZDate yesterday = today;
    yesterday.PrevDay();
    AddStock(doc, "Aex", {{yesterday, 1000}, {today, 1100}});
    doc.SelectStock("Aex");
    const auto frame = Open(doc);
    auto* chart = qobject_cast<ZQuorinGraphView*>(frame->Splitter()->widget(1));
    ASSERT_TRUE(chart->QueryCommandUI(ZQuorinGraphView::kPrintCommand).IsEnabled());
    const QStringList before = chartBitmaps();

    // The user chooses a PDF file as the device, prints and closes.
    const auto pdf = quorin::testing::makeTempDir("chartprint") / "chart.pdf";
    // This runs while the dialog is open inside RouteCommand. The path goes into column 1 of the
    // grid's last row, in place of the device; the first button prints and the second closes the
    // dialog, which lets the command return.
    whenModal([&pdf](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>("ctl_2002");
        ASSERT_NE(grid, nullptr);
        QTableWidgetItem* device = grid->item(grid->rowCount() - 1, 1);
        ASSERT_NE(device, nullptr);
        device->setText(QString::fromStdString(pdf.string()));
        dialog->findChild<QPushButton*>("ctl_2003")->click();
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    // Records message boxes, so that a complaint during printing shows up in the check below.
    MessageCapture capture;
    EXPECT_TRUE(RouteCommand(*chart, ZQuorinGraphView::kPrintCommand));
    EXPECT_TRUE(capture.messages().empty());
    EXPECT_TRUE(std::filesystem::exists(pdf));
    QProcess text;
    // The dash makes pdftotext write to standard output, where it can be read without another
    // file.
    text.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Aex")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromStdString(today.Format())));
    QProcess images;  // the chart itself, as a picture on the page
    images.start("pdfimages", {"-list", QString::fromStdString(pdf.string())});
    ASSERT_TRUE(images.waitForFinished(30000));
    const QString list = QString::fromUtf8(images.readAllStandardOutput());
    // pdfimages lists one row per picture, with the word image as its type and the encoding in a
    // later column. A jpeg there would mean lossy compression, which blurs thin lines and small
    // text.
    EXPECT_GE(list.count(" image "), 1);
    EXPECT_FALSE(list.contains("jpeg"));  // kept sharp
    // The command must have removed the bitmaps it made on the way.
    EXPECT_EQ(chartBitmaps(), before);
}

// A view without a document is enough, as the menu belongs to the view. The order counts: select,
// enter, a separator, and at least one more item.
TEST_F(PriceWindow, ListMenuBeginsWithTheDocumentsCommands)
{
    CQuorinView view;
    const auto& items = view.GetContextMenu().children;
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0].text, "&Selecteer");
    EXPECT_EQ(items[0].id, CQuorinDocUi::kSelectStock);
    EXPECT_EQ(items[1].text, "&Invoeren");
    EXPECT_EQ(items[1].id, CQuorinDocUi::kManualEntry);
    EXPECT_TRUE(items[2].isSeparator());
}

// K_type is written before Open because the frame's constructor already asks the placement for its
// geometry. Open resizes the frame to 600 by 400, yet the result is 500 wide, so the placement
// applied in InitialUpdateFrame has the last word.
TEST_F(PriceWindowWithChart, StoredPlacementOpensThere)
{
    WriteProfileInt("LocSize", "K_type", 0);
    CQuorinDocUi doc;
    const auto frame = Open(doc);
    EXPECT_EQ(frame->geometry(), QRect(10, 10, 500, 400));
}

}  // namespace

/*
 * Opens real portfolio windows on a small in-memory portfolio and checks what the user would see:
 * pane layout, grid texts, chart titles, dialogs, exported files and printed pages. The first
 * fixture resets the profile, adds a stock and fixes the working date, so the expected amounts can
 * be worked out by hand. The second adds the installed command handlers and captures messages.
 * Much of the window is built after its first paint, so the tests open it through a helper that
 * runs the event loop before anything is checked.
 */
#include "pf_current_view.h"
#include "pf_doc_test_support.h"
#include "pf_frame.h"
#include "pf_graph_view.h"
#include "pf_history_view.h"
#include "pf_window.h"
#include "sel_period_dialog.h"

#include "com_runtime.h"
#include "english_resources.h"
#include "flex_grid.h"
#include "graph_wnd.h"
#include "message_box.h"
#include "modal_test_helper.h"
#include "message_text.h"
#include "profile.h"
#include "program_resources.h"
#include "quorin_doc_host.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QProcess>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>

#include <filesystem>

using namespace portfolio_testing;

namespace {

class PortfolioWindow : public PortfolioTest {
protected:
    // Runs once for all tests of the suite. The chart server library must be registered before a
    // window opens, or the chart pane would have no chart to test.
    static void SetUpTestSuite()
    {
        pricedata_testing::InitTestCalendar();
        SetResourceModule(&BuiltInResources());
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
    }

    void SetUp() override
    {
        PortfolioTest::SetUp();
        // A null key removes the whole section, so each test starts from the built-in defaults and
        // not from what an earlier test stored.
        for (const char* section : {"LocSize", "Depot", "PfPeriod", "PfShowPeriod"})
            WriteProfileString(section, nullptr, nullptr);
        AddFlatStock("KPN", 1000);
        host.priceDocuments = {&doc};
        // A fixed date keeps the outcome independent of the day the tests run. It lies after the
        // transactions that Fill adds, so these all count.
        GetQuorinDocHost().SetWorkingDate(MakeDate(2002, 6, 3));
    }
    // The working date lives in the shared document host and would otherwise leak into the next
    // test.
    void TearDown() override { GetQuorinDocHost().SetWorkingDate(ZCalendar::Today()); }

    // A portfolio of a deposit, a purchase and a sale of KPN.
    void Fill(CPfDoc& pf)
    {
        ASSERT_TRUE(pf.OnNewDocument());
        ZPortfolio& engine = *pf.Engine();
        // Amounts are in cents. Cash becomes 1000.00 - 80.00 - 5.00 + 36.00 = 951.00. The 6 shares
        // left at a price of 10.00 are worth 60.00, which makes the total of 1011.00 that later
        // tests expect.
        engine.AddTransaction(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
        engine.AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "KPN", 800, 500));
        engine.AddTransaction(Trade(MakeDate(2002, 2, 1), kSellStock, 4, "KPN", 900));
    }

    // Follows the order the frame needs: construct, create the panes, then the initial update.
    // Callers declare the document before the frame, so that the frame is destroyed first while
    // its document still exists.
    std::unique_ptr<ZTTGFrame> Open(CPfDoc& pf)
    {
        auto frame = std::make_unique<ZTTGFrame>();
        // The unique_ptr owns the frame; deletion on close would free it a second time.
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        CCreateContext context;
        context.m_pCurrentDoc = &pf;
        EXPECT_TRUE(frame->OnCreateClient(context));
        frame->resize(700, 600);
        frame->InitialUpdateFrame(&pf, true);
        // The window paints, then fills its grids.
        QApplication::processEvents();
        // Delivers what the first round of events has posted, so that work put off until after the
        // first paint is done when the caller gets the frame.
        QCoreApplication::sendPostedEvents();
        return frame;
    }

    pf_doc_testing::TestPfHost host;
};

TEST_F(PortfolioWindow, StackedPanesInViewOrderWithTheHistoryActive)
{
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    QSplitter* outer = frame->OuterSplitter();
    ASSERT_EQ(outer->count(), 3);
    EXPECT_EQ(frame->InnerSplitter(), nullptr);
    EXPECT_EQ(outer->orientation(), Qt::Vertical);
    // With the LocSize section cleared, both heights fall back to the default of 150.
    EXPECT_EQ(outer->sizes()[0], 150);
    EXPECT_EQ(outer->sizes()[1], 150);
    ASSERT_EQ(pf.GetViews().size(), 3u);
    EXPECT_NE(dynamic_cast<ZPfCurrent*>(pf.GetViews()[0]), nullptr);
    EXPECT_NE(dynamic_cast<ZPfHistory*>(pf.GetViews()[1]), nullptr);
    EXPECT_NE(dynamic_cast<ZPfGraphView*>(pf.GetViews()[2]), nullptr);
    // Index 1 is the history, which is the active view in the stacked layout.
    EXPECT_EQ(frame->GetActiveView(), outer->widget(1));
}

TEST_F(PortfolioWindow, GridsSideBySideAboveTheActiveChart)
{
    // Must be stored before the frame is opened, since OnCreateClient reads it once while creating
    // the panes.
    WriteProfileInt("LocSize", "P_naast", 1);
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    QSplitter* inner = frame->InnerSplitter();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->orientation(), Qt::Horizontal);
    EXPECT_EQ(inner->sizes()[0], 150);
    // Side by side, the history setting gives the height of the grids' row, while the current
    // setting gives the width of the first grid.
    EXPECT_EQ(frame->OuterSplitter()->sizes()[0], 150);
    EXPECT_NE(qobject_cast<ZPfCurrent*>(inner->widget(0)), nullptr);
    // The outer splitter holds just the grids' row and the chart here, so the chart is at index 1
    // and not 2.
    EXPECT_EQ(frame->GetActiveView(), frame->OuterSplitter()->widget(1));
    EXPECT_NE(qobject_cast<ZPfGraphView*>(frame->GetActiveView()), nullptr);
}

TEST_F(PortfolioWindow, APaneTooLowForItsRowsShowsThePositionsFromTheTopAndTheNewestTransactions)
{
    CPfDoc pf;
    Fill(pf);
    // Eight more stocks make 9 positions and 11 transactions, more than a pane of the default
    // height can show. The purchases are dated before the sale of KPN, so that sale stays the
    // newest transaction.
    for (const char* name : {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH"}) {
        AddFlatStock(name, 1000);
        pf.Engine()->AddTransaction(Trade(MakeDate(2002, 1, 4), kBuyStock, 10, name, 800, 500));
    }
    const auto frame = Open(pf);
    frame->show();
    // The scroll to the newest row is started by a zero timer after the fill, so it needs the
    // event loop to run again after the window is shown.
    QApplication::processEvents();
    QApplication::processEvents();
    auto* current = qobject_cast<ZPfCurrent*>(frame->OuterSplitter()->widget(0));
    auto* history = qobject_cast<ZPfHistory*>(frame->OuterSplitter()->widget(1));
    const CvsFlexGrid* positions = current->Grid();
    // Guards the test itself: if all rows fitted, no grid would scroll and the checks below would
    // pass without proving anything. GetRows counts the header, hence the minus one.
    ASSERT_GT(positions->GetRows() - 1, positions->viewport()->height() / positions->rowHeight(0)) << "more than fit";
    EXPECT_EQ(positions->rowAt(0), 0) << "the first position on top";
    EXPECT_EQ(positions->visualRect(positions->model()->index(0, 0)).top(), 0) << "not half under the header";

    const CvsFlexGrid* lines = history->Grid();
    // The item model counts data rows from 0 and leaves out the header, which GetRows includes.
    // With 11 transactions GetRows gives 12 and the last index is 10.
    const int last = lines->GetRows() - 2;
    ASSERT_GT(last, lines->viewport()->height() / lines->rowHeight(0));
    EXPECT_LE(lines->visualRect(lines->model()->index(last, 0)).bottom(), lines->viewport()->height())
        << "the newest transaction whole in view";
}

TEST_F(PortfolioWindow, StoredPlacement)
{
    WriteProfileInt("LocSize", "P_type", 0);
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    // The frame gets this rectangle although Open resized it to 700 by 600 before, because the
    // placement is applied in InitialUpdateFrame. Only P_type is stored, so the numbers are the
    // placement's defaults.
    EXPECT_EQ(frame->geometry(), QRect(10, 10, 500, 400));
}

TEST_F(PortfolioWindow, AGridIsBuiltAtItsFirstUseElseOnceItsViewHasPainted)
{
    ZPfCurrent unshown;
    EXPECT_EQ(unshown.findChild<CvsFlexGrid*>(), nullptr) << "nothing builds it before it is needed";
    // Asking for the selection does not build the grid: without one there can be no selected row.
    EXPECT_EQ(unshown.SelectedRow(), nullptr);
    CvsFlexGrid* grid = unshown.Grid();
    EXPECT_EQ(unshown.findChild<CvsFlexGrid*>(), grid);
    EXPECT_EQ(unshown.Grid(), grid) << "built once";
    EXPECT_EQ(grid->objectName(), "ctl_1431");
    // Tab order as if the grid had been built with the view: before the period button.
    QWidget* next = unshown.nextInFocusChain();
    // The focus chain is a ring, so reaching the view again ends the walk. Whichever of the grid
    // and the button comes first stops it, and the check below wants the grid.
    while (next != grid && next != unshown.PeriodButton() && next != &unshown)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, grid);

    ZPfHistory shown;
    shown.resize(400, 300);
    // Here nobody calls Grid(); showing the view and running its events must be enough to build
    // it.
    shown.show();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    auto* built = shown.findChild<CvsFlexGrid*>();
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->isVisible());
    // The history view has no other widgets and no margins, so its grid fills the whole view.
    EXPECT_EQ(built->geometry(), shown.rect()) << "in the place the view kept for it";
    int asked = -1;
    QObject::connect(&shown, &ZPfGridView::SortRequested, [&asked](int col) { asked = col; });
    // The view passes the grid's signal on as its own, with the column unchanged.
    emit built->SortRequested(3);
    EXPECT_EQ(asked, 3) << "a header click reaches the view";
}

TEST_F(PortfolioWindow, GridsShowTheModelsAndOfferTheSelectedRow)
{
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    auto* current = qobject_cast<ZPfCurrent*>(frame->OuterSplitter()->widget(0));
    auto* history = qobject_cast<ZPfHistory*>(frame->OuterSplitter()->widget(1));
    CvsFlexGrid* grid = current->Grid();
    EXPECT_EQ(grid->objectName(), "ctl_1431");
    // One header row and one position: the purchase and the partial sale of KPN are netted to 10 -
    // 4 = 6 shares.
    ASSERT_EQ(grid->GetRows(), 2);
    EXPECT_EQ(grid->GetTextMatrix(1, 2), "6");
    // Green marks a gain: 6 shares bought at 8.00 and now priced at 10.00 have gained 12.00.
    EXPECT_EQ(grid->GetCellForeColor(1, 6), QColor(0, 128, 0));
    EXPECT_EQ(current->SummaryLabel(0)->text(), "Liquide: 951.00  Fondswaarde: 60.00  Totaal: 1011.00");
    EXPECT_EQ(current->PeriodButton()->text().size(), 8);

    EXPECT_EQ(current->GetSelectedRowText(), "");
    grid->Select(1, 0);
    // Each column's text is followed by a blank, the last one too, so the expected string ends in
    // a space.
    EXPECT_EQ(current->GetSelectedRowText(), "KPN Aankoop aandelen 6 8.00 10.00 60.00 12.00 ");
    ASSERT_NE(current->SelectedRow(), nullptr);
    EXPECT_EQ(current->SelectedRow()->transaction.amount, 6);

    CvsFlexGrid* lines = history->Grid();
    // The header, the deposit, the purchase and the sale.
    ASSERT_EQ(lines->GetRows(), 4);
    EXPECT_EQ(lines->GetCols(), 10);
    EXPECT_EQ(lines->GetTextMatrix(3, 2), "Verkoop aandelen");
    lines->Select(3, 0);
    EXPECT_EQ(history->GetSelectedRowText(), "20020201 KPN Verkoop aandelen 4 9.00 0.00 ");
    EXPECT_EQ(history->SelectedRow()->transaction.action, kSellStock);
    // The rows start in ascending order, so the first click on column 0 reverses them and moves
    // the sale from row 3 to row 1.
    history->OnSortRequest(0);
    EXPECT_EQ(lines->GetTextMatrix(1, 2), "Verkoop aandelen") << "newest first";

    // The close command takes the current view's row with its position.
    std::string closed;
    // The handler refers to a local variable but is stored in a static table of the document
    // class. It has to be cleared again below, before that variable goes out of scope.
    CPfDoc::SetPfDocDialog(CPfDoc::kClosePosition, [&closed](CPfDoc&, const ZPfSelection* row) {
        closed = row->text;
        return false;
    });
    EXPECT_TRUE(RouteCommand(pf, CPfDoc::kClosePosition));
    CPfDoc::SetPfDocDialog(CPfDoc::kClosePosition, {});
    EXPECT_EQ(closed, "KPN Aankoop aandelen 6 8.00 10.00 60.00 12.00 ");
}

TEST_F(PortfolioWindow, ChartFollowsTheGraphKind)
{
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    auto* view = qobject_cast<ZPfGraphView*>(frame->OuterSplitter()->widget(2));
    ASSERT_NE(view->Chart(), nullptr);
    ASSERT_NE(view->GraphMenu(), nullptr);
    const QList<QAction*> kinds = view->GraphMenu()->actions();
    ASSERT_EQ(kinds.size(), 8);
    EXPECT_TRUE(kinds[0]->isChecked());
    EXPECT_EQ(kinds[1]->text(), "Winst");
    // A mark in each grid shows whether a kind change rebuilt it.
    auto* current = qobject_cast<ZPfCurrent*>(frame->OuterSplitter()->widget(0));
    auto* history = qobject_cast<ZPfHistory*>(frame->OuterSplitter()->widget(1));
    // The mark exists only in the grid and not in the model, so a refill would overwrite it.
    // Finding it afterwards proves that the grid was left alone.
    current->Grid()->SetTextMatrix(1, 0, "mark");
    history->Grid()->SetTextMatrix(1, 0, "mark");

    // The kind changes through its document command, as a menu choice would do it, so the tick and
    // the chart follow from the document's update.
    ASSERT_TRUE(RouteCommand(pf, CPfDoc::kGraphKindCommands[2]));
    EXPECT_EQ(current->Grid()->GetTextMatrix(1, 0), "mark") << "the chart alone follows the kind";
    EXPECT_EQ(history->Grid()->GetTextMatrix(1, 0), "mark");
    EXPECT_TRUE(kinds[2]->isChecked());
    EXPECT_FALSE(kinds[0]->isChecked());
    // An ordinary kind, the margin kind with its own text, and an unknown kind, which leaves the
    // bracket open.
    EXPECT_EQ(ZPfGraphView::VerticalTitle(2), "Koers (Ratio)");
    EXPECT_EQ(ZPfGraphView::VerticalTitle(7), "Koers (Margin)");
    EXPECT_EQ(ZPfGraphView::VerticalTitle(9), "Koers (");
}

// Every text the window shows: labels, buttons and their tips, grid titles,
// summary lines, the chart's menus and its titles, without mnemonic marks.
QStringList WindowTexts(ZTTGFrame& frame)
{
    QStringList texts;
    // Takes the text by value because removing the marks changes it. Empty texts are dropped,
    // since many widgets have no tip.
    auto add = [&texts](QString text) {
        if (!text.isEmpty())
            texts << text.remove('&');
    };
    for (const QLabel* label : frame.findChildren<QLabel*>())
        add(label->text());
    for (const QWidget* widget : frame.findChildren<QWidget*>())
        add(widget->toolTip());
    for (const QPushButton* button : frame.findChildren<QPushButton*>())
        add(button->text());
    for (const CvsFlexGrid* grid : frame.findChildren<CvsFlexGrid*>()) {
        for (int col = 0; col < grid->GetCols(); ++col)
            add(QString::fromStdString(grid->GetTextMatrix(0, col)));
    }
    auto* graph = qobject_cast<ZPfGraphView*>(frame.OuterSplitter()->widget(2));
    // The chart's own menu belongs to the chart window and not to the view, so it is searched for
    // there.
    for (const QMenu* menu : graph->Chart()->ChartWindow()->findChildren<QMenu*>()) {
        add(menu->title());
        for (const QAction* action : menu->actions())
            add(action->text());
    }
    for (const QAction* action : graph->GraphMenu()->actions())
        add(action->text());
    // Asks for the title of each kind and not just the one on show, so that a kind without a
    // translation is noticed too.
    for (int kind = 0; kind < CPfDoc::kGraphKindCount; ++kind)
        add(QString::fromStdString(ZPfGraphView::VerticalTitle(kind)));
    return texts;
}

TEST_F(PortfolioWindow, EveryTextIsInTheCurrentLanguage)
{
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    // Collected before the switch: it shows that the search finds these texts at all, without
    // which the absence of Dutch words below would mean little.
    const QStringList dutch = WindowTexts(*frame);
    for (const char* text : {"Fonds", "Weging", "Kosten", "Winst sinds:", "Periode van de winst sinds", "Grafiek",
                             "Afwezige waarden", "Verwijderen", "Koers (Gelijkmatigheid)", "Datum"})
        EXPECT_TRUE(dutch.contains(text)) << text;
    EXPECT_TRUE(dutch.filter("Rend/Risc: ").size() == 1) << dutch.join('|').toStdString();

    // Stays in scope to the end of the test, because VerticalTitle looks up its words when
    // WindowTexts calls it.
    const quorin::testing::EnglishResources english;
    // This hint makes the chart view throw its chart away and build a new one, since menus and
    // titles keep the language they were made in.
    pf.UpdateAllViews(nullptr, ZPfGraphView::kHintDateOrLanguage);
    QApplication::processEvents();
    const QStringList texts = WindowTexts(*frame);
    for (const char* text : {"Stock", "Weight", "Costs", "Profit since:", "Graph", "Missing values", "Delete",
                             "Price (Evenness)", "Date", "Cash: 951.00  Stock value: 60.00  Total: 1011.00"})
        EXPECT_TRUE(texts.contains(text)) << text << " in " << texts.join('|').toStdString();
    // Word boundaries keep the pattern to whole words, so that "Rend" does not match inside
    // "Trend".
    const QRegularExpression dutchWord(
        "\\b(Fonds|Actie|Aantal|Huidig|Effectief|Weging|Kosten|Datum|Koers|Winst|Waarde|Afdrukken|Grafiek|"
        "Verwijderen|Toevoegen|Afwezige|Liquide|Fondswaarde|Totaal|Resultaat|Gelijkmatigheid|Rend|sinds|Periode|"
        "Geïnvesteerd|Gerealiseerd|Ongerealiseerd|belegd)\\b");
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(dutchWord)) << text.toStdString();
}

TEST_F(PortfolioWindow, PeriodDialogStoresOnlyValidValuesOnOk)
{
    MessageCapture messages;
    {
        ZSelPeriod dialog("PfShowPeriod", nullptr);
        // Without stored settings the dialog starts on a relative period of 100 years, with the
        // date field disabled until the absolute choice is made.
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("ctl_1729")->isChecked());
        EXPECT_EQ(dialog.findChild<QLineEdit*>("ctl_1731")->text(), "100");
        EXPECT_EQ(dialog.findChild<QComboBox*>("ctl_1732")->currentText(), "jaren");
        EXPECT_FALSE(dialog.findChild<QLineEdit*>("ctl_1730")->isEnabled());

        dialog.findChild<QRadioButton*>("ctl_1728")->setChecked(true);
        EXPECT_TRUE(dialog.findChild<QLineEdit*>("ctl_1730")->isEnabled());
        // 30 February exists in no year, so the text has the right form but is no date.
        dialog.findChild<QLineEdit*>("ctl_1730")->setText("20040230");
        dialog.accept();
        EXPECT_NE(dialog.ModalResult(), IDOK) << "stays open";
        dialog.reject();
    }
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Ongeldige datum.\nGebruik formaat jjjjmmdd"});
    // The default of -1 is returned only when the key is absent; a confirmed absolute date stores
    // 1, as shown below.
    EXPECT_EQ(GetProfileInt("PfShowPeriod", "Absolute", -1), -1) << "nothing written before the check passes";

    ZSelPeriod dialog("PfShowPeriod", nullptr);
    dialog.findChild<QRadioButton*>("ctl_1728")->setChecked(true);
    // 2004 is a leap year, so 29 February passes the same check that refused the 30th.
    dialog.findChild<QLineEdit*>("ctl_1730")->setText("20040229");
    dialog.accept();
    EXPECT_EQ(dialog.ModalResult(), IDOK);
    EXPECT_EQ(GetProfileInt("PfShowPeriod", "Absolute", -1), 1);
    EXPECT_EQ(GetProfileString("PfShowPeriod", "Date", ""), "20040229");
}

TEST_F(PortfolioWindow, PeriodDialogSpeaksEnglishAndStoresTheUnitAsBefore)
{
    const quorin::testing::EnglishResources english;
    ZSelPeriod dialog("PfShowPeriod", nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Select period");
    EXPECT_EQ(dialog.findChild<QRadioButton*>("ctl_1729")->text(), "&Relative date");
    auto* scale = dialog.findChild<QComboBox*>("ctl_1732");
    EXPECT_EQ(scale->currentText(), "years");
    // Index 1 is the months entry. It reads in English on screen but is stored as "maanden", so a
    // setting means the same whichever language the program runs in.
    scale->setCurrentIndex(1);
    dialog.findChild<QLineEdit*>("ctl_1731")->setText("6");
    dialog.accept();
    EXPECT_EQ(dialog.ModalResult(), IDOK);
    EXPECT_EQ(GetProfileString("PfShowPeriod", "Scale", ""), "maanden");
}

TEST_F(PortfolioWindow, TransactionsForThePriceChart)
{
    CPfDoc pf;
    Fill(pf);
    const std::vector<ChartTransaction> marks = ChartTransactionsOf({&pf});
    // Fill makes three transactions; the deposit is left out, which leaves the purchase at index 0
    // and the sale at index 1.
    ASSERT_EQ(marks.size(), 2u) << "the deposit is no trade";
    EXPECT_EQ(marks[0].stock, "KPN");
    EXPECT_EQ(marks[1].action, kSellStock);
}


// The print bitmaps, wherever the print commands may put them.
QStringList PrintBitmaps()
{
    // Callers compare a list from before a command with one from after it, so bitmaps that were
    // already there do not disturb the result.
    QStringList found;
    for (const QString& folder : {QDir::tempPath(), QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)})
        for (const QString& name : QDir(folder).entryList({"qrnprt*"}, QDir::Files))
            found << folder + "/" + name;
    return found;
}

// Returns whatever the tool wrote to its standard output. A tool that cannot be started gives an
// empty text, so the caller's search for expected words then fails.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PortfolioOutput : public PortfolioWindow {
protected:
    void SetUp() override
    {
        PortfolioWindow::SetUp();
        // The base fixture does not clear this section, and its extension, decimal sign and
        // separator would change the exported files.
        WriteProfileString("Export", nullptr, nullptr);
        InstallPortfolioDialogs();
    }
    void TearDown() override
    {
        // The handlers are static and outlive the fixture, so they are removed here; otherwise
        // other tests would find these commands enabled.
        CPfDoc::SetPfDocDialog(CPfDoc::kExport, {});
        CPfDoc::SetPfDocDialog(CPfDoc::kPrint, {});
        CPfDoc::SetPfDocDialog(CPfDoc::kPeriod, {});
        PortfolioWindow::TearDown();
    }

    // Prints through the print dialog into pdf; the text pdftotext reads.
    QString PrintToPdf(CView& view, unsigned command, const std::filesystem::path& pdf)
    {
        // Must be set up before the command is sent: the print dialog is modal, so RouteCommand
        // does not return until this callback has filled it in and closed it.
        whenModal([&pdf](QWidget* dialog) {
            auto* grid = dialog->findChild<QTableWidget*>("ctl_2002");
            ASSERT_NE(grid, nullptr);
            // The path goes into the second column of the table's last row, before the buttons are
            // clicked.
            grid->item(grid->rowCount() - 1, 1)->setText(QString::fromStdString(pdf.string()));
            dialog->findChild<QPushButton*>("ctl_2003")->click();
            dialog->findChild<QPushButton*>("ctl_2")->click();
        });
        EXPECT_TRUE(RouteCommand(view, command));
        return RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    }

    MessageCapture messages;
};

TEST_F(PortfolioOutput, ExportWritesTheThreeFilesAndTheChartIntoTheChosenFolder)
{
    // These settings show in the results: the file names end in ".txt" and the total reads
    // "1011,00" with a comma.
    WriteProfileString("Export", "Extension", "txt");
    WriteProfileString("Export", "Decimal", ",");
    WriteProfileString("Export", "Separator", ";");
    const auto folder = quorin::testing::makeTempDir("pfexport");
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    auto* current = qobject_cast<ZPfCurrent*>(frame->OuterSplitter()->widget(0));
    ASSERT_TRUE(current->QueryCommandUI(CPfDoc::kExport).IsEnabled());
    whenModal([&folder](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        chooser->setDirectory(QString::fromStdString(folder.string()));
        // QFileDialog makes accept() protected, while the same virtual method is public in
        // QDialog, so the call goes through the base class.
        static_cast<QDialog*>(chooser)->accept();
    });
    EXPECT_TRUE(RouteCommand(*current, CPfDoc::kExport));
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(GetProfileString("Depot", "Export", ""), folder.string());
    // The document was never saved, so the name falls back to "pf"; the first letter tells the
    // current positions, the summary and the history apart.
    for (const char* file : {"cpf.txt", "spf.txt", "hpf.txt"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / file)) << file;
    const QString summary = RunTool("python3", {"-c", "import sys; print(open(sys.argv[1], encoding='cp1252').read())",
                                            QString::fromStdString((folder / "spf.txt").string())});
    EXPECT_TRUE(summary.contains("Totaal: 1011,00")) << summary.toStdString();
    // The files keep the stored action words that the windows show in the user's language.
    const QString history = RunTool("python3", {"-c", "import sys; print(open(sys.argv[1], encoding='cp1252').read())",
                                            QString::fromStdString((folder / "hpf.txt").string())});
    EXPECT_TRUE(history.contains("BuyStock")) << history.toStdString();
    EXPECT_FALSE(history.contains("Aankoop")) << history.toStdString();

    // The bitmap: a 24-bit picture of the chart's size.
    auto* graph = qobject_cast<ZPfGraphView*>(frame->OuterSplitter()->widget(2));
    // Reads the bitmap header directly: width and height are at byte 18 and the bits per pixel at
    // byte 28. The height may be negative for a picture stored top-down, hence abs.
    const QString header =
        RunTool("python3", {"-c",
                        "import struct,sys; d=open(sys.argv[1],'rb').read(); w,h=struct.unpack('<ii',d[18:26]); "
                        "print(d[:2].decode(), w, abs(h), struct.unpack('<H',d[28:30])[0])",
                        QString::fromStdString((folder / "pf.bmp").string())});
    EXPECT_EQ(header.trimmed(), QString("BM %1 %2 24").arg(graph->width()).arg(graph->height()));
}

TEST_F(PortfolioOutput, CancelledExportWritesNothing)
{
    WriteProfileString("Depot", "Export", "/nowhere/before");
    const auto folder = quorin::testing::makeTempDir("pfexportcancel");
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_TRUE(RouteCommand(*qobject_cast<CView*>(frame->OuterSplitter()->widget(0)), CPfDoc::kExport));
    // The export returns on an empty folder before it stores one, so the earlier setting survives
    // a cancel.
    EXPECT_EQ(GetProfileString("Depot", "Export", ""), "/nowhere/before");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(PortfolioOutput, ExportNamesTheFileItCannotWrite)
{
    const auto folder = quorin::testing::makeTempDir("pfexportblocked");
    // A directory of that name keeps the history file from being created. The name ends in a bare
    // dot because no extension is stored in this test.
    std::filesystem::create_directory(folder / "hpf.");
    WriteProfileString("Depot", "Export", folder.string().c_str());
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    // Accepts the dialog as it opens, which picks the folder stored in the profile above.
    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    EXPECT_TRUE(RouteCommand(*qobject_cast<CView*>(frame->OuterSplitter()->widget(0)), CPfDoc::kExport));
    // One message names the blocked file, and the checks below show that the other files and the
    // bitmap were still written.
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("hpf."), std::string::npos) << messages.texts()[0];
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "cpf."));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "spf."));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "pf.bmp"));
}

TEST_F(PortfolioOutput, PrintShowsSummaryGridsAndChartUnderThePortfolioName)
{
    std::string error;
    // Registered in the test and not in the fixture, because another test needs the print
    // component to be absent.
    ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    auto* graph = qobject_cast<ZPfGraphView*>(frame->OuterSplitter()->widget(2));
    ASSERT_TRUE(graph->QueryCommandUI(ZPfGraphView::kPrintCommand).IsEnabled());
    const QStringList before = PrintBitmaps();
    const auto pdf = quorin::testing::makeTempDir("pfprint") / "pf.pdf";
    const QString printed = PrintToPdf(*graph, ZPfGraphView::kPrintCommand, pdf);
    EXPECT_TRUE(messages.texts().empty());
    for (const QString& expected : {QString("Portefeuille"), QString("Liquide: 951.00"), QString("Winst sinds"),
                                    QString("Aankoop aandelen"), QString("Verkoop aandelen"),
                                    QString::fromStdString(ZCalendar::Today().Format())})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    // The tool lists one line for each picture in the document, so at least one means that the
    // chart arrived on paper.
    EXPECT_GE(RunTool("pdfimages", {"-list", QString::fromStdString(pdf.string())}).count(" image "), 1);
    // The temporary chart bitmap must be gone once printing has ended.
    EXPECT_EQ(PrintBitmaps(), before);
}

TEST_F(PortfolioOutput, GridPrintCommandsPrintUnderTheSavedName)
{
    std::string error;
    ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    CPfDoc pf;
    Fill(pf);
    // With a path set, the printed name is taken from the file, "groei", instead of the general
    // word for a portfolio.
    pf.SetPathName("/home/u/groei.pfd", false);
    const auto frame = Open(pf);
    auto* history = qobject_cast<ZPfHistory*>(frame->OuterSplitter()->widget(1));
    // The grid view's own print command is routed to the document's, so it prints the whole window
    // and not just the grid.
    const QString printed =
        PrintToPdf(*history, ZPfHistory::kPrintCommand, quorin::testing::makeTempDir("pfprint") / "h.pdf");
    EXPECT_TRUE(printed.contains("groei")) << printed.toStdString();
}

TEST_F(PortfolioOutput, PrintWithoutThePrintComponentSaysSoAndLeavesNoBitmap)
{
    // Done explicitly, so that the outcome does not depend on whether an earlier test registered
    // the library.
    UnregisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so");
    CPfDoc pf;
    Fill(pf);
    const auto frame = Open(pf);
    const QStringList before = PrintBitmaps();
    // The command counts as handled even though nothing is printed; the user learns of it through
    // the message.
    EXPECT_TRUE(RouteCommand(*qobject_cast<CView*>(frame->OuterSplitter()->widget(0)), ZPfCurrent::kPrintCommand));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], MessageText(res_ids::IDS_PRINT_UNAVAILABLE));
    // The chart is saved before the print component is opened, so a bitmap did exist for a while
    // and must be removed on this early way out too.
    EXPECT_EQ(PrintBitmaps(), before);
}

}  // namespace

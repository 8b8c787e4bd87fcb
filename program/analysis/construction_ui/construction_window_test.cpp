/*
 * Drives a whole construction window through the slider, buttons, lists and commands a user would
 * use, and checks what arrives in the construction, the positions grid, the window title and the
 * chart. The fixture builds the frame on a test document, attaches the graph view and runs the
 * first update, so each test starts with four live panes. Curves are checked by drawing them into
 * a recording chart, and dialogs are answered by callbacks that must be in place before the action
 * that opens them.
 */
#include "cns_choice.h"
#include "cnstr_frame.h"
#include "cnstr_pf_view.h"
#include "cnstr_view.h"
#include "construct_form.h"
#include "construction_test_support.h"
#include "dialog.h"
#include "english_resources.h"

#include "com_runtime.h"
#include "flex_grid.h"
#include "graph_wnd.h"
#include "modal_test_helper.h"
#include "portfolio_storage.h"
#include "profile.h"
#include "program_resources.h"
#include "recording_chart.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>

#include <filesystem>
#include <functional>

using namespace construction_testing;

namespace {

// Holds one frame per test over the document of ConstructionTest. The calendar, the resources and
// the chart component are set up once for the suite, before any frame exists.
class ConstructionWindow : public ConstructionTest {
protected:
    static void SetUpTestSuite()
    {
        pricedata_testing::InitTestCalendar();
        SetResourceModule(&BuiltInResources());
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
    }

    void SetUp() override
    {
        ConstructionTest::SetUp();
        WriteProfileString("LocSize", nullptr, nullptr);
        frame = std::make_unique<ZCnstrFrame>();
        // The unique_ptr owns the frame; with delete-on-close Qt would delete it as well.
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        context.m_newView = [] { return new ZCnstrView; };
        ASSERT_TRUE(frame->OnCreateClient(context));
        frame->resize(900, 600);
        // Attaching comes before the initial update, because the control pane's OnInitialUpdate
        // asks the graph view for its stock at once.
        graph()->Attach(&doc);
        frame->InitialUpdateFrame(&doc, true);
        graph()->UpdatePanes();
        QApplication::processEvents();
    }
    // The stock choice is static and outlives the test. One test installs a lambda that refers to
    // a local counter, so it must not stay behind.
    void TearDown() override { ZCnstrView::SetStockChoice({}); }

    ZCnstrView* graph() const { return frame->GraphView(); }
    ZConstructView* control() const { return frame->ControlPane(); }

    // triggerAction takes the same road as a click in the slider's groove: it emits
    // actionTriggered, which the form turns into a page move.
    void PageRight() { control()->Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd); }
    void PageLeft() { control()->Slider()->triggerAction(QAbstractSlider::SliderPageStepSub); }

    std::unique_ptr<ZCnstrFrame> frame;
};

// The control pane stands left; to its right the choice and positions panes lie side by side above
// the graph. The title and the price 26.30 show that the first update also reached the panes.
TEST_F(ConstructionWindow, FourPanesInTheirSplittersWithTheGraphActive)
{
    auto* outer = qobject_cast<QSplitter*>(frame->widget());
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->count(), 2);
    EXPECT_EQ(outer->widget(0), control());
    auto* middle = qobject_cast<QSplitter*>(outer->widget(1));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->orientation(), Qt::Vertical);
    EXPECT_EQ(middle->widget(1), graph());
    auto* inner = qobject_cast<QSplitter*>(middle->widget(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->widget(0), frame->ChoicePane());
    EXPECT_EQ(inner->widget(1), frame->PositionsPane());
    EXPECT_EQ(frame->GetActiveView(), graph());
    EXPECT_EQ(frame->windowTitle(), "Constructie (Ahold)");
    EXPECT_EQ(frame->findChild<QLabel*>("ctl_1623")->text(), "26.30");
}

// Follows one choice from the list through to the grid and the drawn line, then turns it round
// with the Short button.
TEST_F(ConstructionWindow, ChoosingALongCallSpreadFillsTheGridAndTheChart)
{
    ASSERT_TRUE(frame->ChoicePane()->Choose("Call-spread"));
    EXPECT_TRUE(frame->ChoicePane()->LongButton()->isChecked());
    EXPECT_TRUE(frame->ChoicePane()->LongButton()->isEnabled());
    CvsFlexGrid* grid = frame->PositionsPane()->Grid();
    ASSERT_EQ(grid->GetRows(), 3);  // the header and one row per leg
    EXPECT_EQ(grid->GetTextMatrix(0, 0), "Datum");
    for (int row = 1; row < 3; ++row)
        EXPECT_EQ(grid->GetTextMatrix(row, 0), "20261215");

    // Draws the same curves into a recorder, so points and colours can be compared without reading
    // pixels.
    quorin::testing::RecordingChart chart;
    graph()->DrawInto(&chart);
    ASSERT_EQ(chart.points.count("L0"), 1u) << "only the current line is shown";
    EXPECT_EQ(chart.points.count("L1"), 0u);
    EXPECT_EQ(chart.colours["L0"], 0x000000u);
    EXPECT_EQ(chart.colours["Null"], 0xFFFFFFu);
    const auto& line = chart.points["L0"];
    // From 0.7 times the price up to 1.3 times the highest strike, by 0.10.
    ASSERT_EQ(line.size(), 206u);
    EXPECT_NEAR(line.front().first, 18.41, 1e-9);
    // The cost is in cents and is negative when the construction costs money, so it is divided by
    // 100 to compare it with the line.
    const double cost = graph()->Construction()->Cost() / 100.0;
    EXPECT_LT(cost, 0);
    for (std::size_t i = 1; i < line.size(); ++i)
        EXPECT_GE(line[i].second, line[i - 1].second - 1) << "a call spread gains with the price, to the cent";
    // At the low end no more than the price paid can be lost, and at the high end the gain stays
    // limited.
    EXPECT_GT(line.front().second, cost - 0.01);
    EXPECT_LT(line.back().second, cost + 250);
    // The white line "Null" lies at zero and spans exactly the width of the curve.
    EXPECT_EQ(chart.points["Null"], (quorin::testing::RecordingChart::Points{{line.front().first, 0},
                                                                            {line.back().first, 0}}));

    // Short rebuilds the same legs the other way round.
    frame->ChoicePane()->ShortButton()->click();
    // Selling the same legs brings money in, so the sign of the cost turns.
    EXPECT_GT(graph()->Construction()->Cost(), 0);
}

// Walks through three slider roles and checks the page step of each, then both ends of the
// volatility range.
TEST_F(ConstructionWindow, PageStepsMoveFiveDaysThenTwoFiftyThenATenth)
{
    ASSERT_TRUE(frame->ChoicePane()->Choose("Straddle"));
    EXPECT_EQ(control()->SliderRole(), ZConstructView::kValuationDate);
    // From 15 December five days on is 20 December, and the slider's own value must agree with the
    // date.
    PageRight();
    EXPECT_EQ(graph()->Construction()->ValuationDate(0), MakeDate(2026, 12, 20));
    EXPECT_EQ(control()->Slider()->value(), MakeDate(2026, 12, 20).GetDayNumber());

    auto* axis = frame->findChild<QComboBox*>("ctl_1617");
    axis->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, the signal the form listens to, so the test emits
    // it as a user's choice would.
    emit axis->activated(1);
    EXPECT_EQ(control()->SliderRole(), ZConstructView::kTargetPrice);
    EXPECT_TRUE(control()->findChild<QRadioButton*>("ctl_1641")->isChecked());
    const int before = graph()->GetScenario(0).price;
    PageRight();
    EXPECT_EQ(graph()->GetScenario(0).price, before + 250);
    // 26.30 plus a page of 2.50.
    EXPECT_EQ(frame->findChild<QLabel*>("ctl_1636")->text(), "28.80");

    control()->findChild<QRadioButton*>("ctl_1643")->click();
    EXPECT_EQ(control()->SliderRole(), ZConstructView::kTargetVolatility);
    PageRight();
    // One page of 0.10 up from the starting volatility of 0.30.
    EXPECT_NEAR(graph()->GetScenario(0).volatility, 0.40, 1e-9);
    // Twelve pages would lead from 0.40 to 1.60 and then from 0.99 to below zero; the slider has
    // to stop at 0.99 and at 0.01.
    for (int i = 0; i < 12; ++i)
        PageRight();
    EXPECT_NEAR(graph()->GetScenario(0).volatility, 0.99, 1e-9);
    for (int i = 0; i < 12; ++i)
        PageLeft();
    EXPECT_NEAR(graph()->GetScenario(0).volatility, 0.01, 1e-9);
}

// A portfolio file holding two stocks breaks the single-stock rule, so loading must ask which to
// keep. The first load answers "Other", the second cancels.
TEST_F(ConstructionWindow, LoadingTwoStocksAsksForOneAndCancelEmptiesTheConstruction)
{
    ASSERT_TRUE(frame->ChoicePane()->Choose("Call"));
    AddOptionStock(doc, "Other", 1500, WorkedToday());
    ZPortfolio source(&doc);
    source.AddTransaction(new ZTransaction(MakeDate(2026, 12, 1), kDeposit, 5000000));
    source.AddTransaction(
        new ZTransaction(MakeDate(2026, 12, 2), kBuyStock, 10, 0, doc.FindStock("Other"), 0, ZDate(), 0, 1500));
    source.AddTransaction(new ZTransaction(MakeDate(2026, 12, 3), kBuyStock, 200, 0, stock, 0, ZDate(), 0, 2600));
    const std::string path = (quorin::testing::makeTempDir("cnstr") / "two.pfd").string();
    ASSERT_TRUE(ZPortfolioFile(source).Save(path, ZPortfolioFile::Backup::None));

    int asked = 0;
    // Stands in for the dialog and counts the questions; a count other than one would mean the
    // rule was not run or ran twice.
    ZCnstrView::SetStockChoice([&](const std::vector<std::string>&) {
        ++asked;
        return std::optional<std::string>("Other");
    });
    graph()->LoadPortfolioFrom(path);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.currentStock->name, "Other");
    // The header and the one position in "Other"; the purchase of the first stock has gone from
    // the construction, and the window has followed to the chosen stock.
    ASSERT_EQ(frame->PositionsPane()->Grid()->GetRows(), 2);
    EXPECT_EQ(frame->PositionsPane()->Grid()->GetTextMatrix(1, 1), "Other");
    EXPECT_EQ(frame->ChoicePane()->List()->currentText(), "Portefeuille");
    EXPECT_EQ(frame->windowTitle(), "Constructie (Other)");

    // An empty answer means cancel: the construction ends without a portfolio, the grid keeps its
    // header alone and there are no points to draw.
    ZCnstrView::SetStockChoice([&](const std::vector<std::string>&) { return std::nullopt; });
    graph()->LoadPortfolioFrom(path);
    EXPECT_EQ(graph()->Construction()->Portfolio(), nullptr);
    EXPECT_EQ(frame->PositionsPane()->Grid()->GetRows(), 1);
    EXPECT_FALSE(graph()->Curves().hasPoints);
}

TEST_F(ConstructionWindow, PortefeuilleAndTheMenuCommandsOpenThePositionDialogsOnTheConstruction)
{
    std::vector<std::string> captions;
    // Records the caption of each dialog in order, so the comparison below also shows that each
    // action opened exactly one.
    ZDialogDriver driver([&captions](ZDialog& dialog) { captions.push_back(dialog.CaptionText().toStdString()); });
    ASSERT_TRUE(frame->ChoicePane()->Choose("Call"));
    EXPECT_TRUE(RouteCommand(*frame->PositionsPane(), ZCnstrView::kDeleteCommand));
    EXPECT_EQ(frame->PositionsPane()->Grid()->GetRows(), 2) << "nothing deleted";
    // The position command has switched the list to "Portefeuille" even though nothing was
    // deleted.
    EXPECT_EQ(frame->ChoicePane()->List()->currentText(), "Portefeuille");

    ASSERT_TRUE(frame->ChoicePane()->Choose("Portefeuille"));
    EXPECT_EQ(captions, (std::vector<std::string>{"Verwijder transacties", "Voeg transactie toe aan portefeuille"}));
    EXPECT_FALSE(frame->ChoicePane()->LongButton()->isEnabled());
    EXPECT_EQ(frame->PositionsPane()->Grid()->GetRows(), 2) << "the add dialog adds to the construction";
}

// Under the sanitizer the pool poisons a deleted stock: any read of it fails the test.
TEST_F(ConstructionWindow, DeletingItsStockLeavesAWindowWithoutItThatKeepsWorking)
{
    ASSERT_TRUE(frame->ChoicePane()->Choose("Call-spread"));
    ASSERT_EQ(frame->windowTitle(), "Constructie (Ahold)");
    // Removing the stock must reach the window by itself: the form finds no stock where it last
    // showed "Ahold", and so clears the price and shortens the title.
    doc.RemoveStocks({"Ahold"});
    EXPECT_EQ(graph()->Construction()->Stock(), nullptr);
    EXPECT_EQ(graph()->Construction()->Portfolio(), nullptr);
    EXPECT_EQ(frame->windowTitle(), "Constructie");
    EXPECT_EQ(frame->findChild<QLabel*>("ctl_1623")->text(), "");

    // Rejects the dialogs the actions may open, so that none waits for a user; it has to live
    // until the loop has ended.
    ZDialogDriver closeDialogs([](ZDialog& dialog) { dialog.reject(); });
    // The actions run one after another on the same window, so a later one also meets whatever an
    // earlier one left behind.
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"page right", [this] { PageRight(); }},
        {"page left", [this] { PageLeft(); }},
        {"choose a call", [this] { frame->ChoicePane()->Choose("Call"); }},
        {"short", [this] { frame->ChoicePane()->ShortButton()->click(); }},
        {"delete positions", [this] { RouteCommand(*frame->PositionsPane(), ZCnstrView::kDeleteCommand); }},
        {"draw", [this] {
             quorin::testing::RecordingChart chart;
             graph()->DrawInto(&chart);
         }},
        {"refresh", [this] { doc.UpdateAllViews(nullptr); }},
    };
    for (const auto& [name, action] : actions) {
        action();
        EXPECT_EQ(graph()->Construction()->Stock(), nullptr) << name;
    }
}

// Switches the language under a filled window and checks that texts change while the construction
// stays as it was.
TEST_F(ConstructionWindow, TheWindowFollowsASwitchToEnglish)
{
    ASSERT_TRUE(frame->ChoicePane()->Choose("Call-spread"));
    quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    // The change event is sent to each pane by hand; the update with the language hint then
    // follows for the document's views.
    for (QWidget* pane : std::initializer_list<QWidget*>{control(), frame->ChoicePane(), frame->PositionsPane()}) {
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(pane, &change);
    }
    doc.UpdateAllViews(nullptr, ZCnstrView::kHintDateOrLanguage);
    EXPECT_EQ(frame->windowTitle(), "Construction (Ahold)");
    EXPECT_EQ(frame->ChoicePane()->List()->currentText(), "Call spread");
    // The item's data keeps the name by which Choose finds a construction, whatever language its
    // text is shown in.
    EXPECT_EQ(frame->ChoicePane()->List()->currentData().toString(), "Call-spread");
    EXPECT_EQ(frame->PositionsPane()->Grid()->GetTextMatrix(0, 0), "Date");
    EXPECT_EQ(frame->findChild<QComboBox*>("ctl_1617")->itemText(0), "Share price");
    EXPECT_LT(graph()->Construction()->Cost(), 0) << "the construction stays";
}

// The print bitmaps, wherever printing may put them.
QStringList PrintBitmaps()
{
    QStringList found;
    for (const QString& folder : {QDir::tempPath(), QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)})
        for (const QString& name : QDir(folder).entryList({"qrnprt*"}, QDir::Files))
            found << folder + "/" + name;
    return found;
}

// Prints through the real print dialog into a PDF, reads the text back and compares the temporary
// bitmaps from before and after.
TEST_F(ConstructionWindow, PrintingTheChartGivesAPdfUnderTheStocksNameAndNoBitmapRemains)
{
    std::string error;
    ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    ASSERT_TRUE(frame->ChoicePane()->Choose("Aandelen"));
    ASSERT_NE(graph()->Chart(), nullptr);
    // Files left by other runs may already be there, so the lists are compared with each other and
    // not with an empty one.
    const QStringList before = PrintBitmaps();
    const auto pdf = quorin::testing::makeTempDir("cnstrprint") / "construction.pdf";
    // Installed before the print command, because the modal dialog holds up RouteCommand until it
    // is closed. The callback writes the file name into the grid's last row and presses the two
    // buttons.
    whenModal([&pdf](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>("ctl_2002");
        ASSERT_NE(grid, nullptr);
        grid->item(grid->rowCount() - 1, 1)->setText(QString::fromStdString(pdf.string()));
        dialog->findChild<QPushButton*>("ctl_2003")->click();
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    // Cleared so that a message found afterwards can come only from printing.
    capture.clear();
    EXPECT_TRUE(RouteCommand(*graph(), ZCnstrView::kPrintCommand));
    EXPECT_TRUE(capture.texts().empty());
    QProcess process;
    // The "-" sends the text to standard output. Should the tool fail to run, the text is empty
    // and the check on the heading fails.
    process.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    process.waitForFinished(30000);
    const QString printed = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Constructie Ahold")) << printed.toStdString();
    EXPECT_EQ(PrintBitmaps(), before);
}

}  // namespace

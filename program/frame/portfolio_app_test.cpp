/*
 * Starts the application on the sample data with command lines that name a price file and a
 * portfolio file, and checks how the two documents behave together. Each test builds its own
 * CQuorinApp, lets InitInstance open the files and then works on the documents, views and windows
 * that came out of it. Messages shown on the way are collected by the fixture. Windows are filled
 * and activated through the event loop, so events are run before grids or the front window are
 * judged.
 */
#include "app_test_support.h"

#include "flex_grid.h"
#include "main_frame.h"
#include "message_box.h"
#include "message_prompt.h"
#include "pf_current_view.h"
#include "pf_doc.h"
#include "pf_history_view.h"
#include "portfolio.h"
#include "portfolio_folding.h"
#include "program_templates.h"
#include "quorin_doc.h"
#include "test_support.h"
#include "view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>

#include <filesystem>

using namespace app_testing;
namespace fs = std::filesystem;

namespace {

// The capture belongs to the fixture, while each app is a local of the test body, so the capture
// exists before the app starts and outlives it.
class PortfolioApp : public SampleDataTest {
protected:
    MessageCapture messages;
};

TEST_F(PortfolioApp, SamplePortfolioOpensBoundToTheSamplePrices)
{
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + samples().string() + "\" /QRD=sample.qrd /PFD=sample.pfd"));
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
    ASSERT_NE(app.portfolioTemplate, nullptr);
    ASSERT_EQ(app.portfolioTemplate->GetDocuments().size(), 1u);
    auto* portfolio = dynamic_cast<CPfDoc*>(app.portfolioTemplate->GetDocuments().front());
    ASSERT_NE(portfolio, nullptr);
    EXPECT_EQ(portfolio->PriceDocument(), app.FirstPriceDocument());
    EXPECT_FALSE(portfolio->IsModified());

    ASSERT_EQ(portfolio->GetViews().size(), 3u);
    auto* current = dynamic_cast<ZPfCurrent*>(portfolio->GetViews()[0]);
    auto* history = dynamic_cast<ZPfHistory*>(portfolio->GetViews()[1]);
    ASSERT_TRUE(current && history);
    // The window paints first, then fills its grids.
    ProcessEventsUntil([history] { return history->Grid()->GetRows() > 0; });
    EXPECT_GE(current->Grid()->GetRows(), 3) << "shares and an open option";
    // One row more than there are transactions: with 12 transactions the grid has 13 rows.
    EXPECT_EQ(history->Grid()->GetRows(),
              ZPortfolio::TransactionList::CountOf(portfolio->Engine()->transactions.get()) + 1);

    // The price document's closing closes its portfolio first.
    app.FirstPriceDocument()->OnCloseDocument();
    EXPECT_TRUE(app.portfolioTemplate->GetDocuments().empty());
}

TEST_F(PortfolioApp, ThePortfolioWindowStaysInFrontThroughTheDocumentsNotifications)
{
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + samples().string() + "\" /QRD=sample.qrd /PFD=sample.pfd"));
    auto* portfolio = dynamic_cast<CPfDoc*>(app.portfolioTemplate->GetDocuments().front());
    ASSERT_NE(portfolio, nullptr);
    // The start's own window events run first: a quick load lets none run.
    QCoreApplication::processEvents();
    CMDIChildWnd* portfolioFrame = dynamic_cast<CView*>(portfolio->GetViews().front())->GetParentFrame();
    app.MainFrame()->GetMDIClient()->setActiveSubWindow(portfolioFrame);
    // Without this check the last expectation could pass or fail for a window that had never come
    // to the front.
    ASSERT_EQ(app.MainFrame()->MDIGetActive(), portfolioFrame);

    // Changes the modified flag, updates the views of both documents and refreshes the commands;
    // the events run afterwards, so that an activation that was merely posted would show up too.
    portfolio->SetModifiedFlag(true);
    portfolio->UpdateAllViews(nullptr, 0);
    app.FirstPriceDocument()->UpdateAllViews(nullptr, 0);
    app.MainFrame()->UpdateCommandUI();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.MainFrame()->MDIGetActive(), portfolioFrame);
}

TEST_F(PortfolioApp, ClosingThePortfolioLeavesThePriceWindowsTitle)
{
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + samples().string() + "\" /QRD=sample.qrd /PFD=sample.pfd"));
    app.MainFrame()->show();
    auto* portfolio = dynamic_cast<CPfDoc*>(app.portfolioTemplate->GetDocuments().front());
    ASSERT_NE(portfolio, nullptr);
    CMDIChildWnd* portfolioFrame = dynamic_cast<CView*>(portfolio->GetViews().front())->GetParentFrame();
    app.MainFrame()->GetMDIClient()->setActiveSubWindow(portfolioFrame);
    // Proves that the title named the portfolio before the close, so that its absence afterwards
    // means something.
    ASSERT_NE(app.MainFrame()->windowTitle().indexOf("sample.pfd"), -1) << app.MainFrame()->windowTitle().toStdString();

    portfolio->OnCloseDocument();
    ProcessEventsFor(50);
    // Looks for the bare extension, so a leftover part of the file name in the title fails as
    // well.
    EXPECT_EQ(app.MainFrame()->windowTitle().indexOf("pfd"), -1) << app.MainFrame()->windowTitle().toStdString();
    EXPECT_NE(app.MainFrame()->MDIGetActive(), nullptr);
}

TEST_F(PortfolioApp, ConsolidatingTheSampleKeepsEveryCurrentColumn)
{
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + samples().string() + "\" /QRD=sample.qrd /PFD=sample.pfd"));
    auto* portfolio = dynamic_cast<CPfDoc*>(app.portfolioTemplate->GetDocuments().front());
    auto* current = dynamic_cast<ZPfCurrent*>(portfolio->GetViews()[0]);
    ASSERT_TRUE(portfolio && current);
    ProcessEventsUntil([current] { return current->Grid()->GetRows() > 0; });
    // Reads the grid anew at each call and flattens it row by row: with 8 columns, row 1, column 2
    // becomes entry 10.
    const auto table = [current] {
        std::vector<std::string> cells;
        const CvsFlexGrid& grid = *current->Grid();
        for (int r = 0; r < grid.GetRows(); ++r)
            for (int c = 0; c < grid.GetCols(); ++c)
                cells.push_back(grid.GetTextMatrix(r, c));
        return cells;
    };
    const std::vector<std::string> before = table();

    // The date the dialog proposes: a year back.
    const ZDate today = ZCalendar::Today();
    ZDate cutoff;
    // Format gives the date as digits, year first, so subtracting 10000 takes one off the year:
    // 20261217 becomes 20251217.
    cutoff.Parse(std::to_string(std::stoi(today.Format()) - 10000).c_str());
    ASSERT_FALSE(cutoff.IsNull());
    // At least one fold is needed, or the comparison below would hold simply because nothing had
    // changed.
    EXPECT_GT(FoldAllTrades(*portfolio->Engine(), cutoff), 0) << "positions closed before today fold";
    FoldCash(*portfolio->Engine());
    // Folding works on the engine directly, so the views are told through the document before the
    // table is read again.
    portfolio->UpdateAllViews(nullptr, 0);
    EXPECT_EQ(table(), before);
}

TEST_F(PortfolioApp, PortfolioNeedsPricesFirst)
{
    // The command line leaves out /QRD. The start still succeeds, with one message that asks for
    // prices first and without a portfolio document.
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + samples().string() + "\" /PFD=sample.pfd"));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Laad eerst koersen"});
    EXPECT_TRUE(app.portfolioTemplate->GetDocuments().empty());
}

}  // namespace

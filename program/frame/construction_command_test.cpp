/*
 * Takes the construction command through its whole life in one running application. The test loads
 * the sample price document, selects a stock with options, routes the command through the
 * document, builds a call spread in the window that opens and then closes the document. Each step
 * depends on the state left by the one before, so the ASSERT checks stop the test where going on
 * would use a null pointer.
 */
#include "app_test_support.h"

#include "cns_choice.h"
#include "cnstr_frame.h"
#include "cnstr_pf_view.h"
#include "cnstr_view.h"
#include "flex_grid.h"
#include "main_frame.h"
#include "message_box.h"
#include "price_doc_commands.h"
#include "program_templates.h"
#include "quorin_doc.h"
#include "stock.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

// Returns the first construction window among the MDI children, or null when none is open.
ZCnstrFrame* ConstructionWindowOf(CQuorinApp& app)
{
    for (QMdiSubWindow* window : app.MainFrame()->GetMDIClient()->subWindowList())
        if (auto* frame = dynamic_cast<ZCnstrFrame*>(window))
            return frame;
    return nullptr;
}

// The first sample stock that trades with options.
std::string OptionStockOf(const CQuorinDoc& prices)
{
    ZListIter<ZStock> it(prices.stocks.get());
    for (const ZStock* stock = it.First(); stock; stock = it.Next())
        if (stock->hasOptions)
            return stock->name;
    return {};
}

TEST(ConstructionCommand, OpensTheWindowOnTheSampleBuildsACallSpreadAndClosesWithTheDocument)
{
    FreshProfile();
    // Pins the date so that the outcome does not depend on the day the test runs.
    SetToday(2026, 12, 17);
    MessageCapture messages;
    CQuorinApp app(ProgramTemplates());
    ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + (quorin::testing::sampleData()).string() +
                                 "\" /QRD=sample.qrd"));
    auto* prices = dynamic_cast<CQuorinDocUi*>(app.FirstPriceDocument());
    ASSERT_NE(prices, nullptr);
    ASSERT_NE(app.constructionTemplate, nullptr);
    const std::string stock = OptionStockOf(*prices);
    ASSERT_FALSE(stock.empty());
    prices->SelectStock(stock);

    CCmdUI ui(CQuorinDocUi::kConstruction);
    RouteUpdateUI(*prices, ui);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_TRUE(RouteCommand(*prices, CQuorinDocUi::kConstruction));
    // A QPointer turns null when its object is deleted, which is how the last check can tell that
    // the window is gone.
    QPointer<ZCnstrFrame> frame = ConstructionWindowOf(app);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle().toStdString(), "Constructie (" + stock + ")");
    ASSERT_NE(frame->GraphView()->Chart(), nullptr);

    ASSERT_TRUE(frame->ChoicePane()->Choose("Call-spread"));
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
    EXPECT_EQ(frame->PositionsPane()->Grid()->GetRows(), 3);
    EXPECT_TRUE(frame->GraphView()->Curves().hasPoints);
    EXPECT_FALSE(frame->GraphView()->Curves().lines[0].empty());

    prices->OnCloseDocument();
    QApplication::processEvents();
    // processEvents does not deliver deferred deletions here, so they are sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull()) << "the window closes with its document";
}

}  // namespace

// The engine's headers first: Qt's keyword macros would clash with them.
#include "strategy.h"

#include "strategy_overviews.h"

#include "resource_module.h"
#include "strategy_auto_dialog.h"
#include "strategy_future_dialog.h"
#include "strategy_total_dialog.h"
#include "strategy_window_host.h"
#include "strings_strategy_window.h"

namespace {

constexpr int kNotStartedHelp = 700010;

// The document is checked before the overview is built, because the constructors already work on
// the strategy.
template <class Overview>
void RunModal(ZStrategy& strategy, QWidget* owner)
{
    if (!strategy.PriceDocument()) {
        ReportOverviewNotStarted();
        return;
    }
    // The overview is a temporary: it is built, run and destroyed within this statement, so
    // nothing of it remains when the launcher returns.
    Overview(strategy, owner).DoModal();
}

}  // namespace

void ReportOverviewNotStarted()
{
    // The text is a label of the strategy window's own dialog, not of the overview asked for, so
    // all three launchers report the same words.
    GetStrategyWindowHost().ShowHelpText(LoadResString(DialogLabelId(res_ids::IDD_STRATEGY, 12)), kNotStartedHelp);
}

void ShowStrategyTotals(ZStrategy& strategy, QWidget* owner)
{
    RunModal<ZStrategyTotal>(strategy, owner);
}


void ShowStrategyAuto(ZStrategy& strategy, QWidget* owner)
{
    RunModal<ZStrategyAuto>(strategy, owner);
}

void ShowStrategyFuture(ZStrategy& strategy, QWidget* owner)
{
    RunModal<ZStrategyFuture>(strategy, owner);
}

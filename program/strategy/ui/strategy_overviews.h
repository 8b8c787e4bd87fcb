#pragma once
// The launchers of the strategy's modal overviews. Each runs its window on
// the strategy and owner; a window that cannot start (the strategy's price
// document has gone) says so with the program's help text.
class QWidget;
class ZStrategy;

void ShowStrategyTotals(ZStrategy& strategy, QWidget* owner);
void ShowStrategyAuto(ZStrategy& strategy, QWidget* owner);
void ShowStrategyFuture(ZStrategy& strategy, QWidget* owner);

// The help text of an overview that cannot start.
void ReportOverviewNotStarted();

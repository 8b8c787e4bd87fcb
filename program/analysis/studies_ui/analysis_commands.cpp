/*
 * Connects the four study windows to the commands of the price document. Three are modal dialogs
 * that live only as long as their command runs; the compare window is opened through a document
 * template instead.
 */
#include "analysis_commands.h"

#include "black_scholes_dialog.h"
#include "compare_frame.h"
#include "correlation_dialog.h"
#include "price_doc_commands.h"
#include "stat_dialog.h"
#include "mdi_frame.h"
#include "win_app.h"

namespace {

// A document has no window of its own: its dialogs belong to the main window.
QWidget* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

void RunBlackScholes(CQuorinDocUi& document)
{
    ZBlackScholes dialog(&document, MainWindow());
    dialog.DoModal();
}

void RunCorrelation(CQuorinDocUi& document)
{
    ZCorrelation dialog(&document, MainWindow());
    dialog.DoModal();
}

void RunStatistics(CQuorinDocUi& document)
{
    ZStat dialog(&document, MainWindow());
    // Collect gives false when there is nothing to show or the user stopped the pass, and then no
    // dialog opens.
    if (dialog.Collect())
        dialog.DoModal();
}

}  // namespace

void InstallAnalysisStudyCommands(std::function<CDocTemplate*()> compareTemplate)
{
    using C = CQuorinDocUi;
    const bool install = static_cast<bool>(compareTemplate);
    // An empty handler takes the command away again, so one function both installs and removes.
    const auto handler = [install](void (*run)(C&)) { return install ? C::DialogHandler(run) : C::DialogHandler(); };
    C::SetPriceDocDialog(C::kBlackScholes, handler(RunBlackScholes));
    C::SetPriceDocDialog(C::kCorrelation, handler(RunCorrelation));
    C::SetPriceDocDialog(C::kStatistics, handler(RunStatistics));
    // The lambda keeps its own copy of the function and asks for the template each time the
    // command runs.
    C::SetPriceDocDialog(C::kCompare, install ? C::DialogHandler([compareTemplate](C& document) {
        OpenCompareWindow(document, compareTemplate());
    })
                                              : C::DialogHandler());
}

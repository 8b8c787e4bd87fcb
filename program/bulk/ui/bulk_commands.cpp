/*
 * Connects the bulk rewrite dialogs to the menu commands of the price and portfolio documents.
 * Each handler builds its dialog on the stack with the main window as owner and runs it modally.
 * Installing and removing share one path: without a data directory function, empty handlers are
 * registered in the same slots.
 */
#include "bulk_commands.h"

#include "bulk_ui.h"
#include "consolidate_dialog.h"
#include "del_options_dialog.h"
#include "del_stock_wizard.h"
#include "del_values_dialog.h"
#include "merge_dialog.h"
#include "mdi_frame.h"
#include "pf_doc.h"
#include "price_doc_commands.h"
#include "split_wizard.h"
#include "win_app.h"

namespace {

// A document has no window of its own: its dialogs belong to the main window.
QWidget* MainWindow()
{
    // Without an application object the owner is null and the dialogs open without a parent.
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

void RunSplit(CQuorinDocUi& document)
{
    ZSplitWiz wizard(&document, MainWindow());
    wizard.DoModal();
}

void RunDeleteStocks(CQuorinDocUi& document)
{
    ZDelStockWiz wizard(&document, MainWindow());
    wizard.DoModal();
}

void RunDeletePrices(CQuorinDocUi& document)
{
    ZDelValues dialog(&document, MainWindow());
    // A cancelled dialog sends no change notice.
    if (dialog.DoModal() == IDOK)
        document.NotifyChanged(nullptr, false);
}

// The command has asked its warning question before.
void RunDeleteOptions(CQuorinDocUi& document)
{
    ZDelOptions dialog(&document, MainWindow());
    dialog.DoModal();
}

}  // namespace

void InstallBulkRewriteCommands(std::function<std::string()> dataDirectory)
{
    using C = CQuorinDocUi;
    // This has to be read before the next line moves the function away, since a moved-from
    // std::function need not still tell whether it was set.
    const bool install = static_cast<bool>(dataDirectory);
    bulk_ui::SetDataDirectorySource(std::move(dataDirectory));
    // Turns a plain function into a handler, or gives an empty one when the commands are being
    // removed.
    const auto handler = [install](void (*run)(C&)) { return install ? C::DialogHandler(run) : C::DialogHandler(); };
    C::SetPriceDocDialog(C::kMerge, install ? C::DialogHandler([](C& document) { RunMergeCommand(document, MainWindow()); })
                                            : C::DialogHandler());
    C::SetPriceDocDialog(C::kSplits, handler(RunSplit));
    C::SetPriceDocDialog(C::kDeleteStocks, handler(RunDeleteStocks));
    C::SetPriceDocDialog(C::kDeletePrices, handler(RunDeletePrices));
    C::SetPriceDocDialog(C::kDeleteOptions, handler(RunDeleteOptions));
    // Consolidation has its own handler type, with a selection it ignores and a result it passes
    // back, so the helper above does not fit.
    CPfDoc::SetPfDocDialog(CPfDoc::kConsolidate,
                           install ? CPfDoc::DialogHandler([](CPfDoc& document, const ZPfSelection*) {
                               return RunConsolidation(document, MainWindow());
                           })
                                   : CPfDoc::DialogHandler());
}

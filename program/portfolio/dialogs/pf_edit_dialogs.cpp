/*
 * Connects the portfolio document's editing commands to modal dialogs and reports open option
 * positions that have no price on the working date. InstallPortfolioEditDialogs registers a
 * handler for each command, and most handlers return whether the dialog was confirmed with OK.
 * RunMissingValuesCommand first recalculates the engine, then sorts its positions into unknown
 * stocks, unknown series and missing prices. Only that last group reaches the ZComplete dialog.
 */
#include "pf_edit_dialogs.h"

#include "complete_dialog.h"
#include "dialog_support.h"
#include "message_box.h"
#include "missing_prices.h"
#include "option_series.h"
#include "pf_add_dialog.h"
#include "pf_delete_dialog.h"
#include "pf_doc.h"
#include "portfolio.h"
#include "price_doc_commands.h"
#include "quorin_doc_host.h"
#include "resource_module.h"
#include "split_dialog.h"
#include "strings_portfolio_dialogs.h"
#include "tariff_dialogs.h"
#include "text_format.h"

using dialog_support::OwnerOf;

namespace {

enum CompleteLabel : unsigned { kStockNotFound = 20, kOptionNotFound = 22, kAllKnown = 23 };

std::string CompleteText(unsigned label)
{
    return LoadResString(DialogLabelId(res_ids::IDD_COMPLETE, label));
}

// Replaces the first %1 only, and does not scan the inserted value again. A text without the
// marker comes back unchanged.
std::string Arg(std::string text, const std::string& value)
{
    const auto at = text.find("%1");
    return at == std::string::npos ? text : text.replace(at, 2, value);
}

}  // namespace

void RunMissingValuesCommand(CPfDoc& document, QWidget* owner)
{
    ZPortfolio* engine = document.Engine();
    CQuorinDoc* priceDocument = document.PriceDocument();
    if (!engine || !priceDocument)
        return;
    const ZDate working = GetQuorinDocHost().GetWorkingDate();
    // Has to come before the walk over positions, so that the list read below belongs to the
    // working date.
    engine->CalculateUntil(working);
    ZList<ZTransaction> missing;
    // Adding at the back keeps the dialog's rows in the order of the positions.
    missing.SetInsertMode(kInsertBack);
    ZListIter<ZTransaction> it(engine->positions.get());
    for (const ZTransaction* position = it.First(); position; position = it.Next()) {
        if (position->action != kOpenBuy && position->action != kOpenSell)
            continue;
        const ZStock* stock = priceDocument->FindStock(position->stock);
        if (!stock) {
            // The text goes in as an argument of "%s", so a percent sign in a stock name is not
            // read as a format. After the message the loop goes on with the other positions.
            Alert("%s", Arg(CompleteText(kStockNotFound), position->stock).c_str());
            continue;
        }
        const ZOptionSeries* series =
            FindOptionSeries((position->isCall ? stock->calls : stock->puts).get(), position->expiry, position->strike);
        if (!series) {
            // The strike is held in cents: 2250 is shown as " 22.50", padded to six characters.
            const std::string name = FormatString("%s (%s,%6.2f)", position->stock.c_str(),
                                                    position->expiry.Format().c_str(), position->strike / 100.0);
            Alert("%s", Arg(CompleteText(kOptionNotFound), name).c_str());
            continue;
        }
        if (series->prices.GetValueAt(working) == ZDaySeries::kNoValue)
            missing.Add(new ZTransaction(*position));
    }
    // The list is also empty when the portfolio holds no open option position, so the dialog never
    // opens without rows.
    if (missing.GetCount() == 0) {
        Alert("%s", CompleteText(kAllKnown).c_str());
        return;
    }
    ZComplete dialog(priceDocument, &missing, owner);
    dialog.DoModal();
}

void InstallPortfolioEditDialogs(std::function<void(CQuorinDoc* priceDocument, QWidget* owner)> runImportWizard)
{
    // Read before the std::move below, because a moved-from std::function has no specified
    // content.
    const bool install = static_cast<bool>(runImportWizard);
    ZComplete::SetImportRunner(std::move(runImportWizard));
    using D = CPfDoc;
    // With install false each command gets an empty handler, whatever lambda was passed, so one
    // list of calls serves both installing and removing.
    auto set = [install](unsigned command, D::DialogHandler handler) {
        D::SetPfDocDialog(command, install ? std::move(handler) : D::DialogHandler());
    };
    set(D::kAdd, [](CPfDoc& doc, const ZPfSelection*) { return ZPfAdd(&doc, OwnerOf(doc)).DoModal() == IDOK; });
    set(D::kClosePosition, [](CPfDoc& doc, const ZPfSelection* row) {
        // Closing and changing need a selected row; without one the handler returns false before
        // any dialog is built. The two commands differ only in the bool: false closes the row,
        // true changes it.
        return row && ZPfAdd(&doc, *row, false, OwnerOf(doc)).DoModal() == IDOK;
    });
    set(D::kChange, [](CPfDoc& doc, const ZPfSelection* row) {
        return row && ZPfAdd(&doc, *row, true, OwnerOf(doc)).DoModal() == IDOK;
    });
    set(D::kDelete, [](CPfDoc& doc, const ZPfSelection*) { return ZPfDelete(&doc, OwnerOf(doc)).DoModal() == IDOK; });
    set(D::kSplit, [](CPfDoc& doc, const ZPfSelection*) { return RunSplitCommand(doc, OwnerOf(doc)); });
    set(D::kMissingValues, [](CPfDoc& doc, const ZPfSelection*) {
        RunMissingValuesCommand(doc, OwnerOf(doc));
        // RunMissingValuesCommand gives no result, so the handler reports false however the dialog
        // ended.
        return false;
    });
    CQuorinDocUi::SetPriceDocDialog(CQuorinDocUi::kTariffs, install ? CQuorinDocUi::DialogHandler([](CQuorinDocUi& doc) {
        ZDlgShowTariffs(&doc, OwnerOf(doc)).DoModal();
    })
                                                                    : CQuorinDocUi::DialogHandler());
}

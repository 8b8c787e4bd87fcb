#include "maintenance_dialogs.h"

#include "category_wizard.h"
#include "dividend_dialog.h"
#include "expiration_days.h"
#include "manual_entry.h"
#include "margin_dialog.h"
#include "mdi_frame.h"
#include "option_series_dialog.h"
#include "order_dialog.h"
#include "quorin_doc_host.h"
#include "price_doc_commands.h"
#include "document_ref.h"
#include "stock_sheet.h"
#include "win_app.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// A document has no window of its own: its dialogs belong to the main window.
QWidget* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

template <class Dialog>
CQuorinDocUi::DialogHandler Modal()
{
    return [](CQuorinDocUi& document) {
        Dialog dialog(&document, MainWindow());
        dialog.DoModal();
    };
}

// The current stock's sheet. A navigation button has stored the stock and
// stepped the document: the sheet opens again, once this run has ended, on
// the new current stock.
void EditCurrentStock(CQuorinDocUi& document)
{
    if (!document.currentStock)
        return;
    ZSetStock sheet(&document.currentStock, &document, MainWindow());
    const int result = sheet.DoModal();
    if (result == IDOK || result == ZSetStock::kNavigated)
        document.NotifyChanged(nullptr, false);
    if (result != ZSetStock::kNavigated)
        return;
    DocumentRef<CQuorinDocUi> again(&document);
    QTimer::singleShot(0, QCoreApplication::instance(), [again] {
        if (again)
            RouteCommand(*again.get(), CQuorinDocUi::kEditStock);
    });
}

// Manual price entry on the working date. A run that stepped to another
// stock or date has stored its prices: the entry opens again, once this run
// has ended, on the new stock or date (again). The views hear of the change
// when the chain ends; the prices themselves mark the document modified.
void EnterPrices(CQuorinDocUi& document, bool again)
{
    int result = IDCANCEL;
    if (document.currentStock) {
        ZAddData dialog(GetQuorinDocHost().GetWorkingDate(), &document, MainWindow());
        result = dialog.DoModal();
    }
    if (result == ZAddData::kStepped) {
        DocumentRef<CQuorinDocUi> next(&document);
        QTimer::singleShot(0, QCoreApplication::instance(), [next] {
            if (next)
                RouteCommand(*next.get(), CQuorinDocUi::kManualEntryAgain);
        });
        return;
    }
    if (result == IDOK || again)
        document.NotifyChanged(nullptr, true);
}

void ShowOptionSeries(CQuorinDocUi& document)
{
    if (!document.currentStock)
        return;
    ZDlgOptions dialog(&document, document.currentStock, MainWindow());
    dialog.DoModal();
}

}  // namespace

void InstallMaintenanceDialogs(bool install)
{
    using C = CQuorinDocUi;
    C::SetPriceDocDialog(C::kNavigationOrder, install ? Modal<ZTTOrder>() : C::DialogHandler());
    C::SetPriceDocDialog(C::kMargins, install ? Modal<ZDlgMargin>() : C::DialogHandler());
    C::SetPriceDocDialog(C::kCategories, install ? Modal<ZCatWiz>() : C::DialogHandler());
    C::SetPriceDocDialog(C::kEditStock, install ? C::DialogHandler(EditCurrentStock) : C::DialogHandler());
    C::SetPriceDocDialog(C::kManualEntry, install ? C::DialogHandler([](C& d) { EnterPrices(d, false); })
                                                  : C::DialogHandler());
    C::SetPriceDocDialog(C::kManualEntryAgain, install ? C::DialogHandler([](C& d) { EnterPrices(d, true); })
                                                       : C::DialogHandler());
    C::SetPriceDocDialog(C::kDividends, install ? Modal<ZDividend>() : C::DialogHandler());
    C::SetPriceDocDialog(C::kOptions, install ? C::DialogHandler(ShowOptionSeries) : C::DialogHandler());
    C::SetPriceDocDialog(C::kExpirationDays, install ? Modal<ZExpDays>() : C::DialogHandler());
}

int RunNavigationOrderDialog(CQuorinDoc* document, QWidget* owner)
{
    ZTTOrder dialog(document, owner);
    return dialog.DoModal();
}

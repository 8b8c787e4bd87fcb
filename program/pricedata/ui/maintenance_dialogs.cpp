#include "maintenance_dialogs.h"

#include "category_wizard.h"
#include "margin_dialog.h"
#include "mdi_frame.h"
#include "order_dialog.h"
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

}  // namespace

void InstallMaintenanceDialogs(bool install)
{
    using C = CQuorinDocUi;
    C::SetPriceDocDialog(C::kNavigationOrder, install ? Modal<ZTTOrder>() : C::DialogHandler());
    C::SetPriceDocDialog(C::kMargins, install ? Modal<ZDlgMargin>() : C::DialogHandler());
    C::SetPriceDocDialog(C::kCategories, install ? Modal<ZCatWiz>() : C::DialogHandler());
    C::SetPriceDocDialog(C::kEditStock, install ? C::DialogHandler(EditCurrentStock) : C::DialogHandler());
}

int RunNavigationOrderDialog(CQuorinDoc* document, QWidget* owner)
{
    ZTTOrder dialog(document, owner);
    return dialog.DoModal();
}

#include "maintenance_dialogs.h"

#include "margin_dialog.h"
#include "mdi_frame.h"
#include "order_dialog.h"
#include "price_doc_commands.h"
#include "win_app.h"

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

}  // namespace

void InstallMaintenanceDialogs(bool install)
{
    using C = CQuorinDocUi;
    C::SetPriceDocDialog(C::kNavigationOrder, install ? Modal<ZTTOrder>() : C::DialogHandler());
    C::SetPriceDocDialog(C::kMargins, install ? Modal<ZDlgMargin>() : C::DialogHandler());
}

int RunNavigationOrderDialog(CQuorinDoc* document, QWidget* owner)
{
    ZTTOrder dialog(document, owner);
    return dialog.DoModal();
}

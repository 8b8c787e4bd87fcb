/*
 * Opens the import wizard, the import engine without a wizard, and the settings dialogs for a
 * price document. The three Run functions are called directly with a document, while
 * InstallImportCommand registers handlers that build a fresh dialog per command and run it
 * modally. Dialogs without a given parent fall back on the application's main window.
 */
#include "run_import.h"

#include "auto_info.h"
#include "imp_wiz.h"
#include "man_imp.h"
#include "mdi_frame.h"
#include "price_doc_commands.h"
#include "unattended_import.h"
#include "win_app.h"

namespace {

// A document has no window of its own: its dialogs belong to the main window.
QWidget* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

}  // namespace

int RunImportWizard(CQuorinDoc* document, const std::string& dataFolder, QWidget* parent)
{
    ZImpWiz wizard(document, nullptr, nullptr, nullptr, dataFolder, parent ? parent : MainWindow());
    return wizard.DoModal();
}

int RunUnattendedImport(CQuorinDoc* document, const std::string& path, const std::string& dataFolder,
                        [[maybe_unused]] QWidget* parent)
{
    // No wizard: nobody is there to press its buttons.
    ImportUnattended(document, path, dataFolder);
    // The code is the same whatever the import did, so a caller cannot read a failure from it.
    return ID_WIZFINISH;
}

int RunDownloadImport(CQuorinDoc* document, const std::string& folder, const std::string& dataFolder,
                      QWidget* parent)
{
    ZImpWiz wizard(document, nullptr, nullptr, folder.c_str(), dataFolder,
                   parent ? parent : MainWindow());
    return wizard.DoModal();
}


void InstallImportCommand(std::function<std::string()> dataFolder)
{
    using C = CQuorinDocUi;
    // Handlers around an empty function would throw when a command calls it, so the three commands
    // are cleared instead.
    if (!dataFolder) {
        for (unsigned command : {C::kAutomaticEntry, C::kImportDefinitions, C::kAutoInfo})
            C::SetPriceDocDialog(command, {});
        return;
    }
    C::SetPriceDocDialog(C::kImportDefinitions, [dataFolder](C&) {
        ZManImp dialog(dataFolder(), MainWindow());
        dialog.DoModal();
    });
    C::SetPriceDocDialog(C::kAutoInfo, [](C& document) {
        ZAutoInfo dialog(&document, MainWindow());
        dialog.DoModal();
    });
    CQuorinDocUi::SetPriceDocDialog(CQuorinDocUi::kAutomaticEntry, [dataFolder](CQuorinDocUi& document) {
        RunImportWizard(&document, dataFolder());
    });
}

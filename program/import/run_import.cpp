/*
 * Opens the import wizard in three ways, plain, with a file or with a download folder, and ties
 * the import dialogs to the document commands. Each Run function builds the wizard on the stack,
 * waits in exec until it closes and returns its result. InstallImportCommand has to run before the
 * commands can open these dialogs.
 */
#include "run_import.h"

#include "auto_info.h"
#include "imp_wiz.h"
#include "man_imp.h"
#include "mdi_frame.h"
#include "price_doc_commands.h"
#include "win_app.h"

#include <QApplication>

#include <filesystem>

int RunImportWizard(CQuorinDoc* document, const std::string& dataFolder, QWidget* parent)
{
    ZImpWiz wizard(document, nullptr, nullptr, nullptr, dataFolder, parent ? parent : QApplication::activeWindow());
    return wizard.exec();
}

namespace {

// A relative name is a file in the data folder, as every name of a script is.
std::string InDataFolder(const std::string& path, const std::string& dataFolder)
{
    // An empty name stays empty, because joining it would turn it into the data folder itself.
    // With /data as the folder, in/../page.txt becomes /data/page.txt.
    if (path.empty() || std::filesystem::path(path).is_absolute())
        return path;
    return (std::filesystem::path(dataFolder) / path).lexically_normal().string();
}

}  // namespace

int RunUnattendedImport(CQuorinDoc* document, const std::string& path, const std::string& dataFolder,
                        QWidget* parent)
{
    const std::string file = InDataFolder(path, dataFolder);
    ZImpWiz wizard(document, nullptr, file.c_str(), nullptr, dataFolder,
                   parent ? parent : QApplication::activeWindow());
    return wizard.exec();
}

// The folder goes to the wizard as given; unlike the file of RunUnattendedImport it is not joined
// to the data folder.
int RunDownloadImport(CQuorinDoc* document, const std::string& folder, const std::string& dataFolder,
                      QWidget* parent)
{
    ZImpWiz wizard(document, nullptr, nullptr, folder.c_str(), dataFolder,
                   parent ? parent : QApplication::activeWindow());
    return wizard.exec();
}

namespace {

// A document has no window of its own: its dialogs belong to the main window.
QWidget* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

}  // namespace

void InstallImportCommand(std::function<std::string()> dataFolder)
{
    using C = CQuorinDocUi;
    // An empty function takes the three dialogs away again.
    if (!dataFolder) {
        for (unsigned command : {C::kAutomaticEntry, C::kImportDefinitions, C::kAutoInfo})
            C::SetPriceDocDialog(command, {});
        return;
    }
    // The function is copied and called at each command, so the dialog gets the folder that holds
    // at that moment.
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

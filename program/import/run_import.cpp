#include "run_import.h"

#include "imp_wiz.h"
#include "price_doc_commands.h"

#include <QApplication>

int RunImportWizard(CQuorinDoc* document, const std::string& dataFolder, QWidget* parent)
{
    ZImpWiz wizard(document, nullptr, nullptr, nullptr, dataFolder, parent ? parent : QApplication::activeWindow());
    return wizard.exec();
}

int RunUnattendedImport(CQuorinDoc* document, const std::string& path, const std::string& dataFolder,
                        QWidget* parent)
{
    ZImpWiz wizard(document, nullptr, path.c_str(), nullptr, dataFolder,
                   parent ? parent : QApplication::activeWindow());
    return wizard.exec();
}

void InstallImportCommand(std::function<std::string()> dataFolder)
{
    if (!dataFolder) {
        CQuorinDocUi::SetPriceDocDialog(CQuorinDocUi::kAutomaticEntry, {});
        return;
    }
    CQuorinDocUi::SetPriceDocDialog(CQuorinDocUi::kAutomaticEntry, [dataFolder](CQuorinDocUi& document) {
        RunImportWizard(&document, dataFolder());
    });
}

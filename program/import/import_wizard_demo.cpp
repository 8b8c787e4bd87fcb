// Shows the import wizard on a document of fictitious stocks, with the
// committed example files as its folder. Settings and import.ini go to a
// throwaway folder. With a page name (folder, stocks, import) the wizard is
// walked there first, for a look at that page.
#include "imp_wiz.h"
#include "iw_pages.h"
#include "profile.h"
#include "quorin_doc.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    QTemporaryDir scratch;
    setenv("XDG_CONFIG_HOME", scratch.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    ZCalendar::Init();
    const std::string data = scratch.path().toStdString();
    const std::string examples = QUORIN_IMPORT_FIXTURES;
    std::filesystem::copy_file(examples + "/import.ini", data + "/import.ini");
    WriteProfileString("Import", "File", examples.c_str());
    WriteProfileInt("AutoInput", "All", 1);
    WriteProfileInt("AutoInput", "Teletekst", 0);

    CQuorinDoc doc;
    for (const char* name : {"Polderbank", "Tulpen; Bollen & Zn", "Molenaar NV", "Dijkwerk", "AEX-index"}) {
        ZStock* stock = NewStock(name);
        stock->autoImport = 1;
        doc.AddStock(stock);
    }
    ZImpWiz wizard(&doc, nullptr, nullptr, nullptr, data);
    wizard.show();
    const std::string page = argc > 1 ? argv[1] : "";
    auto next = [&wizard] { wizard.PressButton(PSBTN_NEXT); };
    if (page == "folder" || page == "stocks" || page == "import")
        next();
    if (page == "stocks" || page == "import")
        next();
    if (page == "import") {
        next();
        wizard.Stepper().Pump();
    }
    return app.exec();
}

// Shows the import wizard on a document of fictitious stocks, with the
// committed example files as its folder. Settings and import.ini go to a
// throwaway folder. With a page name (folder, stocks, import, analyse,
// spreadsheet, html) the wizard is walked there first, for a look at that
// page; "manage" and "autoinfo" show the import management and the per-stock
// import settings instead.
#include "auto_info.h"
#include "imp_wiz.h"
#include "iw_pages.h"
#include "man_imp.h"
#include "profile.h"
#include "program_resources.h"
#include "quorin_doc.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    QTemporaryDir scratch;
    setenv("XDG_CONFIG_HOME", scratch.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    LanguageResources languages;
    QStringList args = app.arguments().mid(1);
    if (args.removeAll(QStringLiteral("--english")) > 0)
        languages.UseEnglish();
    else
        languages.UseDutch();
    ZCalendar::Init();
    const std::string data = scratch.path().toStdString();
    // The start page walks the path folder by folder: no ".." in it.
    const std::string examples = std::filesystem::weakly_canonical(QUORIN_IMPORT_FIXTURES).string();
    std::filesystem::copy_file(examples + "/import.ini", data + "/import.ini");
    WriteProfileString("Import", "File", examples.c_str());
    WriteProfileInt("AutoInput", "All", 1);
    WriteProfileInt("AutoInput", "Teletekst", 0);

    CQuorinDoc doc;
    for (const char* name : {"Polderbank", "Tulpen; Bollen & Zn", "Molenaar NV", "Dijkwerk", "AEX-index"}) {
        ZStock* stock = NewStock(name);
        stock->autoImport = 1;
        stock->importNames = {name};
        doc.AddStock(stock);
    }
    const std::string page = args.isEmpty() ? std::string() : args.front().toStdString();
    if (page == "manage") {
        ZManImp dialog(data, nullptr);
        return dialog.DoModal();
    }
    if (page == "autoinfo") {
        ZAutoInfo dialog(&doc, nullptr);
        return dialog.DoModal();
    }
    ZImpWiz wizard(&doc, nullptr, nullptr, nullptr, data);
    wizard.show();
    auto next = [&wizard] { wizard.PressButton(PSBTN_NEXT); };
    if (page == "folder" || page == "stocks" || page == "import")
        next();
    if (page == "stocks" || page == "import")
        next();
    if (page == "import") {
        next();
        wizard.Stepper().Pump();
    }
    const std::pair<const char*, std::string> analysed[] = {
        {"analyse", data + "/proza.txt"}, {"spreadsheet", examples + "/damrak_export.csv"},
        {"html", examples + "/opties.htm"}};
    for (const auto& [name, file] : analysed)
        if (page == name) {
            if (page == "analyse")
                std::ofstream(file) << "een twee drie\nvier\nvijf zes\nzeven acht negen tien\n";
            wizard.AnalyseFile(file);
            wizard.Stepper().Pump(1);
        }
    return app.exec();
}

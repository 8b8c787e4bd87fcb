// Shows a module wizard or the transfer dialog on a price file and a module
// file, with the example strategies beside the program, settings and data in
// throwaway folders: for looking at the windows while the module window that
// starts them is being built. The wizards work on the first sub-module and
// open on the given page (0 the first).
//   modules_wizards_demo PRICEFILE MODULEFILE [module | portfolio | to-totals | from-totals] [PAGE]
#include "module_doc.h"
#include "module_portfolio_wizard.h"
#include "module_totals_dialog.h"
#include "module_wizard_dialog.h"
#include "price_demo.h"
#include "profile.h"
#include "quorin_doc.h"
#include "strategy_catalog.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: modules_wizards_demo PRICEFILE MODULEFILE [module | portfolio | to-totals | from-totals] [PAGE]\n";
        return EXIT_FAILURE;
    }
    const ZPriceDemoSession session(argc, argv);
    const QTemporaryDir data;
    const std::filesystem::path plugins = ProgramFolder() / "plugins";
    WriteProfileString("Data", "Directory", data.path().toStdString().c_str());
    WriteProfileString("Strategy", "Loc", plugins.c_str());

    ZPriceDemoApp app;
    app.frame.resize(1000, 700);
    app.frame.show();
    auto* prices = dynamic_cast<CQuorinDoc*>(app.priceTemplate->OpenDocumentFile(argv[1]));
    if (!prices)
        return EXIT_FAILURE;
    ZModuleDoc doc;
    doc.SetPriceDocument(prices);
    if (!doc.OnOpenDocument(std::filesystem::absolute(argv[2]).string()))
        return EXIT_FAILURE;
    ZModule* target = nullptr;
    for (const auto& child : doc.Root()->GetChildren())
        if (!target && child->Type() == kSubModule)
            target = child.get();

    const ZStrategyCatalog catalog(plugins);
    const std::string mode = argc > 3 ? argv[3] : "module";
    const int page = argc > 4 ? std::atoi(argv[4]) : 0;
    if (mode == "portfolio") {
        ZMPWiz wizard(target, &doc, &app.frame);
        wizard.ShowPage(page);
        wizard.DoModal();
    } else if (mode == "to-totals" || mode == "from-totals") {
        RunModuleTotalsTransfer(doc, mode == "to-totals" ? kModuleToTotals : kTotalsToModule, &catalog, &app.frame);
    } else {
        ZMdlWiz wizard(target, &doc, &catalog, &app.frame);
        wizard.ShowPage(page);
        wizard.DoModal();
    }
    return EXIT_SUCCESS;
}

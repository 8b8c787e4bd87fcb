// Shows a model window on a price file, with settings in a throwaway folder:
// for looking at the windows while the program around them is being built.
//   model_windows_demo PRICEFILE [moneygen | straddle | dogs] [overview]
#include "price_demo.h"

#include "dogs_dow_dialog.h"
#include "model_windows.h"
#include "money_gen_dialogs.h"

#include <QComboBox>

#include <memory>
#include <QTimer>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: model_windows_demo PRICEFILE [moneygen | straddle | dogs] [overview]\n";
        return EXIT_FAILURE;
    }
    const ZPriceDemoSession session(argc, argv);
    ZPriceDemoApp app;
    app.frame.resize(1000, 700);
    app.frame.show();
    auto* doc = dynamic_cast<CQuorinDoc*>(app.priceTemplate->OpenDocumentFile(argv[1]));
    if (!doc)
        return EXIT_FAILURE;
    const std::string kind = argc > 2 ? argv[2] : "moneygen";
    const bool overview = argc > 3 && std::string(argv[3]) == "overview";
    std::unique_ptr<ZDogsDow> dogs;
    if (kind == "dogs") {
        // The chooser's choice stands in for the command's: every stock of the file.
        static std::vector<std::string> names;
        ZListIter<ZStock> it(doc->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            names.push_back(stock->name);
        dogs = std::make_unique<ZDogsDow>(doc, names, &app.frame);
        dogs->show();
        if (overview) {
            dogs->OnOptimise();
            dogs->OnStartOptimisation();
        }
    } else {
        ZOptionModelDialog* window = kind == "straddle" ? static_cast<ZOptionModelDialog*>(OpenStraddle(doc, &app.frame))
                                                        : OpenMoneyGenerator(doc, &app.frame);
        window->findChildren<QComboBox*>().front()->setCurrentIndex(0);
        if (overview)
            window->OnOverview();
    }
    const int rc = QApplication::exec();
    dogs.reset();
    InstallModelCommands(false);
    return rc;
}

// Shows the strategy window (or, with "choice", the strategy choice) on a
// price file, with the example strategies beside the program and settings in
// a throwaway folder: for looking at the windows while the program around
// them is being built. With "totals", "today" or "future" every stock goes
// into the strategy's totals file through its overview first; then
// "&Herberekening" recomputes and shows it, or "&Vandaag" or "Toe&komst"
// opens its overview. With "auto" three rounds of automatic optimisation of
// the first stock are written and "&Auto" shows them.
//   strategy_window_demo PRICEFILE [STOCK | choice | choice-none | totals | today | future | auto]
#include "sy_binding.h"

#include "flex_grid.h"
#include "message_box.h"
#include "multi_sel_dialog.h"
#include "price_demo.h"
#include "sel_strategy_dialog.h"
#include "strategy_catalog.h"
#include "strategy_total_dialog.h"
#include "strategy_window.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <map>
#include <iostream>

namespace {

// The strategy goes before the documents it works on.
class DemoApp : public ZPriceDemoApp {
public:
    ~DemoApp() override { DeleteCurrentStrategy(); }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: strategy_window_demo PRICEFILE [STOCK | choice | choice-none | totals | today | future | auto]\n";
        return EXIT_FAILURE;
    }
    const ZPriceDemoSession session(argc, argv);

    DemoApp app;
    app.frame.resize(1000, 700);
    app.frame.show();
    auto* doc = dynamic_cast<CQuorinDoc*>(app.priceTemplate->OpenDocumentFile(argv[1]));
    if (!doc)
        return EXIT_FAILURE;
    const std::string mode = argc > 2 ? argv[2] : "";
    const std::filesystem::path plugins = ProgramFolder() / "plugins";
    if (mode == "choice" || mode == "choice-none") {
        const ZStrategyCatalog catalog(mode == "choice" ? plugins : std::filesystem::path());
        std::string descriptor;
        ZSelStrategy(&descriptor, &catalog, &app.frame).DoModal();
        std::cout << descriptor << '\n';
        return EXIT_SUCCESS;
    }
    ZStrategyDlg* window = OpenStrategyWindow(doc, (plugins / "ma_crossover.sy").string() + "|A|Aandelen", &app.frame);
    if (!window)
        return EXIT_FAILURE;
    auto* stocks = window->findChild<QComboBox*>("ctl_1092");
    const std::map<std::string, const char*> overviewButtons{
        {"totals", "ctl_1104"}, {"today", "ctl_1283"}, {"future", "ctl_1098"}, {"auto", "ctl_1101"}};
    const auto overview = overviewButtons.find(mode);
    const bool totals = overview != overviewButtons.end();
    stocks->setCurrentIndex(mode.empty() || totals ? 0 : stocks->findText(QString::fromStdString(mode)));
    if (totals) {
        // "&Toevoegen" with every stock chosen, the question answered Yes, then "&Bewaar".
        const MessageCapture yes(1);
        ZStrategyTotal overview(window->Strategy(), window);
        ZMultiSel selection(overview.Grid(), doc, &overview);
        selection.List()->selectAll();
        selection.reject();
        overview.Save();
    }
    window->OnStockChanged();
    if (mode == "auto") {
        ZStrategy& strategy = window->Strategy();
        strategy.SetDeposit(strategy.AmountStart() * 100);
        for (int round = 0; round < 3; ++round) {
            strategy.StrategyParams()[0].value = 5 + 5 * round;
            strategy.AttachResultTable();
            strategy.StoreResultRow(strategy.Evaluate());
            strategy.WriteAutoState();
        }
    }
    window->findChild<QPushButton*>(totals ? overview->second : "ctl_1096")->click();
    return QApplication::exec();
}

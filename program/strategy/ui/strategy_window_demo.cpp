// Shows the strategy window (or, with "choice", the strategy choice) on a
// price file, with the example strategies beside the program and settings in
// a throwaway folder: for looking at the windows while the program around
// them is being built.
//   strategy_window_demo PRICEFILE [STOCK | choice | choice-none]
#include "sy_binding.h"

#include "com_runtime.h"
#include "date.h"
#include "mdi_frame.h"
#include "multi_doc_template.h"
#include "price_doc_commands.h"
#include "program_resources.h"
#include "sel_strategy_dialog.h"
#include "strategy_catalog.h"
#include "strategy_window.h"
#include "win_app.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdlib>
#include <iostream>

namespace {

class DemoApp : public CWinApp {
public:
    DemoApp() : CWinApp("Quorin")
    {
        priceTemplate = static_cast<CMultiDocTemplate*>(AddDocTemplate(
            std::make_unique<CMultiDocTemplate>(10129, NewPriceDocument, NewPriceFrame, NewPriceView)));
        SetMainWnd(&frame);
    }
    ~DemoApp() override
    {
        DeleteCurrentStrategy();
        CloseAllDocuments();
    }

    CMDIFrameWnd frame;
    CMultiDocTemplate* priceTemplate;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: strategy_window_demo PRICEFILE [STOCK | choice | choice-none]\n";
        return EXIT_FAILURE;
    }
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication qt(argc, argv);
    ZCalendar::Init();
    SetResourceModule(&BuiltInResources());
    std::string error;
    if (RegisterServerLibrary(ProgramFolder() / "libChartserv.so", &error) != S_OK)
        std::cerr << "chart component: " << error << '\n';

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
    stocks->setCurrentIndex(mode.empty() ? 0 : stocks->findText(QString::fromStdString(mode)));
    window->OnStockChanged();
    window->findChild<QPushButton*>("ctl_1096")->click();
    return qt.exec();
}

// Shows one of the sector document's dialogs on a price file and a sector
// file, for looking at them while the sector window is being built:
//   sector_dialogs_demo PRICEFILE SECTORFILE stocks|manual|auto|parameters|strategies|system|advice [english]
// The data folder is the price file's own.
#include "sector_doc.h"

#include "archive.h"
#include "asr_auto_dialog.h"
#include "asr_manual_dialog.h"
#include "asr_parameters_dialog.h"
#include "asr_stocks_dialog.h"
#include "advice_dialog.h"
#include "asr_strats_dialog.h"
#include "asr_system.h"
#include "asr_system_dialog.h"
#include "com_runtime.h"
#include "program_resources.h"
#include "quorin_doc.h"
#include "sector_advice.h"
#include "strategy_catalog.h"
#include "strategy_host.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

// The sector file's systems name their portfolios and strategy files by the
// data folder: the demo takes the price file's folder for it (the samples),
// leaving the user's own setting alone.
class PriceFolderHost : public ZStrategyHost {
public:
    explicit PriceFolderHost(const char* priceFile)
        : m_folder(std::filesystem::absolute(priceFile).parent_path())
    {
    }
    std::string GetDataPath(const std::string& name) override { return (m_folder / name).string(); }

private:
    std::filesystem::path m_folder;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: sector_dialogs_demo PRICEFILE SECTORFILE stocks|manual|auto|parameters|strategies|system|advice [english]\n";
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    LanguageResources languages;
    if (argc > 4 && std::string(argv[4]) == "english")
        languages.UseEnglish();
    else
        languages.UseDutch();
    ZCalendar::Init();
    PriceFolderHost dataFolder(argv[1]);
    SetStrategyHost(&dataFolder);
    RegisterServerLibrary(ProgramFolder() / "libChartserv.so");

    CQuorinDoc prices;
    ZSectorDoc sectors;
    try {
        Archive priceFile = Archive::fromFile(argv[1]);
        prices.Serialize(priceFile);
        sectors.BindPriceDocument(&prices);
        Archive sectorFile = Archive::fromFile(argv[2]);
        sectors.Serialize(sectorFile);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
    const std::string which = argv[3];
    if (which == "stocks")
        return ZAsrXStock(sectors, nullptr).DoModal();
    if (which == "manual")
        return ZAsrManual(sectors, nullptr).DoModal();
    if (which == "parameters")
        return ZAsrParameters(sectors, nullptr).DoModal();
    if (which == "strategies") {
        const ZStrategyCatalog catalog(ProgramFolder() / "plugins");
        ZAsrStrats dialog(sectors, catalog, nullptr);
        return dialog.Prepare() ? dialog.DoModal() : EXIT_FAILURE;
    }
    if (which == "system") {
        ZDlgAsrSystem dialog(sectors, sectors.systems.empty() ? nullptr : &sectors.systems.front(), ZCalendar::Today(),
                             nullptr);
        return dialog.Prepare() ? dialog.DoModal() : EXIT_FAILURE;
    }
    if (which == "advice") {
        ZCBSectorAdvice provider(sectors, 0);
        return ZAdvice(provider, ZCalendar::Today(), {}, nullptr).DoModal();
    }
    ZDlgAsrAuto dialog(sectors, nullptr);
    if (!dialog.Prepare())
        return EXIT_FAILURE;
    dialog.OnCalculate();
    return dialog.DoModal();
}

#pragma once
// The price document as its windows meet it: CQuorinDoc with the commands of
// the price window's menu and their enabling rules. Commands whose dialog
// belongs to another part of the program stay disabled until that part
// installs its handler with SetPriceDocDialog.
#include "quorin_doc.h"

#include <functional>

class CMDIChildWnd;
class CView;

class CQuorinDocUi : public CQuorinDoc {
public:
    using DialogHandler = std::function<void(CQuorinDocUi&)>;

    // Menu commands of the price window.
    enum Command : unsigned {
        kSelectStock = 32773,
        kNewStock = 32772,
        kEditStock = 32844,
        kDeleteStocks = 32819,
        kNext = 32778,
        kPrevious = 32876,
        kFirst = 32879,
        kLast = 32878,
        kNavigationOrder = 32821,
        kCategories = 32896,
        kMargins = 32919,
        kTariffs = 32843,
        kExpirationDays = 32774,
        kDividends = 32775,
        kSplits = 32776,
        kManualEntry = 32777,
        kManualEntryAgain = 32927,
        kAutomaticEntry = 32886,
        kUpdatePrices = 32953,
        kImportDefinitions = 349,
        kAutoInfo = 32822,
        kOptions = 32951,
        kDeletePrices = 32884,
        kDeleteOptions = 32827,
        kMerge = 32888,
        kChartPrices = 32816,
        kChartPercent = 32817,
        kMovingAverages = 32834,
        kSaveAs = 57604,
        kStrategy = 32781,
        kBlackScholes = 32782,
        kCorrelation = 32783,
        kStatistics = 32835,
        kCompare = 32826,
        kConstruction = 32899,
        kMoneyGenerator = 32914,
        kStraddle = 32917,
        kDogsOfDow = 32915,
    };

    CQuorinDocUi();

    // Installs (or, with an empty handler, removes) the handler of a command
    // whose dialog or window another part of the program provides.
    static void SetPriceDocDialog(unsigned command, DialogHandler handler);

    bool HasList() const { return stocks != nullptr; }
    bool HasStocks() const { return GetStockCount() > 0; }

private:
    void mapOwnCommands();
    void mapDialogCommands();
    void onSelectStock();
    void onNewStock();
    void onChartMode(int mode);
    void onSaveAs();
};

// The parts of the price window's template.
std::unique_ptr<CDocument> NewPriceDocument();
CMDIChildWnd* NewPriceFrame();
CView* NewPriceView();

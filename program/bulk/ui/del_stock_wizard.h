#pragma once
// ZDelStockWiz: removes stocks from the price file and/or their transactions
// from chosen portfolio files, optionally leaving cash bookings of the same
// effect in their place; Finish does the work.
#include "bulk_wizard.h"

class QCheckBox;
class QListWidget;

class ZDelStockWiz : public ZBulkWizard {
    Q_OBJECT
public:
    static constexpr unsigned kStocks = 1511, kInvert = 1311, kChooser = 1601, kPriceFile = 1512, kPortfolios = 1513,
                              kFileList = 1514, kConsolidate = 1518, kStocksToRemove = 1518, kWhat = 1516,
                              kFilesToChange = 1517;

    ZDelStockWiz(CQuorinDoc* document, QWidget* owner);

    bool StartComplete() const override;
    // Changes the portfolio files first, while the stocks still exist, then the price file.
    void accept() override;

protected:
    void PageShown(int page) override;

private:
    QWidget* buildStartPage();
    QWidget* buildFinishPage();

    QListWidget* m_stocks;
    QCheckBox* m_consolidate;
    QListWidget* m_stocksToRemove;
};

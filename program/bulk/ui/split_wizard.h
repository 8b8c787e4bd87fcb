#pragma once
// ZSplitWiz: records a stock split. On a date every price of the stock before
// it is divided by the factor, in the price file and/or in the transactions of
// chosen portfolio files; Finish does the work.
#include "bulk_wizard.h"

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

class ZSplitWiz : public ZBulkWizard {
    Q_OBJECT
public:
    static constexpr unsigned kStock = 1520, kDate = 1521, kEarlier = 1522, kLater = 1622, kFactor = 1523,
                              kChooser = 1604, kPriceFile = 1524, kPortfolios = 1525, kFileList = 1526,
                              kInvert = 1527, kSummary = 1528, kFilesToChange = 1529, kWhat = 1530;

    ZSplitWiz(CQuorinDoc* document, QWidget* owner);

    // The start page's check: a stock, a valid date and a factor above 0.1.
    bool StartComplete() const override;
    // Splits the prices and the chosen portfolio files.
    void accept() override;

protected:
    void PageShown(int page) override;

private:
    QWidget* buildStartPage();
    QWidget* buildFinishPage();
    void stepDate(int days);
    void onChooseStock();

    QComboBox* m_stock;
    QLineEdit* m_date;
    QLineEdit* m_factor;
    QLabel* m_summary;
};

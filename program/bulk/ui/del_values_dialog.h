#pragma once
// ZDelValues: deletes closing prices and option prices of chosen stocks over
// a range of dates, option prices limited by kind, expiry and strike; every
// price after a question that can be answered for all at once.
#include "dialog.h"
#include "price_rewrites.h"

class CQuorinDoc;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class ZDelValues : public ZDialog {
    Q_OBJECT
public:
    static constexpr unsigned kStocks = 1444, kStart = 1445, kEnd = 1446, kStockPrices = 1447, kOptionPrices = 1448,
                              kCalls = 1449, kPuts = 1450, kFirstYear = 1451, kLastYear = 1452, kFirstMonth = 1453,
                              kLastMonth = 1454, kFirstStrike = 1455, kLastStrike = 1456, kSelectAll = 1311,
                              kSelectOptionStocks = 1312, kInvert = 1313, kAllDates = 1314, kAllOptions = 1315,
                              kChooser = 1596;

    ZDelValues(CQuorinDoc* document, QWidget* owner);

    // The checks of the input, in order; the first failure is shown. The
    // request when the input may be used.
    bool Validate(ZDeleteValuesRequest* request);
    // Validates and deletes; ends with OK also after a stop.
    void accept() override;

    void OnSelectAll();
    void OnSelectOptionStocks();
    void OnInvert();
    void OnAllDates();
    void OnAllOptions();

private:
    void enableOptionControls();
    int askAbout(const ZValueQuestion& question) const;

    CQuorinDoc* m_document;
    QListWidget* m_stocks;
    QLineEdit* m_start;
    QLineEdit* m_end;
    QCheckBox* m_stockPrices;
    QCheckBox* m_optionPrices;
    QCheckBox* m_calls;
    QCheckBox* m_puts;
    QLineEdit* m_firstYear;
    QLineEdit* m_lastYear;
    QComboBox* m_firstMonth;
    QComboBox* m_lastMonth;
    QDoubleSpinBox* m_firstStrike;
    QDoubleSpinBox* m_lastStrike;
    QPushButton* m_allOptions;
};

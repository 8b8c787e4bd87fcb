#pragma once
// ZDelOptions: deletes the option prices of one stock, or of all, dated
// before a chosen day, and the option series left without prices.
#include "dialog.h"

class CQuorinDoc;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

class ZDelOptions : public ZDialog {
    Q_OBJECT
public:
    static constexpr unsigned kAllStocks = 1225, kStock = 1226, kDate = 1227, kChooser = 1595;

    ZDelOptions(CQuorinDoc* document, QWidget* owner);

    // Checks the choice, asks the last question and deletes.
    void accept() override;

private:
    void onAllStocks();
    void onChooseStock();

    CQuorinDoc* m_document;
    QCheckBox* m_allStocks;
    QComboBox* m_stock;
    QPushButton* m_chooser;
    QDateEdit* m_date;
};

#pragma once
// ZSplit: asks which stock was split, on which date and by which factor.
// The dialog changes nothing; RunSplitCommand applies the answer to a
// portfolio document.
#include "date.h"
#include "dialog.h"

#include <string>

class CPfDoc;
class CQuorinDoc;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class ZStock;

class ZSplit : public ZDialog {
    Q_OBJECT
public:
    // On OK *stock, *date and *factor hold the answer.
    ZSplit(CQuorinDoc* priceDocument, ZStock** stock, ZDate* date, double* factor, QWidget* owner);

    void accept() override;

private:
    void validate();
    void stepDate(int days);
    void onChooseStock();

    CQuorinDoc* m_priceDocument;
    ZStock** m_stockOut;
    ZDate* m_dateOut;
    double* m_factorOut;
    QComboBox* m_stock;
    QLineEdit* m_date;
    QLineEdit* m_factor;
    QPushButton* m_ok = nullptr;
};

// The portfolio document's split command: a warning, the dialog, the split
// applied to the engine and the portfolio rebuilt. True when it changed.
bool RunSplitCommand(CPfDoc& document, QWidget* owner);

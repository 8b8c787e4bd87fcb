#pragma once
// ZPfAdd: the form in which the user enters one portfolio transaction, to
// add a new one, close an open position or change an applied transaction.
// It shows only the fields the chosen action needs, offers the positions and
// option series that fit, prices the broker's costs as the user types, and
// hands the transaction to the portfolio engine after its own check.
#include "dialog.h"
#include "pf_entry.h"

#include <string>
#include <vector>

class CPfDoc;
class CQuorinDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class ZPortfolio;
struct ZPfSelection;

class ZPfAdd : public ZDialog {
    Q_OBJECT
public:
    // A new transaction for the document.
    ZPfAdd(CPfDoc* document, QWidget* owner);
    // The row's position (close) or transaction (change) of the document.
    ZPfAdd(CPfDoc* document, const ZPfSelection& row, bool changeMode, QWidget* owner);
    // A new transaction for an engine of its own, without a document.
    ZPfAdd(CQuorinDoc* priceDocument, ZPortfolio* portfolio, QWidget* owner);

    ZPfEntryTexts Texts() const;

    void accept() override;

private:
    enum class Mode { New, Close, Change };
    ZPfAdd(CQuorinDoc* priceDocument, ZPortfolio* portfolio, Mode mode, QWidget* owner);

    void buildControls();
    void connectControls();
    void initNew();
    void initClose(const ZPfSelection& row);
    void initChange(const ZPfSelection& row);

    int actionCode() const;
    void selectAction(int code);
    void onActionChanged();
    void fillLists(int action);
    void onMonthChanged();
    void onDateChanged();
    void onStockChanged();
    void recomputeCosts();
    void onChooseStock();
    void showFor(int action);
    void setYears(const std::vector<int>& years, bool selectFirst);

    CQuorinDoc* m_priceDocument;
    ZPortfolio* m_engine;
    Mode m_mode;
    bool m_hasDocument;
    const ZTransaction* m_old = nullptr;  // the transaction a change replaces

    QLineEdit* m_date = nullptr;
    QComboBox* m_action = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_stock = nullptr;
    QToolButton* m_chooser = nullptr;
    QComboBox* m_callPut = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_year = nullptr;
    QLineEdit* m_strike = nullptr;
    QLineEdit* m_price = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLineEdit* m_costs = nullptr;
    std::vector<QWidget*> m_amountRow, m_seriesRow, m_stockRow, m_priceRow, m_costsRow;
};

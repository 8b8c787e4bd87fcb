#pragma once
// ZDividend: the dividends of every stock of a price document in one table,
// filtered by stock. The dialog edits a copy; OK writes the whole table back.
#include "date.h"
#include "dialog.h"

#include <string>
#include <vector>

class CQuorinDoc;
class CvsFlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct ZDividendRow {
    ZDate date;
    std::string stock;
    double value = 0;  // money units
};

class ZDividend : public ZDialog {
    Q_OBJECT
public:
    ZDividend(CQuorinDoc* document, QWidget* owner);

    void accept() override;

    // Shows the rows that pass the stock filter, sorted by stock and date.
    void FillGrid();
    void OnAllStocks();
    void OnChooseFilterStock();
    void OnChooseEntryStock();
    void OnAdd();
    void OnDelete();

    const std::vector<ZDividendRow>& Rows() const { return m_rows; }

private:
    void loadRows();
    void alertLabel(unsigned n);

    CQuorinDoc* m_document;
    std::vector<ZDividendRow> m_rows;
    std::string m_filterStock;
    std::string m_entryStock;

    CvsFlexGrid* m_grid;
    QCheckBox* m_allStocks;
    QPushButton* m_filterButton;
    QLabel* m_filterName;
    QLineEdit* m_date;
    QPushButton* m_entryButton;
    QLabel* m_entryName;
    QLineEdit* m_amount;
};

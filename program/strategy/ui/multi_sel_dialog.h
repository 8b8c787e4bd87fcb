#pragma once
// ZMultiSel: the stocks of the price document that the totals overview does
// not list yet; the chosen ones become new rows of its grid when the window
// closes and the user agrees.
#include "dialog.h"
#include "date.h"
#include "document_ref.h"

#include <string>
#include <vector>

class CQuorinDoc;
class CvsFlexGrid;
class QListWidget;
class ZStock;

// Whether stock has a price on the working date or one of the four days before it.
bool HasRecentPrice(const ZStock& stock, ZDate workingDate);
// The recent-stock rule of the stock lists: a stock (with options, when asked)
// with a recent price; false for no stock.
bool IsRecentStock(const ZStock* stock, bool optionsOnly, ZDate workingDate);

class ZMultiSel : public ZDialog {
    Q_OBJECT
public:
    enum ControlId : unsigned { kList = 1335, kRecentOptions = 1311, kRecent = 1312, kChooser = 1597 };

    ZMultiSel(CvsFlexGrid* grid, CQuorinDoc* document, QWidget* owner);

    QListWidget* List() const { return m_list; }
    // Selects exactly the recent stocks of the list (with options only: those with options).
    void SelectRecent(bool optionsOnly);
    void ChooseStocks();
    // Closing asks whether the selected stocks go into the overview.
    void reject() override;

private:
    std::vector<std::string> SelectedNames() const;
    void AddRows(const std::vector<std::string>& names);

    CvsFlexGrid* m_grid;
    DocumentRef<CQuorinDoc> m_document;
    QListWidget* m_list = nullptr;
};

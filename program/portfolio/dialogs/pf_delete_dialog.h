#pragma once
// ZPfDelete: lists every transaction of a portfolio; the selected ones are
// removed by the engine, or with "consolidate" replaced by cash transactions
// of the same effect.
#include "dialog.h"

#include <vector>

class CPfDoc;
class CQuorinDoc;
class CvsFlexGrid;
class QCheckBox;
class ZPortfolio;
class ZTransaction;

class ZPfDelete : public ZDialog {
    Q_OBJECT
public:
    ZPfDelete(CPfDoc* document, QWidget* owner);
    // An engine of its own, without a document: its cash transactions (the
    // start capital) are not offered, and consolidating is not possible.
    ZPfDelete(CQuorinDoc* priceDocument, ZPortfolio* portfolio, QWidget* owner);

    CvsFlexGrid* Grid() const { return m_grid; }

    void accept() override;

private:
    ZPfDelete(CQuorinDoc* priceDocument, ZPortfolio* portfolio, bool hasDocument, QWidget* owner);
    void fillGrid();

    ZPortfolio* m_engine;
    bool m_hasDocument;
    CvsFlexGrid* m_grid;
    QCheckBox* m_consolidate;
    std::vector<const ZTransaction*> m_rows;  // the transaction of each data row
};

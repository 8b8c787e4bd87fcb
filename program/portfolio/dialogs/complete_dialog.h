#pragma once
// ZComplete: lists every option series held in portfolios whose price on the
// working date is missing, takes the prices the user types (steps of 0.05)
// and writes them into the price document's option series.
#include "dialog.h"
#include "missing_prices.h"

#include <functional>
#include <string>
#include <vector>

class CQuorinDoc;
class CvsFlexGrid;
class QPushButton;

class ZComplete : public ZDialog {
    Q_OBJECT
public:
    // The open option positions of these portfolio files.
    ZComplete(CQuorinDoc* priceDocument, const std::vector<std::string>& portfolioFiles, QWidget* owner);
    // These option transactions (they stay the caller's).
    ZComplete(CQuorinDoc* priceDocument, const ZList<ZTransaction>* transactions, QWidget* owner);

    // The import wizard behind the "Import" button; without one the button is disabled.
    using ImportRunner = std::function<void(CQuorinDoc* priceDocument, QWidget* owner)>;
    static void SetImportRunner(ImportRunner runner);

    CvsFlexGrid* Grid() const { return m_grid; }

    void accept() override;

private:
    ZComplete(CQuorinDoc* priceDocument, QWidget* owner);
    void report(ZMissingPrices::Problem problem, const std::string& subject) const;
    void fillGrid();
    void onImport();

    CQuorinDoc* m_priceDocument;
    ZMissingPrices m_missing;
    CvsFlexGrid* m_grid;
};

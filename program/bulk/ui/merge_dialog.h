#pragma once
// ZMerge: merges a second price file into the open one. It links every stock
// of the second file to a stock of the main file, or to none (a new stock),
// lets the user correct the links, and then copies names, closes, dividends
// and option prices, asking before it overwrites a price that differs.
#include "dialog.h"
#include "price_merge.h"

#include <vector>

class CQuorinDoc;
class QLineEdit;
class QTableWidget;

class ZMerge : public ZDialog {
    Q_OBJECT
public:
    static constexpr unsigned kGrid = 1506, kDeviation = 1507;
    static constexpr int kSeparatorColumn = 3;

    // Links the stocks at once; only main is changed.
    ZMerge(CQuorinDoc* main, const CQuorinDoc* second, QWidget* owner);

    const std::vector<ZMergeRow>& Rows() const { return m_rows; }
    // A double click on a cell of a data row: removes the link (main side) or
    // lets the user link the second-file stock to another main stock.
    void OnCellActivated(int row, int column);
    // Merges; a stop keeps the dialog open with what was merged so far.
    void accept() override;

private:
    void showRows();
    int askAbout(const ZMergeQuestion& question) const;

    CQuorinDoc* m_main;
    const CQuorinDoc* m_second;
    std::vector<ZMergeRow> m_rows;
    QTableWidget* m_grid;
    QLineEdit* m_deviation;
};

// The merge command: asks for the second price file, reads it into a document
// that is not shown and runs the merge on document and that one.
void RunMergeCommand(CQuorinDoc& document, QWidget* owner);

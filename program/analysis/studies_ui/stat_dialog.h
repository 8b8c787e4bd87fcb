#pragma once
// ZStat: for every stock with a close on the working date, its highs and lows
// of last year and this year, its closes on the reference days and its
// changes in percent, in a grid whose columns the user chooses (ZStatCol),
// exported to a text file or printed.
#include "dialog.h"
#include "frame_placement.h"
#include "stat_table.h"

#include <vector>

class CQuorinDoc;
class CvsFlexGrid;
class QCheckBox;

// The column mask in the settings (Settings\StatCol): a set bit shows its column.
int StatColumnMask();

class ZStat : public ZDialog {
    Q_OBJECT
public:
    ZStat(CQuorinDoc* doc, QWidget* owner = nullptr);
    ~ZStat() override;

    // Computes the rows on a worker thread while the progress window steps.
    // False when no stock has a close on the working date (the user is told)
    // or the user stopped the pass: the dialog then does not open.
    bool Collect();
    // Shows and hides the columns by the settings' mask.
    void ApplyColumnMask();
    void OnColumns();
    void OnExport();
    void OnPrint();

    CvsFlexGrid* Grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ZStatWords words() const;

    CQuorinDoc* m_doc;
    CvsFlexGrid* m_grid;
    // The header rows, then one row per listed stock.
    std::vector<ZStatRow> m_rows;
    std::vector<const ZStock*> m_listed;
    ZDate m_working;
    // Where the window opens (the LocSize S_ settings); it never stores it.
    ZFramePlacement m_placement{"S_"};
    bool m_placed = false;
};

class ZStatCol : public ZDialog {
    Q_OBJECT
public:
    explicit ZStatCol(QWidget* owner = nullptr);

    // Writes the mask of the 17 check boxes.
    void accept() override;

private:
    QCheckBox* m_boxes[17] = {};
};

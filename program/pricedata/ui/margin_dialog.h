#pragma once
// ZDlgMargin: the margin percentage of every stock that trades with options
// now (a close in the last ten days), edited in a grid.
#include "dialog.h"

class CQuorinDoc;
class CvsFlexGrid;

class ZDlgMargin : public ZDialog {
    Q_OBJECT
public:
    ZDlgMargin(CQuorinDoc* document, QWidget* owner);

    // Stores the changed percentages and notifies the document when one
    // changed; a row that holds no percentage from 1 to 100 is refused with
    // a message and keeps the stock's old value.
    void accept() override;

    // The percentage in text: a whole number from 1 to 100, else false.
    static bool ParsePercent(const std::string& text, int* percent);

private:
    void fillGrid();
    void refuse(const std::string& stockName);

    CQuorinDoc* m_document;
    CvsFlexGrid* m_grid;
};

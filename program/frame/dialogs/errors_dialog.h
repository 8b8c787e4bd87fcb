#pragma once
// ZErrors: the messages collected during a load, check or import, one per
// row of a grid.
#include "dialog.h"

#include <list>
#include <string>

class CvsFlexGrid;

class ZErrors : public ZDialog {
    Q_OBJECT
public:
    explicit ZErrors(const std::list<std::string>* messages, QWidget* parent = nullptr);

    CvsFlexGrid* Grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CvsFlexGrid* m_grid;
};

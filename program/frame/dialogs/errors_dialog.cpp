/*
 * Fills a one-column grid from the message list while it is constructed, keeping no pointer to
 * that list, and beeps when shown.
 */
#include "errors_dialog.h"

#include "flex_grid.h"
#include "resource_ids.h"

#include <QApplication>
#include <QVBoxLayout>

ZErrors::ZErrors(const std::list<std::string>* messages, QWidget* parent) : ZDialog(res_ids::IDD_ERRORS, parent), m_grid(Control(new CvsFlexGrid(this), 1508))
{
    m_grid->SetCols(1);
    m_grid->SetRows(0);
    for (const std::string& message : *messages) {
        const int row = m_grid->GetRows();
        m_grid->SetRows(row + 1);
        m_grid->SetTextMatrix(row, 0, message);
    }
    // Runs after the rows are filled, so that the column is sized to the texts.
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(600, 300);
}

void ZErrors::showEvent(QShowEvent* event)
{
    QApplication::beep();
    ZDialog::showEvent(event);
}

#pragma once
// ZShowTrans: a read-only list of the transactions several portfolios get on
// the working date, each with its portfolio's name.
#include "dialog.h"
#include "transaction.h"

#include <string>
#include <vector>

class CvsFlexGrid;
class QLabel;

class ZShowTrans : public ZDialog {
    Q_OBJECT
public:
    explicit ZShowTrans(QWidget* owner);

    // Adds a copy of transaction (the caller keeps its own); before the dialog is shown.
    void AddTransaction(const std::string& portfolioName, const ZTransaction& transaction);

    CvsFlexGrid* Grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Entry {
        std::string portfolio;
        ZTransaction transaction;
    };
    void fillGrid();

    CvsFlexGrid* m_grid;
    QLabel* m_date;
    std::vector<Entry> m_entries;
};

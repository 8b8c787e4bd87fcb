#pragma once
// ZStrategyTotal: the strategy's totals file as an editable grid, one row
// per stock with the date of its stored optimisation, its result and its
// money and strategy parameters. The grid is the only copy of the data while
// the window is open; nothing reaches the file before "&Bewaar".
#include "dialog.h"
#include "document_ref.h"

#include <string>

class CQuorinDoc;
class CvsFlexGrid;
class QMenu;
class ZStrategy;

class ZStrategyTotal : public ZDialog {
    Q_OBJECT
public:
    enum ControlId : unsigned { kGrid = 1123 };
    enum Command : unsigned { kSave = 1025, kAdd = 1026, kDelete = 1027, kParameters = 1028 };
    // The fixed columns before the parameters: stock, date, result.
    static constexpr int kFirstParamCol = 3;

    ZStrategyTotal(ZStrategy& strategy, QWidget* owner);
    ~ZStrategyTotal() override;

    CvsFlexGrid* Grid() const { return m_grid; }
    bool IsModified() const { return m_modified; }
    // The right-button menu, its commands in the current language.
    QMenu* ContextMenu() const { return m_menu; }

    // Whether an edited cell takes text; tells the user why not.
    bool ValidateCell(int row, int col, const std::string& text);
    // "&Bewaar": the grid over the totals file (after its ".backup"); true when written.
    bool Save();
    void AddStocks();
    void DeleteRows();
    void ApplyParameters();

    // A modified grid asks to be saved first.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Load();
    void SetTexts();
    void RunCommand(unsigned command);
    // The selected data rows; empty (after telling the user with label) when none is.
    std::vector<int> SelectedRowsOrTell(unsigned label) const;
    // The first data row without a stock name, or 0.
    int FirstRowWithoutName() const;
    QString MessageLabel(unsigned n) const { return LabelText(n); }

    ZStrategy& m_strategy;
    DocumentRef<CQuorinDoc> m_document;
    std::string m_path;
    CvsFlexGrid* m_grid = nullptr;
    QMenu* m_menu = nullptr;
    bool m_modified = false;
    // The load stopped early: the file holds rows the grid lacks.
    bool m_incomplete = false;
};

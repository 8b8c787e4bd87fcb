#pragma once
// The grid's cell editors. Every edit passes the grid's validator before the
// cell takes it; once the grid uses choice lists, a cell edits through a list
// or an edit button when the grid's BeforeEdit handler gives one.
#include <QStyledItemDelegate>

#include <string>

class CvsFlexGrid;

class FlexGridEditDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridEditDelegate(CvsFlexGrid& grid);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Gives the cell the text when the grid's validator takes it.
    void commitText(QAbstractItemModel* model, const QModelIndex& index, std::string text) const;

private:
    CvsFlexGrid& m_grid;
};

class FlexGridComboDelegate : public FlexGridEditDelegate {
public:
    explicit FlexGridComboDelegate(CvsFlexGrid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    // The cell's text with a "..." button that has the focus, so Space or
    // Enter presses it as a click does.
    QWidget* createButtonEditor(QWidget* parent, int row, int col) const;

    CvsFlexGrid& m_grid;
};

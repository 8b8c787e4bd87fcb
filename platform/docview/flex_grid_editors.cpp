/*
 * Runs an edit from opening to commit and draws what the cells don't hold themselves. createEditor
 * asks the BeforeEdit handler first, and the answer in m_comboList and m_editCancelled picks no
 * editor, a text field, a list or a button. A text field or list commits through commitText, which
 * validates, writes and then announces the edit; the button editor writes nothing and leaves that
 * to the CellButtonClick handler. The asking starts only after UseChoiceLists has swapped in the
 * combo delegate.
 */
#include "flex_grid_editors.h"

#include "flex_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QString toQt(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

FlexGridEditDelegate::FlexGridEditDelegate(CvsFlexGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

void FlexGridEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    commitText(model, index, line->text().toStdString());
}

void FlexGridEditDelegate::commitText(QAbstractItemModel* model, const QModelIndex& index, std::string text) const
{
    const int row = index.row() + m_grid.GetFixedRows();
    const int col = index.column() + m_grid.GetFixedCols();
    // The validator may rewrite the text, so it works on a copy; a refusal leaves the cell as it
    // was and announces nothing.
    if (!m_grid.validateEdit(row, col, text))
        return;
    model->setData(index, toQt(text));
    // Sent after the write, so a handler reads the new text.
    emit m_grid.CellEdited(row, col);
}

void FlexGridEditDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int row = index.row() + m_grid.GetFixedRows();
    const int col = index.column() + m_grid.GetFixedCols();
    if (m_grid.fromSource(row, col)) {
        const std::string_view text = m_grid.m_cellSource->Text(row, col);
        // The model may have no display data for a sourced cell, and without this flag the style
        // draws no text.
        option->features |= QStyleOptionViewItem::HasDisplay;
        option->text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (const auto aligned = m_grid.m_colAlignments.find(col); aligned != m_grid.m_colAlignments.end())
            option->displayAlignment = aligned->second;
        if (const QColor fore = m_grid.m_cellSource->ForeColor(row, col); fore.isValid())
            option->palette.setBrush(QPalette::Text, fore);
    }
    // Added last, so it also precedes sourced text. It is only drawn: editors load the plain text
    // from the model.
    if (m_grid.m_hasOutline && index.column() == 0)
        option->text = m_grid.outlinePrefix(index.row() + m_grid.GetFixedRows()) + option->text;
}

FlexGridComboDelegate::FlexGridComboDelegate(CvsFlexGrid& grid) : FlexGridEditDelegate(grid), m_grid(grid) {}

QWidget* FlexGridComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row() + m_grid.GetFixedRows();
    const int col = index.column() + m_grid.GetFixedCols();
    // Cleared for each edit, so an earlier answer can't carry over; the handler must have answered
    // by the time emit returns.
    m_grid.m_comboList.clear();
    m_grid.m_editCancelled = false;
    emit m_grid.BeforeEdit(row, col);
    if (m_grid.m_editCancelled)
        return nullptr;
    if (m_grid.m_comboList.empty())
        return FlexGridEditDelegate::createEditor(parent, option, index);
    if (m_grid.m_comboList == CvsFlexGrid::kEditButtonList)
        return createButtonEditor(parent, row, col);
    auto* combo = new QComboBox(parent);
    QString list = toQt(m_grid.m_comboList);
    // A leading '|' makes the list editable and is cut off, or the split would give an empty first
    // entry: "|vrij" becomes the one entry "vrij", open to typing.
    combo->setEditable(list.startsWith('|'));
    if (list.startsWith('|'))
        list.remove(0, 1);
    combo->addItems(list.split('|'));
    return combo;
}

void FlexGridComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* label = editor->findChild<QLabel*>()) {
        label->setText(index.data().toString());
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        FlexGridEditDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data().toString();
    const int found = combo->findText(text);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (combo->isEditable())
        combo->setEditText(text);
}

void FlexGridComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (editor->findChild<QToolButton*>())
        return;  // the button's handler sets the value
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        FlexGridEditDelegate::setModelData(editor, model, index);
        return;
    }
    commitText(model, index, combo->currentText().toStdString());
}

QWidget* FlexGridComboDelegate::createButtonEditor(QWidget* parent, int row, int col) const
{
    auto* editor = new QWidget(parent);
    // Without its own background the cell painted underneath would show through.
    editor->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(editor), 1);
    auto* button = new QToolButton(editor);
    button->setText(QStringLiteral("..."));
    layout->addWidget(button);
    editor->setFocusProxy(button);
    CvsFlexGrid* grid = &m_grid;
    QObject::connect(button, &QToolButton::clicked, editor, [grid, editor, row, col] {
        // The editor closes before the click is announced, because the handler may rebuild the
        // grid; the row and column are held by value, so they outlast that.
        emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        emit grid->CellButtonClick(row, col);
    });
    return editor;
}

void CvsFlexGrid::UseChoiceLists()
{
    QAbstractItemDelegate* plain = itemDelegate();
    if (dynamic_cast<FlexGridComboDelegate*>(plain))
        return;
    // The view doesn't own its delegate, so the old one is deleted here, after the new one has
    // taken its place.
    setItemDelegate(new FlexGridComboDelegate(*this));
    delete plain;
}

void CvsFlexGrid::EditCell(int row, int col)
{
    if (QTableWidgetItem* cell = dataItem(row, col, true)) {
        setCurrentItem(cell);
        editItem(cell);
    }
}

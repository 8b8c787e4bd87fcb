/*
 * Lets the user choose stocks from a document's list, narrowed by a category filter that is kept
 * in the settings. Construction builds the controls, restores the filter, fills the lists and
 * preselects the caller's names, emptying the caller's variable on the way. Each change of the
 * filter refills the stock list, and only a successful accept writes the choice and the filter
 * back. Categories are bits in a 32-bit mask, numbered by their index in the document.
 */
#include "sel_stock.h"

#include "message_box.h"
#include "profile.h"
#include "quorin_doc.h"
#include "resource_ids.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr const char* kSection = "SelStock";
constexpr int kScrollMargin = 5;  // rows shown above the preselection

QString ToQ(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

// In and mode the stock needs every selected category, in or mode at least one: 0b001 against
// 0b011 fails the first and passes the second. With nothing selected, and mode matches every stock
// and or mode none. notFilter turns the outcome round.
bool StockPassesFilter(std::uint32_t categoryMask, std::uint32_t selectedMask, bool andMode, bool notFilter)
{
    const std::uint32_t common = categoryMask & selectedMask;
    const bool match = andMode ? common == selectedMask : common != 0;
    return match != notFilter;
}

ZSelStock::ZSelStock(CDocument* doc, std::string* name, QWidget* parent) : ZSelStock(doc, name, nullptr, parent) {}

ZSelStock::ZSelStock(CDocument* doc, std::vector<std::string>* names, QWidget* parent)
    : ZSelStock(doc, nullptr, names, parent)
{
}

// The public constructors pass exactly one output pointer and leave the other null; preselect and
// accept tell the two uses apart by that. The caller's variable must outlive the dialog, as accept
// writes to it.
ZSelStock::ZSelStock(CDocument* doc, std::string* single, std::vector<std::string>* multi, QWidget* parent)
    : ZDialog(res_ids::IDD_SELSTOCK, parent), m_document(dynamic_cast<CQuorinDoc*>(doc)), m_singleOut(single), m_multiOut(multi)
{
    m_document.SetOnClosing([this] { reject(); });
    buildControls();
    initialise();
}

void ZSelStock::buildControls()
{
    m_stockList = Control(new QListWidget, 1000);
    m_stockList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows are ordered by text, not by insertion, so a row number holds only until the next item
    // is added.
    m_stockList->setSortingEnabled(true);
    m_categoryList = Control(new QListWidget, 1593);
    m_categoryList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_categoryList->setSortingEnabled(true);
    m_allStocks = Control(new QCheckBox(ControlText(1589)), 1589);
    m_and = Control(new QRadioButton(ControlText(1590)), 1590);
    m_or = Control(new QRadioButton(ControlText(1591)), 1591);
    m_notFilter = Control(new QCheckBox(ControlText(1592)), 1592);
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_and);
    modes->addButton(m_or);

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl});

    auto* filters = new QGridLayout;
    filters->addWidget(m_allStocks, 0, 0);
    filters->addWidget(m_notFilter, 0, 1);
    filters->addWidget(m_and, 1, 0);
    filters->addWidget(m_or, 1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(LabelText(1)));
    right->addWidget(m_categoryList, 1);
    right->addLayout(filters);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_stockList, 1);
    lists->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(buttons);
    resize(420, 360);

    // clicked is not emitted by setChecked, so initialise can set the buttons without a refill for
    // each.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_allStocks), static_cast<QAbstractButton*>(m_notFilter),
                                    static_cast<QAbstractButton*>(m_and), static_cast<QAbstractButton*>(m_or)})
        connect(button, &QAbstractButton::clicked, this, [this] { FillLists(false); });
    connect(m_categoryList, &QListWidget::itemSelectionChanged, this, [this] { FillLists(false); });
    connect(m_stockList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void ZSelStock::initialise()
{
    if (!m_document)
        return;
    m_allStocks->setChecked(GetProfileInt(kSection, "All", 1) != 0);
    (GetProfileInt(kSection, "And", 1) ? m_and : m_or)->setChecked(true);
    m_notFilter->setChecked(GetProfileInt(kSection, "Not", 0) != 0);
    FillLists(true);
    // The restored filter may let no stock through; all stocks are shown then. Nothing is
    // preselected in this second fill, because the first has already emptied the caller's names.
    if (m_stockList->count() == 0) {
        m_allStocks->setChecked(true);
        FillLists(false);
    }
    m_stockList->setFocus();
}

std::uint32_t ZSelStock::selectedMask() const
{
    std::uint32_t mask = 0;
    for (const QListWidgetItem* item : m_categoryList->selectedItems()) {
        const auto& names = m_document->categories;
        // Stops at 32 because the mask has no more bits. The break takes the first category of a
        // name: with "Banken" at 1 and 6, selecting either item gives only bit 1.
        for (std::size_t j = 0; j < names.size() && j < 32; ++j) {
            if (ToQ(names[j]) == item->text()) {
                mask |= 1u << j;
                break;
            }
        }
    }
    return mask;
}

void ZSelStock::FillLists(bool restore)
{
    if (!m_document)
        return;
    const bool all = m_allStocks->isChecked();
    // Also drops the selection, so stocks picked earlier do not survive a change of filter.
    m_stockList->clear();
    if (restore) {
        // Clearing and selecting would otherwise emit itemSelectionChanged and call FillLists
        // again in the middle of this fill.
        const QSignalBlocker blocker(m_categoryList);
        m_categoryList->clear();
        const auto saved = static_cast<std::uint32_t>(GetProfileInt(kSection, "Categories", 0));
        const auto& names = m_document->categories;
        for (std::size_t i = 0; i < names.size() && i < 32; ++i) {
            // Unnamed categories are not listed, but i still counts them, so the bit numbers stay
            // those of the document.
            if (names[i].empty())
                continue;
            m_categoryList->addItem(ToQ(names[i]));
            if (saved & (1u << i)) {
                const auto found = m_categoryList->findItems(ToQ(names[i]), Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (!found.isEmpty())
                    found.front()->setSelected(true);
            }
        }
    }
    // Read from the selected items, so it has to come after the categories are restored.
    const std::uint32_t mask = selectedMask();
    ZListIter<ZStock> walk(m_document->stocks.get());
    for (const ZStock* stock = walk.First(); stock; stock = walk.Next()) {
        if (all || StockPassesFilter(static_cast<std::uint32_t>(stock->categoryMask), mask, m_and->isChecked(),
                                     m_notFilter->isChecked()))
            m_stockList->addItem(ToQ(stock->name));
    }
    if (restore)
        preselect();
    for (QWidget* filter : {static_cast<QWidget*>(m_categoryList), static_cast<QWidget*>(m_notFilter),
                            static_cast<QWidget*>(m_and), static_cast<QWidget*>(m_or)})
        filter->setEnabled(!all);
}

void ZSelStock::preselect()
{
    int position = -1;
    // Selects every row with that name. With last set, position ends at the last match; without
    // it, position stays at the first row found, in the order of the caller's names.
    auto selectAll = [&](const std::string& name, bool last) {
        for (int row = 0; row < m_stockList->count(); ++row) {
            if (m_stockList->item(row)->text() != ToQ(name))
                continue;
            m_stockList->item(row)->setSelected(true);
            if (last || position < 0)
                position = row;
        }
    };
    if (m_singleOut) {
        selectAll(*m_singleOut, true);
        m_singleOut->clear();
    } else if (m_multiOut) {
        for (const std::string& name : *m_multiOut)
            selectAll(name, false);
        m_multiOut->clear();
    }
    // NoUpdate moves the current row without touching the selection, which would otherwise shrink
    // to this one row.
    if (position >= 0)
        m_stockList->setCurrentRow(position, QItemSelectionModel::NoUpdate);
    // For a preselection in row 12, row 7 goes to the top. Below row 5, or with nothing found, the
    // list is not scrolled.
    if (position - kScrollMargin >= 0)
        m_stockList->scrollToItem(m_stockList->item(position - kScrollMargin), QAbstractItemView::PositionAtTop);
}

void ZSelStock::accept()
{
    std::vector<std::string> chosen;
    // Going by row gives the choice in list order, so a single choice is the topmost selected row
    // even if several are selected.
    for (int row = 0; row < m_stockList->count(); ++row) {
        if (m_stockList->item(row)->isSelected())
            chosen.push_back(m_stockList->item(row)->text().toStdString());
    }
    // The dialog stays open here, with the caller's variable still empty and the settings
    // untouched.
    if (chosen.empty() || !m_document) {
        Alert("%s", LabelText(2).toUtf8().constData());
        return;
    }
    if (m_singleOut)
        *m_singleOut = chosen.front();
    else if (m_multiOut)
        *m_multiOut = chosen;
    WriteProfileInt(kSection, "All", m_allStocks->isChecked());
    WriteProfileInt(kSection, "And", m_and->isChecked() ? 1 : 0);
    WriteProfileInt(kSection, "Not", m_notFilter->isChecked());
    std::uint32_t saved = 0;
    const auto& names = m_document->categories;
    for (std::size_t i = 0; i < names.size() && i < 32; ++i) {
        if (names[i].empty())
            continue;
        // Sets the bit of every category with a selected name, so "Banken" at 1 and 6 saves both
        // bits, 66 in all. Restoring such a value still filters on bit 1 alone, through
        // selectedMask.
        for (const QListWidgetItem* item : m_categoryList->selectedItems()) {
            if (item->text() == ToQ(names[i]))
                saved |= 1u << i;
        }
    }
    WriteProfileInt(kSection, "Categories", static_cast<int>(saved));
    ZDialog::accept();
}

/*
 * Runs a two-page wizard on copies of the document's category names and of the stocks' category
 * masks. A category is a slot in m_categories, and bit n of a stock's mask puts the stock in slot
 * n; an empty name marks a free slot. m_stockNames and m_masks run in parallel, one entry per
 * stock. The button handlers change the copies and refill the lists from them, and accept writes
 * the copies into the document.
 */
#include "category_wizard.h"

#include "message_box.h"
#include "quorin_doc.h"
#include "res_text.h"
#include "resource_ids.h"
#include "resource_module.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

using res_ids::IDD_CATEGORY;
using res_ids::IDD_CATEGORY_STOCKS;

constexpr unsigned kCategoryStocks = 1585, kCategoryList = 1583, kName = 1584, kAdd = 1311, kDelete = 1312,
                   kChange = 1313;
constexpr unsigned kCategoryChoice = 1586, kMembers = 1587, kOthers = 1588, kJoin = 1311, kLeave = 1312;
constexpr unsigned kFullLabel = 50;

// Gives an empty text when nothing is selected, which slotOf then turns into -1.
QString Selected(const QListWidget* list)
{
    const auto items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

}  // namespace

ZCatWiz::ZCatWiz(CQuorinDoc* document, QWidget* owner)
    : ZWizardDialog(IDD_CATEGORY, owner, FinishButton::besideNext), m_document(document),
      m_categories(document->categories)
{
    // Every slot has to exist, even when the document holds fewer names: free slots are found as
    // empty strings, and slot numbers index this vector.
    m_categories.resize(CQuorinDoc::kCategoryCount);
    ZListIter<ZStock> it(document->stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        m_stockNames.push_back(stock->name);
        m_masks.push_back(stock->categoryMask);
    }

    // The order fixes the page numbers that PageShown tests: 0 for the categories, 1 for the
    // stocks.
    AddPage(buildCategoryPage(), IDD_CATEGORY);
    AddPage(buildStockPage(), IDD_CATEGORY_STOCKS);
    ShowPage(0);
}

QWidget* ZCatWiz::buildCategoryPage()
{
    auto* page = new QWidget;
    m_categoryStocks = Control(new QListWidget, kCategoryStocks);
    m_categoryStocks->setSortingEnabled(true);
    m_categoryStocks->setSelectionMode(QAbstractItemView::NoSelection);
    m_categoryList = Control(new QListWidget, kCategoryList);
    m_categoryList->setSortingEnabled(true);
    m_name = Control(new QLineEdit, kName);
    m_add = Button(kAdd);
    m_delete = Button(kDelete);
    m_change = Button(kChange);
    connect(m_add, &QPushButton::clicked, this, &ZCatWiz::OnAdd);
    connect(m_change, &QPushButton::clicked, this, &ZCatWiz::OnChange);
    connect(m_delete, &QPushButton::clicked, this, &ZCatWiz::OnDelete);
    connect(m_categoryList, &QListWidget::itemSelectionChanged, this, [this] {
        showCategoryStocks();
        updateCategoryButtons();
    });
    connect(m_name, &QLineEdit::textChanged, this, &ZCatWiz::updateCategoryButtons);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_change);
    buttons->addWidget(m_delete);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(LabelText(1)), 0, 0, 1, 2);
    grid->addWidget(new QLabel(LabelText(2)), 1, 0);
    grid->addWidget(new QLabel(LabelText(3)), 1, 1);
    grid->addWidget(m_categoryList, 2, 0);
    grid->addWidget(m_categoryStocks, 2, 1);
    grid->addWidget(m_name, 3, 0);
    grid->addLayout(buttons, 4, 0);
    return page;
}

QWidget* ZCatWiz::buildStockPage()
{
    auto* page = new QWidget;
    m_category = Control(new QComboBox, kCategoryChoice);
    m_members = Control(new QListWidget, kMembers);
    m_others = Control(new QListWidget, kOthers);
    for (QListWidget* list : {m_members, m_others}) {
        list->setSortingEnabled(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        connect(list, &QListWidget::itemSelectionChanged, this, &ZCatWiz::updateStockButtons);
    }
    // The ids 1311 and 1312 also belong to the add and delete buttons of the category page, so the
    // texts are asked for by the id of the stock page's dialog.
    m_join = Control(new QPushButton(ResText(DialogTextId(IDD_CATEGORY_STOCKS, kJoin))), kJoin);
    m_leave = Control(new QPushButton(ResText(DialogTextId(IDD_CATEGORY_STOCKS, kLeave))), kLeave);
    connect(m_join, &QPushButton::clicked, this, &ZCatWiz::OnAddToCategory);
    connect(m_leave, &QPushButton::clicked, this, &ZCatWiz::OnRemoveFromCategory);
    // Only the stock lists follow the user's choice. With false the box would be rebuilt and jump
    // back to its first name.
    connect(m_category, &QComboBox::currentIndexChanged, this, [this] { fillStockLists(true); });

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_leave);
    buttons->addWidget(m_join);
    buttons->addStretch();
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(ResText(DialogLabelId(IDD_CATEGORY_STOCKS, 1))), 0, 0, 1, 3);
    grid->addWidget(m_category, 1, 0, 1, 3);
    grid->addWidget(new QLabel(ResText(DialogLabelId(IDD_CATEGORY_STOCKS, 2))), 2, 0);
    grid->addWidget(new QLabel(ResText(DialogLabelId(IDD_CATEGORY_STOCKS, 3))), 2, 2);
    grid->addWidget(m_members, 3, 0);
    grid->addLayout(buttons, 3, 1);
    grid->addWidget(m_others, 3, 2);
    return page;
}

// Each page is filled again from the copies when it is shown, so names added, changed or deleted
// on the first page reach the box on the second.
void ZCatWiz::PageShown(int page)
{
    SetButtons(page == 1, page == 0, page == 1);
    if (page == 0)
        refreshCategories();
    else
        fillStockLists(false);
}

// Finds the slot with exactly this name, or gives -1. The empty name is turned away first because
// it would match a free slot. Both pages identify a category by name alone, so names must be
// unique; updateCategoryButtons guards this by disabling Add and Change for a name that exists.
int ZCatWiz::slotOf(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    const auto found = std::find(m_categories.begin(), m_categories.end(), name.toStdString());
    return found == m_categories.end() ? -1 : int(found - m_categories.begin());
}

void ZCatWiz::refreshCategories()
{
    // Clearing also drops the selection, so the stock list is emptied too and Delete and Change
    // end up disabled.
    m_categoryList->clear();
    for (const std::string& name : m_categories)
        if (!name.empty())
            m_categoryList->addItem(QString::fromStdString(name));
    m_categoryStocks->clear();
    updateCategoryButtons();
}

void ZCatWiz::updateCategoryButtons()
{
    const QString name = m_name->text();
    const bool selected = !m_categoryList->selectedItems().isEmpty();
    const bool exists = slotOf(name) >= 0;
    // The list holds one row per used slot, so its count tells whether a slot is free.
    m_add->setEnabled(!name.isEmpty() && m_categoryList->count() < CQuorinDoc::kCategoryCount && !exists);
    m_delete->setEnabled(selected);
    m_change->setEnabled(selected && !name.isEmpty() && !exists);
}

void ZCatWiz::showCategoryStocks()
{
    m_categoryStocks->clear();
    const int slot = slotOf(Selected(m_categoryList));
    if (slot < 0)
        return;
    // Slot 3 tests the value 1 << 3 = 8, so a stock with mask 0b1010 is listed for slots 1 and 3.
    for (std::size_t i = 0; i < m_stockNames.size(); ++i)
        if (m_masks[i] & (std::int32_t(1) << slot))
            m_categoryStocks->addItem(QString::fromStdString(m_stockNames[i]));
}

void ZCatWiz::OnAdd()
{
    const std::string name = m_name->text().toStdString();
    if (name.empty())
        return;
    // The first free slot is taken, so the number of a deleted category is used again. OnDelete
    // has cleared its bit in the masks, and the new category starts without those stocks.
    const auto free = std::find(m_categories.begin(), m_categories.end(), std::string());
    if (free == m_categories.end())
        Alert("%s", LabelText(kFullLabel).toStdString().c_str());
    else
        *free = name;
    refreshCategories();
}

// Only the name in the slot changes. The masks refer to the slot number, so the stocks stay in the
// renamed category.
void ZCatWiz::OnChange()
{
    const int slot = slotOf(Selected(m_categoryList));
    if (m_name->text().isEmpty() || slot < 0)
        return;
    m_categories[std::size_t(slot)] = m_name->text().toStdString();
    refreshCategories();
}

void ZCatWiz::OnDelete()
{
    const int slot = slotOf(Selected(m_categoryList));
    if (slot < 0)
        return;
    m_categories[std::size_t(slot)].clear();
    // The bit has to go with the name: deleting slot 1 turns a mask of 0b11 into 0b01. A bit left
    // behind would put the stock into the next category that takes the slot.
    for (std::int32_t& mask : m_masks)
        mask &= ~(std::int32_t(1) << slot);
    refreshCategories();
}

// Divides the stocks over the two lists by the bit of the chosen category. Without keepCategories
// the names in the box are loaded and sorted first, and the first one is chosen.
void ZCatWiz::fillStockLists(bool keepCategories)
{
    if (!keepCategories) {
        // Changing the box would otherwise emit currentIndexChanged and call this function again
        // while the names are still being replaced.
        const QSignalBlocker block(m_category);
        m_category->clear();
        QStringList names;
        for (const std::string& name : m_categories)
            if (!name.empty())
                names.append(QString::fromStdString(name));
        names.sort();
        m_category->addItems(names);
        m_category->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    m_members->clear();
    m_others->clear();
    const int slot = slotOf(m_category->currentText());
    // Without a category the bit is 0, so every stock lands in the other list and
    // updateStockButtons disables both buttons.
    const std::int32_t bit = slot < 0 ? 0 : std::int32_t(1) << slot;
    for (std::size_t i = 0; i < m_stockNames.size(); ++i)
        ((m_masks[i] & bit) ? m_members : m_others)->addItem(QString::fromStdString(m_stockNames[i]));
    updateStockButtons();
}

void ZCatWiz::updateStockButtons()
{
    const bool chosen = slotOf(m_category->currentText()) >= 0;
    m_leave->setEnabled(chosen && !m_members->selectedItems().isEmpty());
    m_join->setEnabled(chosen && !m_others->selectedItems().isEmpty());
}

void ZCatWiz::setBit(const QListWidget* list, bool member)
{
    const int slot = slotOf(m_category->currentText());
    if (slot < 0)
        return;
    const std::int32_t bit = std::int32_t(1) << slot;
    // The lists sort themselves, so a row number is no index into the masks and the stock is
    // matched by name. The refill waits until after the loop, because clearing the lists deletes
    // the items being read.
    for (const QListWidgetItem* item : list->selectedItems())
        for (std::size_t i = 0; i < m_stockNames.size(); ++i)
            if (m_stockNames[i] == item->text().toStdString())
                m_masks[i] = member ? (m_masks[i] | bit) : (m_masks[i] & ~bit);
    fillStockLists(true);
}

void ZCatWiz::OnAddToCategory()
{
    setBit(m_others, true);
}

void ZCatWiz::OnRemoveFromCategory()
{
    setBit(m_members, false);
}

void ZCatWiz::accept()
{
    m_document->categories = m_categories;
    ZListIter<ZStock> it(m_document->stocks.get());
    // The stocks are looked up by name, not by position: one that was added after the wizard took
    // its copies keeps its own mask.
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        const auto found = std::find(m_stockNames.begin(), m_stockNames.end(), stock->name);
        if (found != m_stockNames.end())
            stock->categoryMask = m_masks[std::size_t(found - m_stockNames.begin())];
    }
    // The document is notified once, after all names and masks are in place.
    m_document->NotifyChanged(nullptr, false);
    ZDialog::accept();
}

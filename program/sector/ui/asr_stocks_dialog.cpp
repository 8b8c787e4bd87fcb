/*
 * Two sorted lists split the stock names between those in the sector document and the others.
 * Buttons, double clicks and the stock chooser all end in Move, so a name changes sides in one way
 * only. The document stays as it was until accept, which compares the left list with the
 * document's names and replaces the sectors only when the choice differs.
 */
#include "asr_stocks_dialog.h"

#include "quorin_doc.h"
#include "sector_doc.h"
#include "sector_text.h"
#include "sel_stock.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

QListWidget* sortedList()
{
    auto* list = new QListWidget;
    list->setSortingEnabled(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// Returns copies of the texts, because the callers move each name in turn and Move deletes the
// items being walked over.
QStringList selectedTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            texts << list->item(row)->text();
    return texts;
}

} // namespace

ZAsrXStock::ZAsrXStock(ZSectorDoc& doc, QWidget* owner) : ZDialog(res_ids::IDD_ASR_XSTOCK, owner), m_doc(doc)
{
    m_inSectors = Control(sortedList(), 1746);
    m_others = Control(sortedList(), 1747);
    auto* choose = Button(1748);
    auto* removeAll = Button(1749);
    auto* add = Button(1750);
    auto* remove = Button(1751);
    choose->setToolTip(LabelText(3));
    removeAll->setToolTip(LabelText(4));
    add->setToolTip(LabelText(5));
    remove->setToolTip(LabelText(6));
    // The chooser works on the price document, so its button is dead when there is none.
    choose->setEnabled(doc.PriceDocument() != nullptr);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {choose, add, remove, removeAll})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* leftLabel = new QLabel(LabelText(1));
    auto* rightLabel = new QLabel(LabelText(2));
    leftLabel->setBuddy(m_inSectors);
    rightLabel->setBuddy(m_others);
    auto* grid = new QGridLayout;
    grid->addWidget(leftLabel, 0, 0);
    grid->addWidget(rightLabel, 0, 2);
    grid->addWidget(m_inSectors, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(m_others, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));

    connect(choose, &QPushButton::clicked, this, &ZAsrXStock::ChooseStocks);
    connect(removeAll, &QPushButton::clicked, this, &ZAsrXStock::RemoveAll);
    connect(add, &QPushButton::clicked, this, &ZAsrXStock::AddSelected);
    connect(remove, &QPushButton::clicked, this, &ZAsrXStock::RemoveSelected);
    // text() hands over its own copy of the name, which is still valid after Move has deleted the
    // item.
    connect(m_inSectors, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { RemoveStock(item->text()); });
    connect(m_others, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { AddStock(item->text()); });

    // The right list must be filled first: AddStock then takes the document's names out of it. In
    // the other order those names would stand in both lists. A document name that the price
    // document lacks still lands on the left, since Move adds it whether or not it finds it on the
    // right.
    if (const CQuorinDoc* prices = doc.PriceDocument()) {
        ZListIter<ZStock> it(prices->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            m_others->addItem(QString::fromStdString(stock->name));
    }
    for (const std::string& name : doc.stockNames)
        AddStock(QString::fromStdString(name));
}

void ZAsrXStock::Move(QListWidget* from, QListWidget* to, const QString& name)
{
    // The target is searched without regard to case and the source with it. Moving "Abc" to a list
    // that holds "ABC" adds nothing, yet "Abc" still leaves the source.
    const bool held = !to->findItems(name, Qt::MatchFixedString).isEmpty();  // letter case ignored
    if (!held)
        to->addItem(name);
    // Deleting an item also takes it out of its list widget. Every exact duplicate goes, and
    // RemoveAll counts on that to finish.
    for (QListWidgetItem* item : from->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive))
        delete item;
}

void ZAsrXStock::AddStock(const QString& name)
{
    Move(m_others, m_inSectors, name);
}

void ZAsrXStock::RemoveStock(const QString& name)
{
    Move(m_inSectors, m_others, name);
}

void ZAsrXStock::ChooseStocks()
{
    std::vector<std::string> chosen;
    ZSelStock chooser(m_doc.PriceDocument(), &chosen, this);
    if (chooser.DoModal() != IDOK)
        return;
    for (const std::string& name : chosen)
        AddStock(QString::fromStdString(name));
}

void ZAsrXStock::RemoveAll()
{
    // Takes row 0 each time because the rows shift up as items go; the loop ends because each pass
    // deletes at least that item.
    while (m_inSectors->count() > 0)
        RemoveStock(m_inSectors->item(0)->text());
}

void ZAsrXStock::AddSelected()
{
    for (const QString& name : selectedTexts(m_others))
        AddStock(name);
}

void ZAsrXStock::RemoveSelected()
{
    for (const QString& name : selectedTexts(m_inSectors))
        RemoveStock(name);
}

std::vector<std::string> ZAsrXStock::ChosenStocks() const
{
    std::vector<std::string> names;
    for (int row = 0; row < m_inSectors->count(); ++row)
        names.push_back(m_inSectors->item(row)->text().toStdString());
    return names;
}

void ZAsrXStock::accept()
{
    const std::vector<std::string> chosen = ChosenStocks();
    // An unchanged choice keeps the classification and its strategy entries.
    const std::set<std::string> before(m_doc.stockNames.begin(), m_doc.stockNames.end());
    // The sets ignore order, and the size test catches duplicates: names A, A, B against a choice
    // of A, B give equal sets, but 2 is not 3, so the sectors are rebuilt.
    if (std::set<std::string>(chosen.begin(), chosen.end()) == before && before.size() == m_doc.stockNames.size()) {
        ZDialog::accept();
        return;
    }
    if (chosen.empty()) {
        m_doc.stockNames.clear();
        m_doc.Recalculate();
    } else {
        ZSectorList list;
        auto& sector = *list.emplace_back(std::make_unique<ZSector>(SectorText(res_ids::IDS_ASR_UNCLASSIFIED)));
        for (const std::string& name : chosen)
            sector.AddStock(name);
        m_doc.SetSectors(list);
        // The names come from a sorted list, so the document's earlier order is not kept.
        m_doc.stockNames = chosen;
    }
    ZDialog::accept();
}

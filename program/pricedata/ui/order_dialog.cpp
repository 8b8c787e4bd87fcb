/*
 * Lets the user divide the stocks over two lists, the left one being the navigation order. The
 * constructor fills the left list from the document's navigationOrder and the right one with the
 * stocks not named there. The buttons and dragging then move items within and between the widgets,
 * and the document stays untouched until accept() writes the left list back. Stocks are identified
 * by name throughout.
 */
#include "order_dialog.h"

#include "message_box.h"
#include "quorin_doc.h"
#include "resource_ids.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr unsigned kOrderList = 1173;
constexpr unsigned kOtherList = 1174;
constexpr unsigned kToRight = 1175;
constexpr unsigned kToLeft = 1176;
constexpr unsigned kAllToRight = 1311;
constexpr unsigned kSortLeft = 1312;
// These two are numbers for LabelText, not control ids like those above.
constexpr unsigned kSelectLeftLabel = 50;
constexpr unsigned kSelectRightLabel = 51;

}  // namespace

ZTTOrder::ZTTOrder(CQuorinDoc* document, QWidget* owner)
    : ZDialog(res_ids::IDD_TTORDER, owner), m_document(document)
{
    m_order = Control(new QListWidget, kOrderList);
    // InternalMove makes a drag rearrange rows within this list instead of copying them.
    m_order->setDragDropMode(QAbstractItemView::InternalMove);
    m_order->setSelectionMode(QAbstractItemView::SingleSelection);
    m_others = Control(new QListWidget, kOtherList);
    // A sorted list places each added item itself, so the order in which names are moved here does
    // not matter.
    m_others->setSortingEnabled(true);
    m_others->setSelectionMode(QAbstractItemView::ExtendedSelection);

    for (const std::string& name : document->navigationOrder)
        m_order->addItem(QString::fromStdString(name));
    ZListIter<ZStock> it(document->stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        const auto& order = document->navigationOrder;
        // The comparison is exact, so a name that differs in case counts as another stock.
        if (std::find(order.begin(), order.end(), stock->name) == order.end())
            m_others->addItem(QString::fromStdString(stock->name));
    }

    auto* buttons = new QVBoxLayout;
    // Pairs each button with its handler, so that one loop creates, connects and lays out all
    // three.
    const std::pair<unsigned, void (ZTTOrder::*)()> actions[] = {
        {kToRight, &ZTTOrder::OnToRight},
        {kToLeft, &ZTTOrder::OnToLeft},
        {kAllToRight, &ZTTOrder::OnAllToRight},
    };
    buttons->addStretch();
    for (const auto& [id, action] : actions) {
        QPushButton* button = Button(id);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* grid = new QGridLayout;
    auto* leftLabel = new QLabel(LabelText(1));
    leftLabel->setWordWrap(true);
    auto* rightLabel = new QLabel(LabelText(2));
    rightLabel->setWordWrap(true);
    grid->addWidget(leftLabel, 0, 0);
    grid->addWidget(rightLabel, 0, 2);
    grid->addWidget(m_order, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(m_others, 1, 2);
    grid->addWidget(new QLabel(LabelText(3)), 2, 0);
    QPushButton* sort = Button(kSortLeft);
    connect(sort, &QPushButton::clicked, this, &ZTTOrder::OnSortLeft);
    grid->addWidget(sort, 3, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    resize(560, 400);
}

void ZTTOrder::OnToRight()
{
    QListWidgetItem* item = m_order->currentItem();
    // A list can have a current item that is not selected, so both are tested before a name is
    // moved.
    if (!item || !item->isSelected()) {
        Alert("%s", LabelText(kSelectLeftLabel).toStdString().c_str());
        return;
    }
    // takeItem gives up ownership of the item and addItem hands it to the other list, so nothing
    // is copied or deleted.
    m_others->addItem(m_order->takeItem(m_order->row(item)));
}

void ZTTOrder::OnToLeft()
{
    // Row numbers are collected before any item is taken, while they still match the list.
    std::vector<int> rows;
    for (QListWidgetItem* item : m_others->selectedItems())
        rows.push_back(m_others->row(item));
    if (rows.empty()) {
        Alert("%s", LabelText(kSelectRightLabel).toStdString().c_str());
        return;
    }
    // Bottom-most first, as the names arrive at the end of the order.
    std::sort(rows.rbegin(), rows.rend());
    // Descending rows stay valid as items leave: with rows 1 and 4, taking 4 first leaves row 1 in
    // place, whereas taking 1 first would turn row 4 into 3.
    for (int row : rows)
        m_order->addItem(m_others->takeItem(row));
}

void ZTTOrder::OnAllToRight()
{
    // Taking the last row shifts no other rows.
    while (m_order->count() > 0)
        m_others->addItem(m_order->takeItem(m_order->count() - 1));
}

void ZTTOrder::OnSortLeft()
{
    QStringList names;
    for (int row = 0; row < m_order->count(); ++row)
        names.append(m_order->item(row)->text());
    // Names that differ only in case compare equal, and the stable sort leaves them in their
    // present order.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // clear() deletes the items, which is why the texts were copied first.
    m_order->clear();
    m_order->addItems(names);
}

void ZTTOrder::accept()
{
    m_document->navigationOrder.clear();
    for (int row = 0; row < m_order->count(); ++row)
        m_document->navigationOrder.push_back(m_order->item(row)->text().toStdString());
    // Notified after the whole order is written, so listeners find the complete list.
    m_document->NotifyChanged(nullptr, false);
    ZDialog::accept();
}

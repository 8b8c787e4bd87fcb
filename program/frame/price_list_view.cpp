/*
 * Shows the stocks of the price document as rows with name, last date and last close, and turns
 * the activation of a row into a change of the current stock. Control runs in a circle: the row's
 * name goes to the document's SelectStock, and an update with hint 0 refills the rows and marks
 * the current stock.
 */
#include "price_list_view.h"

#include "quorin_doc.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes in the order in which rowTexts returns its texts; kColumns stands last and so
// equals their number, 3.
enum Column { kName, kLastDate, kLastClose, kColumns };

// The latest day with a close, up to the calendar's last day.
QStringList rowTexts(const ZStock& stock)
{
    ZDate last = *ZCalendar::GetDate(ZCalendar::DayCount() - 1);
    const std::int32_t close = stock.prices ? stock.prices->GetValueAtOrBefore(last) : -1;
    // A stock without a price series gets -1 as well, so both cases show the name with two empty
    // cells.
    if (close < 0)
        return {QString::fromStdString(stock.name), QString(), QString()};
    // Closes are whole hundredths: 1234 is shown as 12.34.
    return {QString::fromStdString(stock.name), QString::fromStdString(last.Format()),
            QString::number(close / 100.0, 'f', 2)};
}

}  // namespace

ZPriceListView::ZPriceListView() : m_list(new QTreeWidget(this))
{
    m_list->setObjectName(QStringLiteral("stockList"));
    m_list->setColumnCount(kColumns);
    m_list->setHeaderLabels({QStringLiteral("Fonds"), QStringLiteral("Laatste koersdatum"), QStringLiteral("Koers")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFocusProxy(m_list);
    // Activation is a deliberate act on a row. Marking a row with setCurrentItem does not emit
    // this signal, so selectCurrent cannot start the circle again.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (CQuorinDoc* doc = GetPriceDocument())
            doc->SelectStock(item->text(kName).toStdString());
    });
}

CQuorinDoc* ZPriceListView::GetPriceDocument() const
{
    // Null when there is no document or it is of another type; callers check for that.
    return dynamic_cast<CQuorinDoc*>(GetDocument());
}

void ZPriceListView::OnUpdate(DocumentView*, long hint, void*)
{
    // Hint 0 is a change of the data or of the current stock.
    if (hint == 0)
        fill();
}

void ZPriceListView::fill()
{
    const CQuorinDoc* doc = GetPriceDocument();
    if (!doc)
        return;
    // Rows are updated in place: a line chosen by the user may be the one
    // whose signal is still being delivered.
    int row = 0;
    ZListIter<ZStock> stocks(doc->stocks.get());
    for (const ZStock* stock = stocks.First(); stock; stock = stocks.Next(), ++row) {
        const QStringList texts = rowTexts(*stock);
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        // Past the last existing row topLevelItem gives null, and a new item is appended to the
        // list.
        if (!item) {
            item = new QTreeWidgetItem(m_list);
            item->setTextAlignment(kLastClose, Qt::AlignRight | Qt::AlignVCenter);
        }
        for (int column = 0; column < kColumns; ++column)
            item->setText(column, texts[column]);
    }
    // After the loop row is the number of stocks. With 21 rows and 19 stocks the last two go;
    // takeTopLevelItem only detaches an item, so it is deleted here.
    while (m_list->topLevelItemCount() > row)
        delete m_list->takeTopLevelItem(row);
    selectCurrent();
}

void ZPriceListView::selectCurrent()
{
    const CQuorinDoc* doc = GetPriceDocument();
    if (!doc || !doc->currentStock)
        return;
    // The name is the only link between a row and its stock; if two rows matched, the first would
    // be marked.
    const QList<QTreeWidgetItem*> found =
        m_list->findItems(QString::fromStdString(doc->currentStock->name), Qt::MatchExactly, kName);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.front());
}

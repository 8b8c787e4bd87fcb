/*
 * Edits the dividends of all stocks as one flat list, m_rows, copied from the document when the
 * dialog opens. Adding and deleting change only that list, and FillGrid then rebuilds the grid
 * from it, filtered and sorted. The grid is just a view: OnDelete finds the rows behind it by
 * stock name and date, a pair that OnAdd does not enter twice. On OK, accept replaces the
 * dividends in the document by the list.
 */
#include "dividend_dialog.h"

#include "flex_grid.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "strings_price_entry.h"
#include "sel_stock.h"
#include "text_format.h"
#include "typed_value.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kGrid = 1157, kAllStocks = 1849, kFilterButton = 1850, kFilterName = 1851, kDate = 1852,
                   kEntryName = 1853, kEntryButton = 1854, kAmount = 1855, kAdd = 1311, kDelete = 1312;
// Numbers of the dialog's texts for LabelText. The first three must keep the order of the grid
// columns, because the constructor reads the heading of a column as kStockColumn + col.
enum Label : unsigned {
    kStockColumn = 1,
    kDateColumn,
    kValueColumn,
    kFilterTip,
    kEntryTip,
    kNewDividend,
    kBadDate = 50,
    kNoStock,
    kBadValue,
    kNothingSelected,
    kDeleteOne,
    kDeleteMany,
    kDividendNamed,
};
constexpr int kStockCol = 0, kDateCol = 1, kValueCol = 2;
constexpr int kFieldWidth = 110, kChooserWidth = 40;

// Adds half a cent before cutting off, since a product can fall just short: 0.29 * 100 gives
// 28.999..., which would be cut to 28 but becomes 29 here. The half is added upwards, so the value
// must not be negative.
int ValueCents(double value)
{
    return static_cast<int>(std::trunc(value * 100.0 + 0.5));
}

}  // namespace

ZDividend::ZDividend(CQuorinDoc* document, QWidget* owner) : ZDialog(res_ids::IDD_DIVIDEND, owner), m_document(document)
{
    m_grid = Control(new CvsFlexGrid, kGrid);
    m_grid->SetCols(3);
    // Row 0 holds the headings, so data starts at row 1 and an empty grid has one row.
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionListBox);
    for (int col = 0; col < 3; ++col) {
        m_grid->SetTextMatrix(0, col, LabelText(kStockColumn + unsigned(col)).toStdString());
        m_grid->SetCellAlignment(0, col, CvsFlexGrid::flexAlignCenterCenter);
    }

    m_allStocks = Control(new QCheckBox(ControlText(kAllStocks)), kAllStocks);
    m_allStocks->setChecked(true);
    m_filterButton = Button(kFilterButton);
    m_filterButton->setToolTip(LabelText(kFilterTip));
    // Push buttons in a QDialog are auto-default, and Enter in a field could otherwise press this
    // one.
    m_filterButton->setAutoDefault(false);
    m_filterName = Control(new QLabel, kFilterName);
    m_date = Control(new QLineEdit, kDate);
    m_date->setMaxLength(8);
    m_date->setMaximumWidth(kFieldWidth);
    m_entryButton = Button(kEntryButton);
    m_entryButton->setToolTip(LabelText(kEntryTip));
    m_entryButton->setAutoDefault(false);
    m_entryName = Control(new QLabel, kEntryName);
    m_amount = Control(new QLineEdit, kAmount);
    m_amount->setMaximumWidth(kFieldWidth);
    for (QPushButton* chooser : {m_filterButton, m_entryButton})
        chooser->setMaximumWidth(kChooserWidth);
    QPushButton* add = Button(kAdd);
    add->setAutoDefault(false);
    QPushButton* remove = Button(kDelete);
    remove->setAutoDefault(false);
    connect(m_allStocks, &QCheckBox::clicked, this, &ZDividend::OnAllStocks);
    connect(m_filterButton, &QPushButton::clicked, this, &ZDividend::OnChooseFilterStock);
    connect(m_entryButton, &QPushButton::clicked, this, &ZDividend::OnChooseEntryStock);
    connect(add, &QPushButton::clicked, this, &ZDividend::OnAdd);
    connect(remove, &QPushButton::clicked, this, &ZDividend::OnDelete);

    auto* filter = new QHBoxLayout;
    filter->addWidget(m_allStocks);
    filter->addStretch();
    filter->addWidget(m_filterName);
    filter->addWidget(m_filterButton);

    auto* entry = new QGroupBox(LabelText(kNewDividend));
    auto* form = new QFormLayout(entry);
    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(m_entryName);
    stockRow->addWidget(m_entryButton);
    stockRow->addStretch();
    form->addRow(ControlText(kEntryName), stockRow);
    auto* date = new QLabel(ControlText(kDate));
    date->setBuddy(m_date);
    form->addRow(date, m_date);
    auto* amount = new QLabel(ControlText(kAmount));
    amount->setBuddy(m_amount);
    form->addRow(amount, m_amount);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    entryButtons->addWidget(add);
    entryButtons->addWidget(remove);
    form->addRow(entryButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_grid, 1);
    layout->addWidget(entry);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    resize(420, 480);

    // The rows have to be loaded first, because OnAllStocks fills the grid from them and sets
    // which filter controls are visible.
    loadRows();
    OnAllStocks();
}

void ZDividend::loadRows()
{
    // Ten rows a stock is only a starting capacity that saves reallocations; the vector grows
    // beyond it when needed.
    m_rows.reserve(std::size_t(m_document->GetStockCount()) * 10);
    ZListIter<ZStock> it(m_document->stocks.get());
    for (const ZStock* stock = it.First(); stock; stock = it.Next()) {
        // The document keeps cents and the rows keep units: 125 becomes 1.25 here, and ValueCents
        // turns it back in accept.
        for (int i = 0; i < stock->dividends->GetCount(); ++i)
            m_rows.push_back({stock->dividends->GetDate(unsigned(i)), stock->name,
                              stock->dividends->GetValue(unsigned(i)) / 100.0});
    }
}

void ZDividend::alertLabel(unsigned n)
{
    Alert("%s", LabelText(n).toStdString().c_str());
}

// Tied to clicked, which setChecked does not emit, so the constructor calls this itself after
// checking the box.
void ZDividend::OnAllStocks()
{
    const bool filtered = !m_allStocks->isChecked();
    m_filterName->setVisible(filtered);
    m_filterButton->setVisible(filtered);
    FillGrid();
}

void ZDividend::FillGrid()
{
    m_grid->SetRedraw(false);
    // Shrinking to the heading drops the old rows. Redrawing is off while the new ones are added
    // one by one.
    m_grid->SetRows(1);
    const bool all = m_allStocks->isChecked();
    for (const ZDividendRow& row : m_rows) {
        if (!all && row.stock != m_filterStock)
            continue;
        const int at = m_grid->GetRows();
        m_grid->SetRows(at + 1);
        m_grid->SetTextMatrix(at, kStockCol, row.stock);
        m_grid->SetTextMatrix(at, kDateCol, row.date.Format());
        m_grid->SetTextMatrix(at, kValueCol, FormatString("%1.2f", row.value));
    }
    m_grid->SetRedraw(true);
    m_grid->SetColAlignment(kStockCol, CvsFlexGrid::flexAlignLeftCenter);
    m_grid->SetColAlignment(kDateCol, CvsFlexGrid::flexAlignRightCenter);
    m_grid->SetColAlignment(kValueCol, CvsFlexGrid::flexAlignRightCenter);
    m_grid->AutoSize(0, 2);
    if (m_grid->GetRows() > 1) {
        // Sorts by stock and then by date. Dates can be compared as text because year, month and
        // day have a fixed width: 20020228 comes before 20021231. The order of m_rows does not
        // change, so a grid row number is no index into it.
        m_grid->SortRows([this](int a, int b) {
            const auto key = [this](int row) {
                return std::pair(m_grid->GetTextMatrix(row, kStockCol), m_grid->GetTextMatrix(row, kDateCol));
            };
            return key(a) < key(b) ? -1 : key(b) < key(a) ? 1 : 0;
        });
        m_grid->Select(1, 0);
    }
}

void ZDividend::OnChooseFilterStock()
{
    std::string name = m_filterStock;
    ZSelStock chooser(m_document, &name, this);
    if (chooser.DoModal() != IDOK || name.empty())
        return;
    // A filter stock also becomes the stock for new entries, whereas OnChooseEntryStock leaves the
    // filter alone.
    m_filterStock = m_entryStock = name;
    m_filterName->setText(QString::fromStdString(name));
    m_entryName->setText(QString::fromStdString(name));
    FillGrid();
}

void ZDividend::OnChooseEntryStock()
{
    std::string name = m_entryStock;
    ZSelStock chooser(m_document, &name, this);
    if (chooser.DoModal() != IDOK || name.empty())
        return;
    m_entryStock = name;
    m_entryName->setText(QString::fromStdString(name));
}

// Checks the date, the stock and the amount in that order, and stops at the first that fails with
// the focus on the control to correct. Nothing is stored until all three have passed.
void ZDividend::OnAdd()
{
    const std::string text = m_date->text().trimmed().toStdString();
    ZDate date;
    date.Parse(text.c_str());
    // The date must come back from Format exactly as typed, so a text that Parse reads in some
    // other way is refused and not silently changed.
    if (date.IsNull() || date.Format() != text) {
        alertLabel(kBadDate);
        m_date->setFocus();
        return;
    }
    if (m_entryStock.empty()) {
        alertLabel(kNoStock);
        m_entryButton->setFocus();
        return;
    }
    // Either decimal sign: "1,25" is 1.25, not 1; "1e300" is refused, not 1.
    double value = 0;
    if (const std::string error = typed_value::Number(res_ids::IDS_FIELD_DIVIDEND, m_amount->text().toStdString(), 0,
                                                      typed_value::kMaxUnits, &value);
        !error.empty()) {
        Alert("%s", error.c_str());
        m_amount->setFocus();
        return;
    }
    // Number lets 0 through and takes a blank field as 0, but a dividend has to be more than that.
    if (!(value > 0)) {
        alertLabel(kBadValue);
        m_amount->setFocus();
        return;
    }
    // A stock has one dividend per date: entering 1.30 for a pair that already has 1.25 replaces
    // the value and adds no second row.
    const auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const ZDividendRow& row) {
        return row.stock == m_entryStock && row.date == date;
    });
    if (same != m_rows.end())
        same->value = value;
    else
        m_rows.push_back({date, m_entryStock, value});
    // With the filter on, a new row for another stock is stored but does not appear in the grid.
    FillGrid();
}

void ZDividend::OnDelete()
{
    const std::vector<int> selected = m_grid->GetSelectedRows();
    if (selected.empty()) {
        alertLabel(kNothingSelected);
        return;
    }
    // The rows asked about are in view and named: a selection left behind by
    // keyboard scrolling is not deleted unseen.
    m_grid->SetTopRow(selected.front());
    QString question = LabelText(selected.size() == 1 ? kDeleteOne : kDeleteMany);
    for (int gridRow : selected) {
        question += '\n' + LabelText(kDividendNamed)
                               .arg(QString::fromStdString(m_grid->GetTextMatrix(gridRow, kStockCol)),
                                    QString::fromStdString(m_grid->GetTextMatrix(gridRow, kDateCol)),
                                    QString::fromStdString(m_grid->GetTextMatrix(gridRow, kValueCol)));
    }
    if (!AskYesNo("%s", question.toStdString().c_str()))
        return;
    // The grid stays untouched during this loop, so the selected row numbers remain valid while
    // m_rows shrinks.
    for (int gridRow : selected) {
        const std::string stock = m_grid->GetTextMatrix(gridRow, kStockCol);
        ZDate date;
        date.Parse(m_grid->GetTextMatrix(gridRow, kDateCol).c_str());
        // The value is left out of the comparison, because the grid shows it only as text with two
        // decimals.
        const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const ZDividendRow& r) {
            return r.stock == stock && r.date == date;
        });
        if (row != m_rows.end())
            m_rows.erase(row);
    }
    FillGrid();
}

void ZDividend::accept()
{
    ZListIter<ZStock> it(m_document->stocks.get());
    // Every stock is emptied before the rows are added back, so deleted rows vanish without being
    // tracked and kept ones are not doubled.
    for (ZStock* stock = it.First(); stock; stock = it.Next())
        stock->dividends->RemoveAll();
    // Rows of stocks that no longer exist go with the dialog.
    for (const ZDividendRow& row : m_rows) {
        if (ZStock* stock = m_document->FindStock(row.stock))
            stock->dividends->Add(row.date, ValueCents(row.value));
    }
    // Comes last, so that the document is complete when the change is announced.
    m_document->NotifyChanged(nullptr, false);
    ZDialog::accept();
}

/*
 * Shows the option series of one stock and lets the user delete them. The constructor builds the
 * controls, gathers the labels and years, fills the list and creates the chart, in that order. A
 * change in the month or year filter rebuilds the list from m_labels, while a new current row or a
 * click on call or put looks the series up again in the stock and refreshes dates and chart. List
 * rows hold nothing but text, so a series is found by parsing its label back into a key. Deletion
 * must therefore keep the stock's lists, m_labels and the visible list in step.
 */
#include "option_series_dialog.h"

#include "graph_wnd.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "strings_price_entry.h"
#include "resource_module.h"
#include "text_format.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using res_ids::IDD_OPTIONS;

constexpr unsigned kStockName = 1839, kSeriesList = 1840, kMonthFilter = 1841, kYearFilter = 1842, kCall = 1843,
                   kPut = 1844, kPresence = 1845, kFirstPrice = 1846, kLastPrice = 1847, kDelete = 1848;
enum Label : unsigned { kPresent = 1, kAbsent, kDateTitle, kPriceTitle, kDeleteQuestion = 50 };
// The chart stands to the right of the controls, a square as high as the dialog allows.
constexpr int kChartMargin = 10;
constexpr int kOpeningWidth = 720, kOpeningHeight = 440;

// Lower limit for the first-price search in ShowSeries; the calendar starts on this day, so no
// price lies before it.
const ZDate kFirstPriceSearch = ZDate().Set(1996, 3, 1, false);

// Returns a borrowed pointer: the stock's smart pointer keeps ownership of the list.
ZList<ZOptionSeries>* ListOf(ZStock* stock, bool calls)
{
    return calls ? stock->calls.get() : stock->puts.get();
}

}  // namespace

void PlotOptionPrices(IChartservChart* chart, const ZDaySeries& prices, unsigned firstDay, unsigned lastDay)
{
    // Both ends are included, and firstDay after lastDay plots nothing.
    for (unsigned day = firstDay; day <= lastDay; ++day) {
        const int price = prices.GetValue(day);
        // A negative value marks a day without a price, while zero is a real price and is plotted.
        // Prices are in cents: 1250 becomes 12.5.
        if (price >= 0)
            chart->AddBasePoint(day, price / 100.0);
    }
}

ZDlgOptions::ZDlgOptions(CQuorinDoc* document, ZStock* stock, QWidget* owner)
    : ZDialog(IDD_OPTIONS, owner), m_document(document), m_stock(stock)
{
    setSizeGripEnabled(true);
    // The order matters: collectLabels fills m_years, which buildControls creates, FillSeriesList
    // reads m_labels, and createChart places the chart beside m_column.
    buildControls();
    collectLabels();
    FillSeriesList();
    createChart();
    resize(kOpeningWidth, kOpeningHeight);
}

// Defined here because the header merely declares ZGraphMain, and unique_ptr needs the complete
// type to delete it.
ZDlgOptions::~ZDlgOptions() = default;

void ZDlgOptions::buildControls()
{
    auto* stockName = Control(new QLabel(QString::fromStdString(m_stock->name)), kStockName);
    QFont bold = stockName->font();
    bold.setBold(true);
    stockName->setFont(bold);
    m_series = Control(new QListWidget, kSeriesList);
    m_months = Control(new QListWidget, kMonthFilter);
    m_months->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_years = Control(new QListWidget, kYearFilter);
    m_years->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Wide enough for their texts and a scroll bar.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    m_series->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMM 0000 0000.00")) + scrollBar);
    m_months->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + scrollBar);
    m_years->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + scrollBar);
    m_call = Control(new QRadioButton(ControlText(kCall)), kCall);
    // Put needs no member: the two radio buttons exclude each other, so put is chosen when m_call
    // is not checked.
    auto* put = Control(new QRadioButton(ControlText(kPut)), kPut);
    m_presence = Control(new QLabel, kPresence);
    m_firstPrice = Control(new QLabel, kFirstPrice);
    m_lastPrice = Control(new QLabel, kLastPrice);

    // These texts are compared exactly with the first three characters of a series label, so both
    // must use the same month names.
    for (int month = 1; month <= 12; ++month)
        m_months->addItem(MonthName(MonthNames::DutchShort, month));
    m_months->selectAll();
    m_call->setChecked(true);

    // Connected after selectAll() above, so the initial selection does not run FillSeriesList
    // before m_labels is filled.
    connect(m_months, &QListWidget::itemSelectionChanged, this, &ZDlgOptions::FillSeriesList);
    connect(m_years, &QListWidget::itemSelectionChanged, this, &ZDlgOptions::FillSeriesList);
    connect(m_series, &QListWidget::currentRowChanged, this, &ZDlgOptions::ShowSeries);
    // clicked comes once per user action; toggled would come from both buttons on a switch and run
    // ShowSeries twice.
    connect(m_call, &QRadioButton::clicked, this, &ZDlgOptions::ShowSeries);
    connect(put, &QRadioButton::clicked, this, &ZDlgOptions::ShowSeries);

    m_column = new QWidget;
    // Maximum keeps the column from growing past its size hint, which leaves the extra width of
    // the dialog to the chart.
    m_column->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* grid = new QGridLayout(m_column);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(new QLabel(ControlText(kStockName)));
    stockRow->addWidget(stockName, 1);
    grid->addLayout(stockRow, 0, 0, 1, 3);
    auto* seriesTitle = new QLabel(ControlText(kSeriesList));
    seriesTitle->setBuddy(m_series);
    grid->addWidget(seriesTitle, 1, 0);
    auto* filterTitle = new QLabel(ControlText(kMonthFilter));
    filterTitle->setBuddy(m_months);
    grid->addWidget(filterTitle, 1, 1, 1, 2);
    grid->addWidget(m_series, 2, 0);
    grid->addWidget(m_months, 2, 1);
    grid->addWidget(m_years, 2, 2);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_call);
    kinds->addWidget(put);
    kinds->addStretch();
    grid->addLayout(kinds, 3, 0, 1, 3);
    auto* info = new QFormLayout;
    info->addRow(ControlText(kPresence), m_presence);
    info->addRow(ControlText(kFirstPrice), m_firstPrice);
    info->addRow(ControlText(kLastPrice), m_lastPrice);
    grid->addLayout(info, 4, 0, 1, 3);
    QPushButton* remove = Button(kDelete);
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then start
    // a deletion.
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &ZDlgOptions::OnDeleteSeries);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(ButtonRow({kOkControl}));
    grid->addLayout(buttons, 5, 0, 1, 3);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_column);
    // The chart window is not part of this layout; the stretch holds free the space where
    // placeChart puts it.
    layout->addStretch();
}

void ZDlgOptions::collectLabels()
{
    // Calls and puts are merged, so a series that exists as both yields one key and one label.
    std::vector<OptionKey> keys;
    for (bool calls : {true, false}) {
        ZListIter<ZOptionSeries> it(ListOf(m_stock, calls));
        for (const ZOptionSeries* series = it.First(); series; series = it.Next()) {
            if (std::find(keys.begin(), keys.end(), KeyOf(*series)) == keys.end())
                keys.push_back(KeyOf(*series));
        }
    }
    // Sorted as keys before the labels are made, because label texts begin with the month name and
    // would sort alphabetically.
    std::sort(keys.begin(), keys.end());
    for (const OptionKey& key : keys)
        m_labels.push_back(SeriesLabel(key));

    const QString workingYear = QString::asprintf("%04d", GetQuorinDocHost().GetWorkingDate().Year());
    // Selecting years below would otherwise call FillSeriesList, which the constructor does itself
    // afterwards.
    const QSignalBlocker quiet(m_years);
    for (const OptionKey& key : keys) {
        const QString year = QString::asprintf("%04d", key.year);
        if (m_years->findItems(year, Qt::MatchExactly).isEmpty())
            m_years->addItem(year);
    }
    // Starts with the working year if some series expires in it. Otherwise all years are selected:
    // with a working date in 2005 and series for 2003 and 2004, both years are shown instead of an
    // empty list.
    const auto current = m_years->findItems(workingYear, Qt::MatchExactly);
    if (current.isEmpty())
        m_years->selectAll();
    else
        current.first()->setSelected(true);
}

void ZDlgOptions::createChart()
{
    m_chart = std::make_unique<ZGraphMain>();
    // On failure the dialog goes on without a chart; m_chart stays null, which ShowSeries and
    // placeChart test for.
    if (FAILED(m_chart->Create(this, ZGraphWnd::kChartId, ZGraphWnd::CurrentLanguage(), 1))) {
        m_chart.reset();
        return;
    }
    placeChart(size());
    IChartservChart* chart = m_chart->Chart();
    ApplyChartSettings(chart);
    chart->SetAxisTitle(0, LabelText(kDateTitle).toStdString().c_str(), 0);
    chart->SetAxisTitle(1, LabelText(kPriceTitle).toStdString().c_str(), 0);
}

bool ZDlgOptions::isSelected(const QListWidget* list, const QString& text) const
{
    const auto items = list->findItems(text, Qt::MatchExactly);
    // A text that is not in the list counts as not selected.
    return !items.isEmpty() && items.first()->isSelected();
}

void ZDlgOptions::FillSeriesList()
{
    {
        // Clearing the list changes the current row, which would run ShowSeries in the middle of
        // the rebuild.
        const QSignalBlocker quiet(m_series);
        m_series->clear();
        for (const std::string& label : m_labels) {
            const QString text = QString::fromStdString(label);
            // Relies on fixed positions in the label: characters 0 to 2 are the month and 4 to 7
            // the year, as in "jan 2005 25.00".
            if (isSelected(m_months, text.left(3)) && isSelected(m_years, text.mid(4, 4)))
                m_series->addItem(text);
        }
    }
    // The rebuilt list is no longer tied to the series shown before, so its dates must go.
    clearSeriesInfo();
}

void ZDlgOptions::clearSeriesInfo()
{
    m_presence->clear();
    m_firstPrice->clear();
    m_lastPrice->clear();
}

void ZDlgOptions::ShowSeries()
{
    const QListWidgetItem* item = m_series->currentItem();
    if (!item || item->text().isEmpty())
        return;
    const auto key = ParseSeriesLabel(item->text().toStdString());
    // A label that cannot be parsed ends up as a null series too, and is reported as absent.
    const ZOptionSeries* series = key ? FindSeries(ListOf(m_stock, m_call->isChecked()), *key) : nullptr;
    m_presence->setText(LabelText(series ? kPresent : kAbsent));
    if (!series) {
        m_firstPrice->clear();
        m_lastPrice->clear();
        return;
    }
    // Both dates go in as search limits and are read back below as the days of the prices found.
    ZDate first = kFirstPriceSearch;
    ZDate last = ZCalendar::Today();
    const bool hasFirst = series->prices.GetValueAtOrAfter(first) >= 0;
    const bool hasLast = series->prices.GetValueAtOrBefore(last) >= 0;
    m_firstPrice->setText(hasFirst ? QString::fromStdString(first.Format()) : QString());
    m_lastPrice->setText(hasLast ? QString::fromStdString(last.Format()) : QString());
    if (!m_chart)
        return;
    IChartservChart* chart = m_chart->Chart();
    // Cleared even if no price was found, so that the curve of the previous series does not
    // remain.
    chart->Clear();
    if (hasFirst && hasLast)
        PlotOptionPrices(chart, series->prices, first.GetDayNumber(), last.GetDayNumber());
    m_chart->ChartWindow()->update();
}

void ZDlgOptions::OnDeleteSeries()
{
    const QListWidgetItem* item = m_series->currentItem();
    if (!item)
        return;
    // The text is copied here because FillSeriesList, called below, destroys the list item.
    const std::string label = item->text().toStdString();
    const auto key = ParseSeriesLabel(label);
    if (!key)
        return;
    const std::string series = FormatString("%s %s-%d %1.2f", m_stock->name.c_str(),
                                            MonthName(MonthNames::DutchShort, key->month), key->year,
                                            key->strike / 100.0);
    // The question is passed as an argument to "%s", so a percent sign in a stock name is not
    // taken for a format.
    if (!AskYesNo("%s", LabelText(kDeleteQuestion).arg(QString::fromStdString(series)).toStdString().c_str()))
        return;
    // A series may exist as a call, a put or both, hence the separate lookup in each list.
    for (bool calls : {false, true}) {
        ZList<ZOptionSeries>* list = ListOf(m_stock, calls);
        if (const ZOptionSeries* found = FindSeries(list, *key))
            list->Remove(found);
    }
    // FillSeriesList took the row's text from m_labels, so find() has a match; erase() must not be
    // given end(). The label has to go before the refill, or the deleted series would be listed
    // again.
    m_labels.erase(std::find(m_labels.begin(), m_labels.end(), label));
    FillSeriesList();
    m_document->NotifyChanged(nullptr, false);
}

void ZDlgOptions::placeChart(const QSize& client)
{
    if (!m_chart || !m_chart->ChartWindow())
        return;
    // QRect::right() is the last pixel inside the column, so 1 is added: a column at x 10, 300
    // wide, has right() 309 and the chart starts at 320.
    const int left = m_column->geometry().right() + 1 + kChartMargin;
    // With a client area of 720 x 440 and left at 320, height allows 420 and width 390, so the
    // side is 390. The lower limit of 0 covers a dialog too narrow for a chart.
    const int side = std::max(0, std::min(client.height() - 2 * kChartMargin, client.width() - left - kChartMargin));
    m_chart->ChartWindow()->setGeometry(left, kChartMargin, side, side);
}

void ZDlgOptions::resizeEvent(QResizeEvent* event)
{
    ZDialog::resizeEvent(event);
    const int cx = event->size().width();
    const int cy = event->size().height();
    if (cx < kMinWidth || cy < kMinHeight) {
        // Just the side that is too small snaps: 440 x 500 becomes 470 x 500. The resize brings a
        // new event that passes this test, since the snap sizes exceed the minimums, and that
        // event places the chart.
        resize(cx < kMinWidth ? kSnapWidth : cx, cy < kMinHeight ? kSnapHeight : cy);
        return;
    }
    // The layout has placed the controls for this size.
    layout()->activate();
    // Must follow activate(), as placeChart starts from the column's current right edge.
    placeChart(event->size());
}

/*
 * Runs a dialog that values one option and can chart a stock's volatility. The constructor builds
 * the controls, fills them from the document and today's date, and ends in StockChanged, which
 * looks up the close for that date. Compute gathers the fields as text through input, hands them
 * to ValueOption and shows what comes back, figures or an alert. The check box records whether a
 * chart is wanted: ShowChart follows it, creating or dropping m_chart, and fillChart computes the
 * history and passes it to PlotVolatility.
 */
#include "black_scholes_dialog.h"

#include "chart_print.h"
#include "message_box.h"
#include "number_text.h"
#include "pf_entry.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "sel_stock.h"
#include "strings_analysis_studies.h"
#include "study_chart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// The values are label numbers passed to LabelText, so an entry put in the middle shifts the ones
// after it: counting on from kBadDate = 50, kProgressText is 55 and kPrintHeader 60.
enum Label : unsigned {
    kStockLabel = 1,
    kValueLabel,
    kMonthLabel,
    kStrikeLabel,
    kDateLabel,
    kResultLabel,
    kVolatilityLabel,
    kChooserTip,
    kBadDate = 50,
    kNoStock,
    kNoUnderlying,
    kBadMonth,
    kNoStrike,
    kProgressText,
    kDateTitle,
    kVolatilityTitle,
    kPrintText,
    kDateAndStock,
    kPrintHeader,
};

// COLORREF keeps red in its low byte, then green, then blue, so 0xFFFF is full red and green
// without blue.
constexpr COLORREF kYellow = 0xFFFF;
constexpr int kFirstYear = 1996;
// The years offered reach this far beyond today's.
constexpr int kYearsAhead = 6;

}  // namespace

// Clears the chart first, so a second call replaces the earlier points instead of adding to them.
// Each point feeds two series: the base one with the raw volatility and "expAve" with the smoothed
// value.
void PlotVolatility(IChartservChart* chart, const std::vector<ZVolatilityPoint>& points, const std::string& xTitle)
{
    chart->Clear();
    for (const ZVolatilityPoint& point : points) {
        chart->AddBasePoint(point.day, point.volatility);
        chart->AddPoint("expAve", point.day, point.smoothed, 0);
    }
    chart->SetSeriesColor("expAve", kYellow, 0);
    chart->SetAxisTitle(0, xTitle.c_str(), 0);
}

// Without a stock list the dialog stops after building its controls and leaves the fields
// unfilled. Otherwise the order counts: the date must be set before StockChanged, which reads it
// to find the close.
ZBlackScholes::ZBlackScholes(CQuorinDoc* doc, QWidget* owner) : ZDialog(res_ids::IDD_BLACKSCHOLES, owner), m_doc(doc)
{
    setSizeGripEnabled(true);
    buildControls();
    if (!m_doc->stocks)
        return;
    m_doc->ResetStockCaches();
    ZListIter<ZStock> stocks(m_doc->stocks.get());
    for (const ZStock* stock = stocks.First(); stock; stock = stocks.Next())
        m_stock->addItem(QString::fromStdString(stock->name));
    const ZDate today = ZCalendar::Today();
    m_date->setText(QString::fromStdString(today.Format()));
    m_month->setCurrentIndex(today.Month() - 1);
    m_year->setCurrentIndex(m_year->findText(QString::number(today.Year())));
    m_call->setChecked(true);
    // Filling the list or setting its index by code does not emit activated, so the first stock's
    // close has to be asked for here.
    StockChanged();
}

// Defined here, where study_chart.h is included, because unique_ptr needs the complete ZStudyChart
// to delete it and the header only declares that class.
ZBlackScholes::~ZBlackScholes() = default;

void ZBlackScholes::buildControls()
{
    m_stock = Control(new QComboBox, 1073);
    m_stock->setMinimumContentsLength(16);
    auto* chooser = Control(new QToolButton, 1311);
    chooser->setText(ControlText(1311));
    chooser->setToolTip(LabelText(kChooserTip));
    m_underlying = Control(new QLineEdit, 1074);
    m_call = Control(new QRadioButton(ControlText(1080)), 1080);
    m_put = Control(new QRadioButton(ControlText(1081)), 1081);
    m_month = Control(new QComboBox, 1082);
    for (const std::string& name : OptionMonthNames())
        m_month->addItem(QString::fromStdString(name));
    m_year = Control(new QComboBox, 1083);
    for (int year = kFirstYear; year <= ZCalendar::Today().Year() + kYearsAhead; ++year)
        m_year->addItem(QString::number(year));
    m_strike = Control(new QLineEdit, 1084);
    m_date = Control(new QLineEdit, 1075);
    m_date->setMaxLength(9);
    m_value = Control(new QLabel, 1076);
    m_volatility = Control(new QLabel, 1077);
    for (QLabel* result : {m_value, m_volatility}) {
        result->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000.000000")));
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_chartOn = Control(new QCheckBox(ControlText(1859)), 1859);

    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(m_stock, 1);
    stockRow->addWidget(chooser);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_call);
    kindRow->addWidget(m_put);
    kindRow->addStretch();
    auto* expiryRow = new QHBoxLayout;
    expiryRow->addWidget(m_month);
    expiryRow->addWidget(m_year);
    expiryRow->addStretch();
    auto* form = new QFormLayout;
    // A row whose label's mnemonic reaches field, shown alone or in row.
    const auto addRow = [this, form](unsigned label, QWidget* field, QLayout* row = nullptr) {
        auto* text = new QLabel(LabelText(label));
        text->setBuddy(field);
        if (row)
            form->addRow(text, row);
        else
            form->addRow(text, field);
    };
    addRow(kStockLabel, m_stock, stockRow);
    addRow(kValueLabel, m_underlying);
    form->addRow(QString(), kindRow);
    addRow(kMonthLabel, m_month, expiryRow);
    addRow(kStrikeLabel, m_strike);
    addRow(kDateLabel, m_date);

    auto* results = new QFormLayout;
    results->addRow(LabelText(kResultLabel), m_value);
    results->addRow(LabelText(kVolatilityLabel), m_volatility);
    results->addRow(m_chartOn);
    auto* compute = Button(1078);
    compute->setDefault(true);
    compute->setAutoDefault(true);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(compute, QDialogButtonBox::ActionRole);
    buttons->addButton(Button(kCancelControl), QDialogButtonBox::RejectRole);

    auto* columns = new QHBoxLayout;
    columns->addLayout(form, 3);
    auto* right = new QVBoxLayout;
    right->addLayout(results);
    right->addStretch();
    columns->addLayout(right, 2);
    m_chartPlace = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(m_chartPlace, 1);
    layout->addWidget(buttons);

    connect(m_stock, &QComboBox::activated, this, [this] { StockChanged(); });
    connect(chooser, &QToolButton::clicked, this, [this] { ChooseStock(); });
    connect(compute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &ZDialog::reject);
    // toggled, unlike clicked, also fires when code changes the box, and ShowChart counts on that
    // to be called back.
    connect(m_chartOn, &QCheckBox::toggled, this, [this](bool on) { ShowChart(on); });
}

// Copies the fields as typed, with only the date trimmed. Nothing is parsed or checked here, so
// bad entries come to light through ValueOption's problem code.
ZOptionStudyInput ZBlackScholes::input() const
{
    ZOptionStudyInput in;
    in.stock = m_stock->currentText().toStdString();
    in.underlying = m_underlying->text().toStdString();
    in.isCall = m_call->isChecked();
    in.month = m_month->currentText().toStdString();
    in.year = m_year->currentText().toStdString();
    in.strike = m_strike->text().toStdString();
    in.date = m_date->text().trimmed().toStdString();
    return in;
}

void ZBlackScholes::Compute()
{
    const ZOptionStudyResult result = ValueOption(*m_doc, input());
    // Handled ahead of the problem test, so the volatility still appears when the same result also
    // carries a problem.
    if (result.hasVolatility) {
        QString text = QString::fromStdString(FixedText(result.volatility, 6));
        m_volatility->setText(text.rightJustified(8));
    }
    // Indexed by the problem's value, so the order must follow that enum: position 2 gives
    // kNoStock and 5 gives kNoStrike.
    static constexpr Label kProblems[] = {kBadDate, kBadDate, kNoStock, kNoUnderlying, kBadMonth, kNoStrike};
    if (result.problem != ZOptionStudyResult::kNone) {
        Alert("%s", LabelText(kProblems[result.problem]).toStdString().c_str());
        return;
    }
    m_value->setText(QString::fromStdString(pf_entry::CentsText(result.valueCents)));
}

void ZBlackScholes::StockChanged()
{
    ZStock* stock = m_doc->FindStock(m_stock->currentText().toStdString());
    if (!stock) {
        Alert("%s", LabelText(kNoStock).toStdString().c_str());
        return;
    }
    // The close is in whole cents. A negative one stands for no close found, and the field is then
    // emptied rather than left with the previous stock's price.
    const int close = UnderlyingCloseAtOrBefore(*stock, m_date->text().trimmed().toStdString());
    if (close < 0) {
        m_underlying->clear();
        return;
    }
    m_underlying->setText(QString::fromStdString(pf_entry::CentsText(close)));
    // Passing the box's own state satisfies ShowChart's first test, so a chart on show is refilled
    // for the new stock at once.
    ShowChart(m_chartOn->isChecked());
}

void ZBlackScholes::ChooseStock()
{
    std::string name = m_stock->currentText().toStdString();
    // name goes in as the current choice and comes back as the new one; cancelling or an empty
    // name leaves the dialog as it was.
    ZSelStock chooser(m_doc, &name, this);
    if (chooser.DoModal() != IDOK || name.empty())
        return;
    m_stock->setCurrentIndex(m_stock->findText(QString::fromStdString(name)));
    StockChanged();
}

void ZBlackScholes::ShowChart(bool on)
{
    if (m_chartOn->isChecked() != on) {
        m_chartOn->setChecked(on);  // comes back here through the toggle
        return;
    }
    if (!on) {
        m_chart.reset();
        setMinimumHeight(0);
        adjustSize();
        return;
    }
    if (!m_chart) {
        m_chart = ZStudyChart::Create(this, LabelText(kDateTitle).toStdString(),
                                      LabelText(kVolatilityTitle).toStdString(), LabelText(kPrintText).toStdString(),
                                      [this] { PrintChart(); });
        if (!m_chart) {
            // Without the blocker, clearing the box would emit toggled and run ShowChart(false)
            // from inside this call.
            const QSignalBlocker quiet(m_chartOn);
            m_chartOn->setChecked(false);  // the user has been told why
            return;
        }
        m_chart->ChartWindow()->setMinimumSize(460, 260);
        m_chartPlace->addWidget(m_chart->ChartWindow());
        // Grows the dialog to fit the chart but does not shrink it: a width of 700 with a hint of
        // 620 stays 700.
        resize(std::max(width(), sizeHint().width()), std::max(height(), sizeHint().height()));
    }
    fillChart();
}

void ZBlackScholes::fillChart()
{
    ZStock* stock = m_doc->FindStock(m_stock->currentText().toStdString());
    if (!stock) {
        Alert("%s", LabelText(kNoStock).toStdString().c_str());
        return;
    }
    if (!m_chart)
        return;
    // The lambda limits the progress level's life to the calculation, so it is gone before
    // plotting starts. Step's answer is passed back to VolatilityHistory on every callback.
    const auto points = [&] {
        ZProgressLevel progress(GetQuorinDocHost(), LabelText(kProgressText).toStdString());
        return VolatilityHistory(*stock, [&progress](int done, int total) {
            return progress.Step(static_cast<std::size_t>(done), static_cast<std::size_t>(total));
        });
    }();
    PlotVolatility(m_chart->Chart(), points,
                   LabelText(kDateAndStock).arg(QString::fromStdString(stock->name)).toStdString());
    m_chart->ChartWindow()->update();
}

void ZBlackScholes::PrintChart()
{
    // The leading :: is needed because this member hides the free function of the same name.
    if (m_chart)
        ::PrintChart(this, m_chart->Chart(), "BlackScholes", LabelText(kPrintHeader).toStdString());
}

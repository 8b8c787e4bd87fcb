/*
 * Collects which prices to delete, checks the input and hands the result to DeleteValues as one
 * request. The buttons only fill in the controls; Validate is the single place where these become
 * stocks, dates, years, months and strikes. While deleting, DeleteValues calls back into askAbout
 * to put its questions to the user. The option controls count only while option prices are ticked:
 * they are disabled otherwise, and Validate then skips them.
 */
#include "del_values_dialog.h"

#include "bulk_ui.h"
#include "busy_work.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "strings_bulk_rewrites.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>

using res_ids::IDD_DELVALUES;

namespace {

// Serves both as the lowest expiry year Validate accepts and as the first year filled in for all
// options.
constexpr int kFirstExpiryYear = 1996;
// The twelve month names have consecutive label numbers: month 0 is label 11 and month 11 is label
// 22. Both month boxes are filled from them, so a box's index is the month number less one.
constexpr unsigned kFirstMonthLabel = 11;  // "Januari" .. "December"

// Does not report bad text itself; Validate tests both fields with IsDateText before it calls
// this.
ZDate ParseDate(const QString& text)
{
    return ZDate().Parse(text.toStdString().c_str());
}

}  // namespace

ZDelValues::ZDelValues(CQuorinDoc* document, QWidget* owner) : ZDialog(IDD_DELVALUES, owner), m_document(document)
{
    m_stocks = Control(new QListWidget, kStocks);
    bulk_ui::FillStockList(m_stocks, document);
    // Start and end both begin at the working date, so an untouched range covers a single day.
    const QString workingDate = QString::fromStdString(GetQuorinDocHost().GetWorkingDate().Format());
    m_start = Control(new QLineEdit(workingDate), kStart);
    m_end = Control(new QLineEdit(workingDate), kEnd);
    m_stockPrices = Control(new QCheckBox(ControlText(kStockPrices)), kStockPrices);
    m_stockPrices->setChecked(true);
    m_optionPrices = Control(new QCheckBox(ControlText(kOptionPrices)), kOptionPrices);
    m_calls = Control(new QCheckBox(ControlText(kCalls)), kCalls);
    m_puts = Control(new QCheckBox(ControlText(kPuts)), kPuts);
    m_firstYear = Control(new QLineEdit, kFirstYear);
    m_lastYear = Control(new QLineEdit, kLastYear);
    m_firstMonth = Control(new QComboBox, kFirstMonth);
    m_lastMonth = Control(new QComboBox, kLastMonth);
    for (unsigned month = 0; month < 12; ++month) {
        m_firstMonth->addItem(LabelText(kFirstMonthLabel + month));
        m_lastMonth->addItem(LabelText(kFirstMonthLabel + month));
    }
    // No month is chosen at first. Validate sees the index -1 and asks for one, so the first item,
    // January, is never taken by accident.
    m_firstMonth->setCurrentIndex(-1);
    m_lastMonth->setCurrentIndex(-1);
    m_firstStrike = Control(new QDoubleSpinBox, kFirstStrike);
    m_lastStrike = Control(new QDoubleSpinBox, kLastStrike);
    for (QDoubleSpinBox* strike : {m_firstStrike, m_lastStrike}) {
        // Two decimals match the hundredths in which the request holds strikes. The upper bound is
        // also the value OnAllOptions fills in, so it leaves no enterable strike out.
        strike->setRange(0, 999999);
        strike->setDecimals(2);
    }
    QPushButton* selectAll = Button(kSelectAll);
    QPushButton* optionStocks = Button(kSelectOptionStocks);
    QPushButton* invert = Button(kInvert);
    QPushButton* allDates = Button(kAllDates);
    m_allOptions = Button(kAllOptions);
    QPushButton* chooser = Button(kChooser);
    chooser->setToolTip(LabelText(10));
    connect(selectAll, &QPushButton::clicked, this, &ZDelValues::OnSelectAll);
    connect(optionStocks, &QPushButton::clicked, this, &ZDelValues::OnSelectOptionStocks);
    connect(invert, &QPushButton::clicked, this, &ZDelValues::OnInvert);
    connect(allDates, &QPushButton::clicked, this, &ZDelValues::OnAllDates);
    connect(m_allOptions, &QPushButton::clicked, this, &ZDelValues::OnAllOptions);
    connect(chooser, &QPushButton::clicked, this, [this] { bulk_ui::ChooseStocks(m_stocks, m_document, this); });
    connect(m_optionPrices, &QCheckBox::toggled, this, &ZDelValues::enableOptionControls);

    const auto label = [this](unsigned n, QWidget* buddy) {
        auto* text = new QLabel(LabelText(n));
        text->setBuddy(buddy);
        return text;
    };
    auto* stockButtons = new QHBoxLayout;
    for (QPushButton* button : {selectAll, optionStocks, invert, chooser})
        stockButtons->addWidget(button);
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(label(2, m_start), row, 0);
    grid->addWidget(m_start, row, 1);
    grid->addWidget(label(3, m_end), row, 2);
    grid->addWidget(m_end, row, 3);
    grid->addWidget(allDates, row++, 4);
    grid->addWidget(m_stockPrices, row, 0);
    grid->addWidget(m_optionPrices, row, 1);
    grid->addWidget(m_calls, row, 2);
    grid->addWidget(m_puts, row, 3);
    grid->addWidget(m_allOptions, row++, 4);
    grid->addWidget(label(4, m_firstYear), row, 0);
    grid->addWidget(m_firstYear, row, 1);
    grid->addWidget(label(5, m_lastYear), row, 2);
    grid->addWidget(m_lastYear, row++, 3);
    grid->addWidget(label(6, m_firstMonth), row, 0);
    grid->addWidget(m_firstMonth, row, 1);
    grid->addWidget(label(7, m_lastMonth), row, 2);
    grid->addWidget(m_lastMonth, row++, 3);
    grid->addWidget(label(8, m_firstStrike), row, 0);
    grid->addWidget(m_firstStrike, row, 1);
    grid->addWidget(label(9, m_lastStrike), row, 2);
    grid->addWidget(m_lastStrike, row++, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(1, m_stocks));
    layout->addWidget(m_stocks);
    layout->addLayout(stockButtons);
    layout->addLayout(grid);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    // The toggled signal comes only on a change, so the starting state, with option prices
    // unticked, has to be applied by hand.
    enableOptionControls();
}

void ZDelValues::OnSelectAll()
{
    for (int i = 0; i < m_stocks->count(); ++i)
        m_stocks->item(i)->setSelected(true);
}

void ZDelValues::OnSelectOptionStocks()
{
    // Sets every item, selected or not, so an earlier selection is replaced rather than extended.
    // A name the document no longer knows ends up unselected.
    for (int i = 0; i < m_stocks->count(); ++i) {
        const ZStock* stock = m_document->FindStock(m_stocks->item(i)->text().toStdString());
        m_stocks->item(i)->setSelected(stock && stock->hasOptions);
    }
}

void ZDelValues::OnInvert()
{
    bulk_ui::InvertSelection(m_stocks);
}

void ZDelValues::OnAllDates()
{
    m_start->setText(QStringLiteral("19960301"));
    m_end->setText(QString::fromStdString(ZCalendar::Today().Format()));
}

void ZDelValues::OnAllOptions()
{
    m_calls->setChecked(true);
    m_puts->setChecked(true);
    m_firstYear->setText(QString::number(kFirstExpiryYear));
    // Five years past the current one: in 2024 this fills in 2029. Validate still checks the
    // result against the last year ZDate allows.
    m_lastYear->setText(QString::number(ZCalendar::Today().Year() + 5));
    m_firstMonth->setCurrentIndex(0);
    m_lastMonth->setCurrentIndex(11);
    m_firstStrike->setValue(0);
    m_lastStrike->setValue(999999);
}

void ZDelValues::enableOptionControls()
{
    const bool on = m_optionPrices->isChecked();
    // The list needs its element type spelled out, because the controls are of different classes
    // and share only the QWidget base.
    for (QWidget* control : std::initializer_list<QWidget*>{m_calls, m_puts, m_firstYear, m_lastYear, m_firstMonth,
                                                            m_lastMonth, m_firstStrike, m_lastStrike, m_allOptions})
        control->setEnabled(on);
}

// The request is filled along the way, so after a false return it may be partly written and must
// not be used. Tests that need no conversion come first, then those on options.
bool ZDelValues::Validate(ZDeleteValuesRequest* request)
{
    // Shows the message and returns false, so that each check can report and leave in one
    // statement.
    const auto fail = [this](unsigned label) {
        Alert("%s", LabelText(label).toStdString().c_str());
        return false;
    };
    if (m_stocks->selectedItems().isEmpty())
        return fail(50);
    // Must come before ParseDate below, which has no way to report text that isn't a date.
    if (!IsDateText(m_start->text().toStdString()))
        return fail(51);
    if (!IsDateText(m_end->text().toStdString()))
        return fail(52);
    if (!m_stockPrices->isChecked() && !m_optionPrices->isChecked())
        return fail(53);
    request->stocks.clear();
    for (int i = 0; i < m_stocks->count(); ++i)
        if (m_stocks->item(i)->isSelected())
            request->stocks.push_back(m_stocks->item(i)->text().toStdString());
    request->start = ParseDate(m_start->text());
    request->end = ParseDate(m_end->text());
    request->stockPrices = m_stockPrices->isChecked();
    request->optionPrices = m_optionPrices->isChecked();
    // With stock prices alone the work is done here: the kind, expiry and strike fields of the
    // request keep the values they had, and the disabled controls can't cause a refusal.
    if (!request->optionPrices)
        return true;
    if (!m_calls->isChecked() && !m_puts->isChecked())
        return fail(54);
    // atoi gives 0 for an empty field or for text without a leading number, and 0 fails the test
    // against the first expiry year, so no separate check for blanks is needed.
    const int firstYear = std::atoi(m_firstYear->text().toStdString().c_str());
    const int lastYear = std::atoi(m_lastYear->text().toStdString().c_str());
    if (firstYear < kFirstExpiryYear || lastYear < kFirstExpiryYear || lastYear < firstYear
        || lastYear > ZDate::kLastYear)
        return fail(55);
    if (m_firstMonth->currentIndex() < 0)
        return fail(56);
    if (m_lastMonth->currentIndex() < 0)
        return fail(57);
    // The box index counts from 0 and months from 1, and both limits are set on the first of their
    // month. Year 2024 with index 2 becomes 1 March 2024.
    request->firstExpiry = ZDate().Set(firstYear, m_firstMonth->currentIndex() + 1, 1, false);
    request->lastExpiry = ZDate().Set(lastYear, m_lastMonth->currentIndex() + 1, 1, false);
    // The years alone are already in order here, so this catches months reversed within one year,
    // such as June 2024 to March 2024. Equal months pass and select a single expiry month.
    if (request->lastExpiry < request->firstExpiry)
        return fail(58);
    if (m_lastStrike->value() < m_firstStrike->value())
        return fail(59);
    request->calls = m_calls->isChecked();
    request->puts = m_puts->isChecked();
    // Strikes are held as whole hundredths. The added half rounds to the nearest one: 0.29 times
    // 100 comes out just below 29 in floating point and would be cut to 28, but with the half it
    // gives 29. The largest entry, 999999, becomes 99999900 and still fits an int.
    request->firstStrike = static_cast<int>(m_firstStrike->value() * 100 + 0.5);
    request->lastStrike = static_cast<int>(m_lastStrike->value() * 100 + 0.5);
    return true;
}

// Builds the question for one price and passes the answer back unchanged to DeleteValues. A
// closing price is named by stock and date only; an option price also needs kind, expiry and
// strike to be recognised. The strike goes from hundredths back to units, so 1250 is shown as
// 12.5.
int ZDelValues::askAbout(const ZValueQuestion& question) const
{
    const std::string caption = LabelText(60).toStdString();
    const std::string date = question.date.Format();
    if (!question.option)
        return bulk_ui::Ask(caption, bulk_ui::Format(DialogLabelId(IDD_DELVALUES, 61), question.stock->name.c_str(),
                                                     date.c_str()));
    return bulk_ui::Ask(caption, bulk_ui::Format(DialogLabelId(IDD_DELVALUES, 62), question.stock->name.c_str(),
                                                 date.c_str(), question.isCall ? 'c' : 'p',
                                                 MonthName(MonthNames::DutchShort, question.expiry.Month()),
                                                 question.expiry.Year(), question.strike / 100.0));
}

void ZDelValues::accept()
{
    ZDeleteValuesRequest request;
    if (!Validate(&request))
        return;
    // Created only after validation, so a refused input never enters the busy state. It lasts
    // until accept returns and so covers all questions asked during the deletion.
    BusyWork busy;
    DeleteValues(*m_document, request, [this](const ZValueQuestion& question) { return askAbout(question); });
    ZDialog::accept();
}

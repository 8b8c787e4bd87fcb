/*
 * Lets the user type one day's close and option prices for the current stock. ZAddData works on
 * two vectors of text lines, one for calls and one for puts: they are filled from the stock, shown
 * through a filter in the list, edited as text and parsed back into series by StoreEntries. Until
 * then the stock is untouched, so cancelling drops the edits. The dialog is built for one stock
 * and one date; stepping therefore stores first, then moves the document or the working date and
 * ends the run. ZNewOption supplies the key of a series to add to those lines.
 */
#include "manual_entry.h"

#include "message_box.h"
#include "option_labels.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "strings_price_entry.h"
#include "text_format.h"
#include "typed_value.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

using res_ids::IDD_ADDDATA;
using res_ids::IDD_NEWOPTION;

// ZNewOption controls.
constexpr unsigned kNewCall = 1015, kNewPut = 1016, kNewMonth = 1017, kNewYear = 1018, kNewStrike = 1020;
// The year list runs from here to five years ahead: in 2010 it offers 1996 to 2015.
constexpr int kFirstOptionYear = 1996;
constexpr int kYearsAhead = 5;

// ZAddData controls and labels.
constexpr unsigned kDateButton = 1005, kStockName = 1004, kClose = 1006, kCall = 1007, kPut = 1008,
                   kShowOld = 1009, kNewOption = 1010, kOptionList = 1011, kOptionValue = 1012, kTakeValue = 1013;
// The three step tables go together by index: button i uses step size i and the tip kFirstStepTip
// + i.
constexpr unsigned kStockSteps[4] = {1454, 1455, 1456, 1457};
constexpr int kStockStepSizes[4] = {-1000, -1, 1, 1000};
constexpr unsigned kPreviousDay = 1458, kNextDay = 1459;
// These are label numbers passed to LabelText. Names without a value count on from the one before,
// so kDateTip is 16 and kPriceDeviates 54; inserting a name shifts those after it.
enum Label : unsigned {
    kOptionsGroup = 1,
    kFirstStepTip = 10,  // 10-13 the stock steps
    kPreviousDayTip = 14,
    kNextDayTip,
    kDateTip,
    kMinimumValue = 50,
    kChooseOption,
    kCannotFind,
    kOptionExists,
    kPriceDeviates,
};
constexpr int kAmountLength = 9;
constexpr int kAmountWidth = 110;
constexpr int kStepButtonWidth = 40;
// In units, not cents. Exactly 0.05 is accepted, as the check is for smaller values.
constexpr double kMinimumOptionValue = 0.05;
constexpr int kNewStrikeLength = 9;

// The text goes in as an argument and not as the format, so a percent sign in it is printed as it
// stands.
void AlertText(const QString& text)
{
    Alert("%s", text.toStdString().c_str());
}

}  // namespace

// ---- ZNewOption -------------------------------------------------------------

ZNewOption::ZNewOption(std::unique_ptr<ZOptionSeries>* created, QWidget* owner)
    : ZDialog(IDD_NEWOPTION, owner), m_created(created)
{
    // Cancel has to end with 0, which OnNewOption reads as "no new option"; accept() chooses
    // between the two kinds itself.
    SetEndCodes(kCall, 0);
    // The two radio buttons exclude each other, so keeping the call button is enough: when it is
    // unchecked, the kind is put.
    m_call = Control(new QRadioButton(ControlText(kNewCall)), kNewCall);
    auto* put = Control(new QRadioButton(ControlText(kNewPut)), kNewPut);
    m_call->setChecked(true);

    const ZDate today = ZCalendar::Today();
    m_month = Control(new QComboBox, kNewMonth);
    // Months are added in calendar order, so the combo index is the month minus one; accept() adds
    // the one back.
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(MonthName(MonthNames::DutchShort, month));
    m_month->setCurrentIndex(today.Month() - 1);
    m_year = Control(new QComboBox, kNewYear);
    for (int year = kFirstOptionYear; year <= today.Year() + kYearsAhead; ++year)
        m_year->addItem(QString::asprintf("%04d", year));
    m_year->setCurrentText(QString::number(today.Year()));
    m_strike = Control(new QLineEdit, kNewStrike);
    m_strike->setMaxLength(kNewStrikeLength);

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl});
    QPushButton* ok = buttons->findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(kOkControl));
    ok->setEnabled(false);
    connect(m_strike, &QLineEdit::textChanged, ok, [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });

    auto* kind = new QHBoxLayout;
    kind->addWidget(m_call);
    kind->addWidget(put);
    kind->addStretch();
    auto* expiry = new QHBoxLayout;
    expiry->addWidget(m_month);
    expiry->addWidget(m_year);
    expiry->addStretch();
    auto* form = new QFormLayout;
    form->addRow(kind);
    form->addRow(LabelText(1), expiry);
    form->addRow(ControlText(kNewStrike), m_strike);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_strike->setFocus();
}

void ZNewOption::accept()
{
    // accept() can be called without the OK button, so the empty strike is checked here as well as
    // by the button's enabled state.
    if (m_strike->text().isEmpty()) {
        AlertText(LabelText(50));
        return;
    }
    int strike = 0;
    // An empty error text means success. On a refusal the dialog stays open and *m_created is left
    // as it was.
    if (const std::string error = typed_value::Cents(res_ids::IDS_FIELD_STRIKE, m_strike->text().toStdString(), &strike);
        !error.empty()) {
        Alert("%s", error.c_str());
        return;
    }
    const OptionKey key{m_year->currentText().toInt(), m_month->currentIndex() + 1, strike};
    m_created->reset(NewSeries(key));
    // The kind travels in the end code, because the series itself does not tell a call from a put.
    EndDialog(m_call->isChecked() ? kCall : kPut);
}

// ---- ZAddData ---------------------------------------------------------------

ZAddData::ZAddData(const ZDate& date, CQuorinDoc* document, QWidget* owner)
    : ZDialog(IDD_ADDDATA, owner), m_document(document), m_entryDate(date)
{
    // The order matters: FillOptionList reads the radio buttons and the check box made by
    // buildControls and the lines made by fillLines.
    buildControls();
    fillLines();
    FillOptionList();
    const ZStock* stock = m_document->currentStock;
    // Without a stock, or with a negative value for a day without a close, the field stays empty.
    // A close of 2550 is shown as "25.50".
    const int close = stock ? stock->prices->GetValueAt(m_entryDate) : -1;
    if (close >= 0)
        m_close->setText(QString::asprintf("%-7.2f", close / 100.0).trimmed());
    m_close->selectAll();
    m_close->setFocus();
    m_changed = false;
}

void ZAddData::buildControls()
{
    const ZStock* stock = m_document->currentStock;
    auto* steps = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = Button(kStockSteps[i]);
        button->setToolTip(LabelText(kFirstStepTip + unsigned(i)));
        // A focused auto-default button would take the Enter key; switching that off leaves Enter
        // to the default button set at the end.
        button->setAutoDefault(false);
        button->setMaximumWidth(kStepButtonWidth);
        // The lambda captures its own copy of the step, as the loop variable is gone by the time
        // the button is clicked.
        const int step = kStockStepSizes[i];
        connect(button, &QPushButton::clicked, this, [this, step] { FinishAndStep(step); });
        steps->addWidget(button);
    }
    auto* stockName = Control(new QLabel(stock ? QString::fromStdString(stock->name) : QString()), kStockName);
    QFont bold = stockName->font();
    bold.setBold(true);
    stockName->setFont(bold);
    steps->addSpacing(8);
    steps->addWidget(stockName, 1);
    const struct {
        unsigned id;
        int direction;
        unsigned tip;
    } dateButtons[] = {{kPreviousDay, -1, kPreviousDayTip}, {kDateButton, 0, kDateTip}, {kNextDay, 1, kNextDayTip}};
    for (const auto& date : dateButtons) {
        // The middle button shows the entry date as its caption; the arrow buttons take theirs
        // from the resources.
        QPushButton* button = date.id == kDateButton
                                  ? Control(new QPushButton(QString::fromStdString(m_entryDate.Format())), date.id)
                                  : Button(date.id);
        button->setToolTip(LabelText(date.tip));
        button->setAutoDefault(false);
        if (date.id != kDateButton)
            button->setMaximumWidth(kStepButtonWidth);
        const int direction = date.direction;
        connect(button, &QPushButton::clicked, this, [this, direction] { StepDate(direction); });
        steps->addWidget(button);
    }

    m_close = Control(new QLineEdit, kClose);
    m_close->setMaxLength(kAmountLength);
    m_close->setMaximumWidth(kAmountWidth);
    // textEdited fires for the user's typing and not for setText, so filling in the stored close
    // does not count as a change.
    connect(m_close, &QLineEdit::textEdited, this, [this] { m_changed = true; });

    m_call = Control(new QRadioButton(ControlText(kCall)), kCall);
    m_put = Control(new QRadioButton(ControlText(kPut)), kPut);
    m_call->setChecked(true);
    m_showOld = Control(new QCheckBox(ControlText(kShowOld)), kShowOld);
    m_options = Control(new QListWidget, kOptionList);
    m_options->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A label with a four-digit year takes 15 characters and a price adds 9, so 26 digits of the
    // fixed font hold a line of 24 with a little to spare.
    m_options->setMinimumWidth(m_options->fontMetrics().horizontalAdvance(QString(26, QLatin1Char('0'))));
    m_optionValue = Control(new QLineEdit, kOptionValue);
    m_optionValue->setMaxLength(kAmountLength);
    m_optionValue->setMaximumWidth(kAmountWidth);
    QPushButton* take = Button(kTakeValue);
    QPushButton* newOption = Button(kNewOption);
    newOption->setAutoDefault(false);
    // The list type is spelled out because the pointers have different classes. clicked fires on
    // user action and not on setChecked, so code that switches the kind must refill the list
    // itself.
    for (QAbstractButton* refill : std::initializer_list<QAbstractButton*>{m_call, m_put, m_showOld})
        connect(refill, &QAbstractButton::clicked, this, &ZAddData::FillOptionList);
    connect(m_options, &QListWidget::currentRowChanged, this, [this] { m_optionValue->setFocus(); });
    connect(take, &QPushButton::clicked, this, &ZAddData::OnOptionValue);
    connect(newOption, &QPushButton::clicked, this, &ZAddData::OnNewOption);

    auto* group = new QGroupBox(LabelText(kOptionsGroup));
    auto* options = new QGridLayout(group);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_call);
    kinds->addWidget(m_put);
    kinds->addStretch();
    kinds->addWidget(m_showOld);
    options->addLayout(kinds, 0, 0, 1, 3);
    options->addWidget(m_options, 1, 0, 1, 3);
    options->addWidget(new QLabel(ControlText(kOptionValue)), 2, 0);
    options->addWidget(m_optionValue, 2, 1);
    options->addWidget(take, 2, 2);
    options->addWidget(newOption, 3, 2);

    auto* closeRow = new QFormLayout;
    closeRow->addRow(ControlText(kClose), m_close);

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl});
    for (QPushButton* button : buttons->findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // Enter takes the typed option value, so that prices go in one after the other.
    take->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(steps);
    layout->addLayout(closeRow);
    layout->addWidget(group, 1);
    layout->addWidget(buttons);
}

void ZAddData::fillLines()
{
    const ZStock* stock = m_document->currentStock;
    if (!stock)
        return;
    const std::pair<const ZList<ZOptionSeries>*, std::vector<std::string>*> lists[] = {
        {stock->calls.get(), &m_callLines}, {stock->puts.get(), &m_putLines}};
    for (const auto& [list, lines] : lists) {
        ZListIter<ZOptionSeries> it(list);
        for (const ZOptionSeries* series = it.First(); series; series = it.Next()) {
            // A negative value means no price on this date; the line then holds the label alone,
            // which StoreEntries later reads as "no price typed".
            const int price = series->prices.GetValueAt(m_entryDate);
            lines->push_back(EntryLine(KeyOf(*series), price >= 0 ? std::optional(price / 100.0) : std::nullopt));
        }
    }
}

// Returns a reference, so that OnOptionValue changes the stored line and not a copy.
std::vector<std::string>& ZAddData::shownLines()
{
    return m_call->isChecked() ? m_callLines : m_putLines;
}

// The comparison is by month, not day. With an entry date in March 2010, MRT2010 and JAN2011 pass
// and FEB2010 does not. A line that cannot be parsed is hidden unless old series are shown.
bool ZAddData::passesExpiryFilter(const std::string& line) const
{
    if (m_showOld->isChecked())
        return true;
    const auto key = ParseEntryLabel(line);
    return key && (key->year > m_entryDate.Year() || (key->year == m_entryDate.Year() && key->month >= m_entryDate.Month()));
}

// Because lines can be filtered out, a row number in the list is not an index into the vector.
// Refilling also drops the current row, so callers that need one set it again.
void ZAddData::FillOptionList()
{
    m_options->clear();
    for (const std::string& line : shownLines()) {
        if (passesExpiryFilter(line))
            m_options->addItem(QString::fromStdString(line));
    }
}

// Takes the typed price into the current line and moves on to the next, so that a column of prices
// can be typed without the mouse. A refusal leaves the lines unchanged and puts the focus where
// the correction is needed.
void ZAddData::OnOptionValue()
{
    m_changed = true;
    double value = 0;
    if (const std::string error = typed_value::Number(res_ids::IDS_FIELD_OPTION_PRICE,
                                                      m_optionValue->text().toStdString(), 0, typed_value::kMaxUnits,
                                                      &value);
        !error.empty()) {
        Alert("%s", error.c_str());
        m_optionValue->setFocus();
        return;
    }
    if (value < kMinimumOptionValue) {
        AlertText(LabelText(kMinimumValue));
        m_optionValue->setFocus();
        return;
    }
    const QListWidgetItem* selected = m_options->currentItem();
    if (!selected) {
        AlertText(LabelText(kChooseOption));
        m_options->setFocus();
        return;
    }
    // The row and text are copied now, because FillOptionList clears the list and deletes the
    // selected item.
    const int row = m_options->currentRow();
    const std::string text = selected->text().toStdString();
    std::vector<std::string>& lines = shownLines();
    // The line is looked up by its whole text, price included, since the filter makes the row
    // number unusable here.
    const auto line = std::find(lines.begin(), lines.end(), text);
    if (line == lines.end()) {
        AlertText(LabelText(kCannotFind).arg(selected->text()));
        return;
    }
    *line = EntryLine(*ParseEntryLabel(*line), value);
    FillOptionList();
    // The price does not affect the filter, so the same rows return and row + 1 is the next
    // option. On the last of five rows, min(5, 4) stays on row 4.
    m_options->setCurrentRow(std::min(row + 1, m_options->count() - 1));
    m_optionValue->clear();
    m_optionValue->setFocus();
}

void ZAddData::OnNewOption()
{
    // Owns the new series just for this call. Its key is all that is used; StoreEntries creates
    // the series that enters the stock.
    std::unique_ptr<ZOptionSeries> created;
    ZNewOption dialog(&created, this);
    const int kind = dialog.DoModal();
    if (kind == 0 || !created)
        return;
    m_changed = true;
    const OptionKey key = KeyOf(*created);
    std::vector<std::string>& lines = kind == ZNewOption::kCall ? m_callLines : m_putLines;
    // The lines are expected in key order: year, then month, then strike. The search ends at the
    // first equal or greater key and passes over lines that cannot be parsed.
    auto at = lines.begin();
    for (; at != lines.end(); ++at) {
        const auto existing = ParseEntryLabel(*at);
        if (existing && *existing == key) {
            // No second line is added, but the steps below still bring the existing option into
            // view.
            AlertText(LabelText(kOptionExists));
            break;
        }
        if (existing && key < *existing) {
            lines.insert(at, EntryLabel(key));
            break;
        }
    }
    if (at == lines.end())
        lines.push_back(EntryLabel(key));
    // The list shows the new option's kind.
    (kind == ZNewOption::kCall ? m_call : m_put)->setChecked(true);
    FillOptionList();
    selectLine(EntryLabel(key));
    m_optionValue->clear();
    m_optionValue->setFocus();
}

// Compares labels without the price, as an existing option may already carry one. If the filter
// hides the option, no row matches and the current row stays as it is.
void ZAddData::selectLine(const std::string& label)
{
    for (int row = 0; row < m_options->count(); ++row) {
        if (EntryLineLabel(m_options->item(row)->text().toStdString()) == label) {
            m_options->setCurrentRow(row);
            return;
        }
    }
}

bool ZAddData::StoreEntries()
{
    ZStock* stock = m_document->currentStock;
    // Having nothing to store counts as success, so the caller can go on to step or close.
    if (!m_changed || !stock)
        return true;
    int close = 0;
    // The close is checked before anything is written: a refusal leaves the stock untouched and
    // m_changed set, so the next attempt stores everything.
    if (const std::string error = typed_value::Cents(res_ids::IDS_FIELD_CLOSE, m_close->text().toStdString(), &close);
        !error.empty()) {
        Alert("%s", error.c_str());
        m_close->setFocus();
        return false;
    }
    m_changed = false;
    // Override cursors stack, so this needs exactly one restore; a return added before the restore
    // below would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool modified = false;
    // A close of 0 is not stored and leaves an existing close alone. An equal close is skipped
    // too, so retyping 25.50 over 2550 cents does not mark the document modified.
    if (close > 0 && stock->prices->GetValueAt(m_entryDate) != close) {
        stock->SetPriceAt(m_entryDate, close);
        modified = true;
    }
    const std::pair<const std::vector<std::string>*, ZList<ZOptionSeries>*> lists[] = {
        {&m_putLines, stock->puts.get()}, {&m_callLines, stock->calls.get()}};
    for (const auto& [lines, list] : lists) {
        for (const std::string& line : *lines) {
            const auto key = ParseEntryLabel(line);
            if (!key)
                continue;
            const std::optional<int> price = EntryLinePrice(line);
            ZOptionSeries* series = FindSeries(list, *key);
            // A new option is added to the stock even when its line has no price yet.
            if (!series) {
                series = NewSeries(*key);
                list->Add(series);
                modified = true;
            }
            if (price && series->prices.GetValueAt(m_entryDate) != *price) {
                series->SetPriceAt(m_entryDate, *price);
                modified = true;
            }
        }
    }
    if (modified) {
        // The views refresh when the run ends; the prices changed now.
        m_document->SetModifiedFlag(true);
        m_document->MarkPricesChanged();
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void ZAddData::accept()
{
    FinishAndStep(0);
}

void ZAddData::FinishAndStep(int step)
{
    if (!StoreEntries())
        return;
    std::string deviation;
    // The check is a document method, so it must come after StoreEntries to see the new prices.
    // Answering yes keeps the dialog open for corrections, with the typed prices already in the
    // stock.
    if (m_document->CheckOptionPrices(nullptr, m_entryDate, &deviation) == 0
        && AskYesNo("%s", LabelText(kPriceDeviates).arg(QString::fromStdString(deviation)).toStdString().c_str()))
        return;
    if (step == 0) {
        // The base class must be named: a plain accept() would come back here through
        // FinishAndStep(0) without end.
        ZDialog::accept();
        return;
    }
    // Moves on after storing, because StoreEntries writes to whatever stock is current.
    m_document->StepStock(step);
    EndDialog(kStepped);
}

// Stores under the old entry date before the working date moves. Unlike FinishAndStep, this does
// not run the option-price check.
void ZAddData::StepDate(int direction)
{
    if (!StoreEntries())
        return;
    GetQuorinDocHost().StepWorkingDate(direction);
    EndDialog(kStepped);
}

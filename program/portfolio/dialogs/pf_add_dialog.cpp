/*
 * Runs the entry form for one portfolio transaction, to add a new one, close a position or change
 * an existing record. The public constructors build the controls, fill them for their mode and
 * connect the signals last, so the filling code calls the handlers itself, in an order that
 * matters. The chosen action decides which rows show and what the lists offer; stock, month and
 * date then adjust the series lists and the costs. On OK the fields are read as texts, checked,
 * built into a transaction and handed to the engine.
 */
#include "pf_add_dialog.h"

#include "dialog_support.h"
#include "message_box.h"
#include "message_text.h"
#include "pf_doc.h"
#include "pf_doc_host.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "sel_stock.h"
#include "strings_portfolio_dialogs.h"
#include "text_format.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace dialog_support;

namespace {

namespace control {
enum : unsigned {
    kDate = 1043,
    kAction = 1044,
    kAmount = 1045,
    kStock = 1046,
    kCallPut = 1047,
    kMonth = 1048,
    kStrike = 1049,
    kPrice = 1050,
    kCosts = 1051,
    kYear = 1053,
    kPriceLabel = 1567,
    kChooser = 1598,
};
}  // namespace control

// kNotFound, kAddFailed and kChangeFailed take one argument: the text of the selected row or the
// engine's error text.
enum Label : unsigned {
    kDateLabel = 1,
    kActionLabel = 2,
    kAmountLabel = 3,
    kStockLabel = 4,
    kSeriesLabel = 5,
    kTradePriceLabel = 6,
    kAmountOfMoneyLabel = 7,
    kCostsLabel = 8,
    kCloseCaption = 9,
    kChangeCaption = 10,
    kChooserTip = 11,
    kStrikeHint = 12,
    kNotFound = 20,
    kNotAdded = 21,
    kAddFailed = 22,
    kChangeFailed = 23,
};

std::vector<std::string> YearTexts(const std::vector<int>& years)
{
    std::vector<std::string> texts;
    for (int year : years)
        texts.push_back(FormatString("%04d", year));
    return texts;
}

ZDate WorkingDate()
{
    return GetQuorinDocHost().GetWorkingDate();
}

}  // namespace

ZPfAdd::ZPfAdd(CPfDoc* document, QWidget* owner)
    : ZPfAdd(document->PriceDocument(), document->Engine(), Mode::New, owner)
{
    // Must be set before the fields are filled, because fillLists reads it to choose which stocks
    // to offer.
    m_hasDocument = true;
    initNew();
    connectControls();
}

ZPfAdd::ZPfAdd(CPfDoc* document, const ZPfSelection& row, bool changeMode, QWidget* owner)
    : ZPfAdd(document->PriceDocument(), document->Engine(), changeMode ? Mode::Change : Mode::Close, owner)
{
    m_hasDocument = true;
    if (changeMode)
        initChange(row);
    else
        initClose(row);
    connectControls();
}

// Without a portfolio document, a new entry offers only the stock of the portfolio's first
// position, or all stocks when there is no position.
ZPfAdd::ZPfAdd(CQuorinDoc* priceDocument, ZPortfolio* portfolio, QWidget* owner)
    : ZPfAdd(priceDocument, portfolio, Mode::New, owner)
{
    initNew();
    connectControls();
}

// Only builds the form and sets its title; filling and connecting are left to the public
// constructors.
ZPfAdd::ZPfAdd(CQuorinDoc* priceDocument, ZPortfolio* portfolio, Mode mode, QWidget* owner)
    : ZDialog(res_ids::IDD_PFADD, owner), m_priceDocument(priceDocument), m_engine(portfolio), m_mode(mode),
      m_hasDocument(false)
{
    if (m_priceDocument)
        m_priceDocument->ResetStockCaches();
    buildControls();
    if (mode == Mode::Close)
        setWindowTitle(LabelText(kCloseCaption));
    else if (mode == Mode::Change)
        setWindowTitle(LabelText(kChangeCaption));
}

void ZPfAdd::buildControls()
{
    m_date = Control(new QLineEdit, control::kDate);
    m_date->setMaxLength(8);
    m_date->setPlaceholderText(QStringLiteral("yyyymmdd"));
    m_action = Control(new QComboBox, control::kAction);
    // Each kind in the user's language, in its alphabetical order; the item keeps the code.
    std::vector<std::pair<QString, int>> actions;
    // Counts on the action codes running without gaps from kBuyStock up to kNoAction.
    for (int code = kBuyStock; code < kNoAction; ++code)
        actions.emplace_back(QString::fromStdString(ActionText(code)), code);
    // The item order depends on the language, so the rest of the dialog finds actions by the code
    // stored with the item and not by index.
    std::sort(actions.begin(), actions.end());
    for (const auto& [text, code] : actions)
        m_action->addItem(text, code);
    // Qt has selected the first item by itself; no action may be chosen until an init method does
    // so.
    m_action->setCurrentIndex(-1);
    m_amount = Control(new QLineEdit, control::kAmount);
    m_stock = Control(new QComboBox, control::kStock);
    m_stock->setMinimumContentsLength(16);
    m_chooser = Control(new QToolButton, control::kChooser);
    m_chooser->setText(QStringLiteral("..."));
    m_chooser->setToolTip(LabelText(kChooserTip));
    m_callPut = Control(new QComboBox, control::kCallPut);
    m_month = Control(new QComboBox, control::kMonth);
    m_year = Control(new QComboBox, control::kYear);
    m_strike = Control(new QLineEdit, control::kStrike);
    m_strike->setMaximumWidth(80);
    m_strike->setPlaceholderText(LabelText(kStrikeHint));
    m_strike->setToolTip(LabelText(kStrikeHint));
    m_price = Control(new QLineEdit, control::kPrice);
    m_priceLabel = Control(new QLabel(LabelText(kTradePriceLabel)), control::kPriceLabel);
    m_priceLabel->setBuddy(m_price);
    m_costs = Control(new QLineEdit, control::kCosts);

    auto* grid = new QGridLayout;
    int line = 0;
    // Returns the label together with the field, so that showFor can hide a whole row. The buddy
    // is passed separately because a field may be a box of several widgets, where the label's
    // shortcut has to reach one inner control.
    auto addRow = [&](unsigned labelId, QLabel* label, QWidget* field, QWidget* buddy) {
        if (!label)
            label = new QLabel(LabelText(labelId));
        label->setBuddy(buddy);
        grid->addWidget(label, line, 0);
        grid->addWidget(field, line, 1);
        ++line;
        return std::vector<QWidget*>{label, field};
    };
    addRow(kDateLabel, nullptr, m_date, m_date);
    addRow(kActionLabel, nullptr, m_action, m_action);
    m_amountRow = addRow(kAmountLabel, nullptr, m_amount, m_amount);

    // The list and its chooser button share one box, so they take a single grid cell and are shown
    // or hidden together.
    auto* stockBox = new QWidget;
    auto* stockLine = new QHBoxLayout(stockBox);
    stockLine->setContentsMargins(0, 0, 0, 0);
    stockLine->addWidget(m_stock, 1);
    stockLine->addWidget(m_chooser);
    m_stockRow = addRow(kStockLabel, nullptr, stockBox, m_stock);

    auto* seriesBox = new QWidget;
    auto* seriesLine = new QHBoxLayout(seriesBox);
    seriesLine->setContentsMargins(0, 0, 0, 0);
    // The casts give the list one common element type; the four controls are of different classes.
    for (QWidget* part : {static_cast<QWidget*>(m_callPut), static_cast<QWidget*>(m_month),
                          static_cast<QWidget*>(m_year), static_cast<QWidget*>(m_strike)})
        seriesLine->addWidget(part);
    m_seriesRow = addRow(kSeriesLabel, nullptr, seriesBox, m_callPut);
    // The label is made beforehand and kept, because its text changes with the action; the label
    // number 0 is not used.
    m_priceRow = addRow(0, m_priceLabel, m_price, m_price);
    m_costsRow = addRow(kCostsLabel, nullptr, m_costs, m_costs);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    setMinimumWidth(420);
}

// Call/put, year, strike and costs have no handler. Costs typed by hand therefore stay until the
// action, stock, amount or price changes.
void ZPfAdd::connectControls()
{
    connect(m_action, &QComboBox::currentIndexChanged, this, [this] { onActionChanged(); });
    connect(m_stock, &QComboBox::currentIndexChanged, this, [this] { onStockChanged(); });
    connect(m_month, &QComboBox::currentIndexChanged, this, [this] { onMonthChanged(); });
    connect(m_date, &QLineEdit::textChanged, this, [this] { onDateChanged(); });
    connect(m_amount, &QLineEdit::textChanged, this, [this] { recomputeCosts(); });
    connect(m_price, &QLineEdit::textChanged, this, [this] { recomputeCosts(); });
    connect(m_chooser, &QToolButton::clicked, this, [this] { onChooseStock(); });
}

ZPfEntryTexts ZPfAdd::Texts() const
{
    ZPfEntryTexts texts;
    texts.date = m_date->text().toStdString();
    // The action goes out under its internal name, not the translated text in the list. Fields in
    // hidden rows are read like the others.
    texts.action = m_action->currentIndex() < 0 ? std::string() : ZTransaction::GetActionName(actionCode());
    texts.amount = m_amount->text().toStdString();
    texts.stock = CurrentText(m_stock);
    texts.callPut = CurrentText(m_callPut);
    texts.month = CurrentText(m_month);
    texts.year = CurrentText(m_year);
    texts.strike = m_strike->text().toStdString();
    texts.price = m_price->text().toStdString();
    texts.costs = m_costs->text().toStdString();
    return texts;
}

int ZPfAdd::actionCode() const
{
    return m_action->currentIndex() < 0 ? kNoAction : m_action->currentData().toInt();
}

// The selection changes without a signal, so the caller has to run onActionChanged itself.
void ZPfAdd::selectAction(int code)
{
    SelectIndex(m_action, m_action->findData(code));
}

void ZPfAdd::initNew()
{
    const ZDate working = WorkingDate();
    // The date comes first, because the years offered for the month are worked out from it.
    m_date->setText(QString::fromStdString(working.Format()));
    selectAction(kOpenBuy);
    onActionChanged();
    SelectText(m_callPut, "c");
    SelectText(m_month, pf_entry::MonthAbbreviations().front());
    // onActionChanged has already filled the years, but SelectText changes the month silently, so
    // they are filled again for the chosen month.
    onMonthChanged();
    // January of the working year has expired from February on: the first offered year stays.
    const int year = m_year->findText(QString::number(pf_entry::StartYear(working)));
    if (year >= 0)
        SelectIndex(m_year, year);
}

void ZPfAdd::initClose(const ZPfSelection& row)
{
    m_date->setText(QString::fromStdString(WorkingDate().Format()));
    // The row is only a description of the position; the one to close is looked up among those the
    // engine holds now.
    const ZTransaction* position = m_engine ? pf_entry::FindSame(m_engine->positions.get(), row.transaction) : nullptr;
    if (!position) {
        Alert("%s", LabelText(kNotFound).arg(QString::fromStdString(row.text)).toStdString().c_str());
        // The dialog still opens, with only the date filled in.
        return;
    }
    // Closing is the opposite trade: bought shares are sold, a bought option is sold, and a
    // written option is bought back.
    const int closing = position->action == kBuyStock ? kSellStock
                        : position->action == kOpenBuy ? kCloseSell
                                                       : kCloseBuy;
    selectAction(closing);
    onActionChanged();
    m_amount->setText(QString::fromStdString(pf_entry::QuantityText(position->amount, position->fraction)));
    // Each list is cut down to the one value of this position. This has to follow onActionChanged,
    // which fills the lists with all closable positions.
    SetItems(m_stock, {position->stock}, false);
    SelectIndex(m_stock, 0);
    m_price->clear();
    if (position->IsOption()) {
        const ZPfEntryTexts texts = pf_entry::TextsOf(*position);
        SetItems(m_callPut, {texts.callPut}, false);
        SetItems(m_month, {texts.month}, false);
        SetItems(m_year, {texts.year}, false);
        for (QComboBox* box : {m_callPut, m_month, m_year})
            SelectIndex(box, 0);
        // The strike is kept in cents: 12550 is shown as "125.50".
        m_strike->setText(QString::fromStdString(FormatString("%1.2f", position->strike / 100.0)));
    }
}

void ZPfAdd::initChange(const ZPfSelection& row)
{
    m_date->setText(QString::fromStdString(WorkingDate().Format()));
    // Points at the engine's own record, which accept later names as the one to replace. When it
    // stays null, OK closes the dialog without a change.
    m_old = m_engine ? pf_entry::FindSame(m_engine->transactions.get(), row.transaction) : nullptr;
    if (!m_old) {
        Alert("%s", LabelText(kNotFound).arg(QString::fromStdString(row.text)).toStdString().c_str());
        return;
    }
    const ZPfEntryTexts texts = pf_entry::TextsOf(*m_old);
    selectAction(m_old->action);
    onActionChanged();
    m_amount->setText(QString::fromStdString(texts.amount));
    m_date->setText(QString::fromStdString(texts.date));
    if (!texts.stock.empty() && m_stock->findText(QString::fromStdString(texts.stock)) < 0) {
        // A stock the price document no longer has stays the transaction's.
        const QSignalBlocker blocker(m_stock);
        m_stock->addItem(QString::fromStdString(texts.stock));
        // A new item lands at the end, so the list is sorted again; the blocker keeps both steps
        // from firing the stock handler.
        m_stock->model()->sort(0);
    }
    SelectText(m_stock, texts.stock);
    m_price->setText(QString::fromStdString(texts.price));
    const bool option = m_old->IsOption();
    if (option) {
        SelectText(m_callPut, texts.callPut);
        SelectText(m_month, texts.month);
        m_strike->setText(QString::fromStdString(texts.strike));
    }
    // The handlers run by hand here because the signals are not connected yet. onDateChanged fills
    // the years from the date, and for an option onMonthChanged then replaces them with the full
    // range and selects none.
    recomputeCosts();
    onDateChanged();
    onStockChanged();
    if (option)
        onMonthChanged();
    // The year can only be selected now, since the calls above have refilled its list.
    SelectText(m_year, texts.year);
    // The recorded costs go in last; before this point recomputeCosts would overwrite them with
    // calculated ones.
    m_costs->setText(QString::fromStdString(texts.costs));
}

// Relies on the order of the action codes: trades up to kCloseSell, options from kOpenBuy to
// kExpiration, cash from kDeposit on. Opening and closing an option fall in both of the first two
// ranges and show the amount as well as the series. An expiration shows stock, series and costs,
// but no amount or price.
void ZPfAdd::showFor(int action)
{
    const bool trade = action <= kCloseSell;
    const bool option = action >= kOpenBuy && action <= kExpiration;
    const bool cash = action >= kDeposit;
    auto show = [](const std::vector<QWidget*>& row, bool visible) {
        for (QWidget* widget : row)
            widget->setVisible(visible);
    };
    show(m_amountRow, trade);
    show(m_seriesRow, option);
    show(m_stockRow, !cash);
    show(m_priceRow, action != kExpiration);
    show(m_costsRow, !cash);
    // The same field holds the price of a trade or a sum of money, and the label says which. For
    // an expiration the row is hidden and its text is left alone.
    if (trade)
        m_priceLabel->setText(LabelText(kTradePriceLabel));
    else if (action != kExpiration)
        m_priceLabel->setText(LabelText(kAmountOfMoneyLabel));
}

void ZPfAdd::onActionChanged()
{
    const int action = actionCode();
    if (action == kNoAction)
        return;
    showFor(action);
    recomputeCosts();
    // Comes last, as it ends in onStockChanged, which calculates the costs again with the refilled
    // lists.
    fillLists(action);
}

void ZPfAdd::fillLists(int action)
{
    const int remembered = m_stock->currentIndex();
    std::vector<std::string> stocks, callPuts, months;
    // A closing action offers only what the portfolio holds and can close. Change mode gets the
    // full lists even for a closing action, so the recorded values can be selected.
    if (m_mode != Mode::Change && pf_entry::IsClosingAction(action)) {
        for (const ZTransaction* position : pf_entry::ClosablePositions(*m_engine, action)) {
            AddOnce(stocks, position->stock);
            if (position->IsOption()) {
                AddOnce(callPuts, position->isCall ? "c" : "p");
                AddOnce(months, MonthName(MonthNames::DutchShort, position->expiry.Month()));
            }
        }
        SetItems(m_stock, stocks, true);
        SetItems(m_callPut, callPuts, false);
        SetItems(m_month, months, false);
        SelectIndex(m_stock, 0);
    } else {
        const ZTransaction* first =
            !m_hasDocument && m_engine ? ZListIter<ZTransaction>(m_engine->positions.get()).First() : nullptr;
        if (first) {
            stocks.push_back(first->stock);
        } else if (m_priceDocument) {
            ZListIter<ZStock> it(m_priceDocument->stocks.get());
            for (const ZStock* stock = it.First(); stock; stock = it.Next())
                stocks.push_back(stock->GetName());
        }
        SetItems(m_stock, stocks, true);
        SetItems(m_callPut, {"c", "p"}, false);
        SetItems(m_month, pf_entry::MonthAbbreviations(), false);
    }
    SelectIndex(m_callPut, 0);
    SelectIndex(m_month, 0);
    // The selections above give no signal, so the years that go with the month are filled by a
    // direct call.
    onMonthChanged();
    if (remembered >= 0)
        SelectIndex(m_stock, remembered);
    onStockChanged();
}

void ZPfAdd::setYears(const std::vector<int>& years, bool selectFirst)
{
    SetItems(m_year, YearTexts(years), false);
    if (selectFirst)
        SelectIndex(m_year, 0);
}

void ZPfAdd::onMonthChanged()
{
    const int month = pf_entry::MonthNumber(CurrentText(m_month));
    // With no month selected the years stay as they are.
    if (month > 12)
        return;
    const int action = actionCode();
    if (m_mode == Mode::Change) {
        // In Change mode no year is selected here; initChange does that afterwards.
        setYears(pf_entry::AllYears(ZCalendar::Today()), false);
    } else if (pf_entry::IsClosingAction(action)) {
        std::vector<int> years;
        // Several positions may expire in the same year, which is listed once.
        for (const ZTransaction* position : pf_entry::ClosablePositions(*m_engine, action))
            if (position->IsOption() && std::find(years.begin(), years.end(), position->expiry.Year()) == years.end())
                years.push_back(position->expiry.Year());
        setYears(years, true);
    } else {
        ZDate date;
        date.Parse(m_date->text().toStdString().c_str());
        setYears(pf_entry::OfferedYears(date, month), true);
    }
}

// Runs on each keystroke. While the typed text is not yet a date, or no month is selected, the
// year list is left unchanged.
void ZPfAdd::onDateChanged()
{
    ZDate date;
    date.Parse(m_date->text().toStdString().c_str());
    const int month = pf_entry::MonthNumber(CurrentText(m_month));
    if (date.IsNull() || month > 12)
        return;
    setYears(pf_entry::OfferedYears(date, month), true);
}

// For a closing action the series lists are narrowed to the options held in the chosen stock. For
// other actions, and in Change mode, only the costs are calculated again.
void ZPfAdd::onStockChanged()
{
    recomputeCosts();
    const int action = actionCode();
    if (m_mode == Mode::Change || !pf_entry::IsClosingAction(action))
        return;
    const std::string stock = CurrentText(m_stock);
    std::vector<std::string> callPuts, months, years;
    const ZTransaction* last = nullptr;
    for (const ZTransaction* position : pf_entry::ClosablePositions(*m_engine, action)) {
        if (position->stock != stock || !position->IsOption())
            continue;
        const ZPfEntryTexts texts = pf_entry::TextsOf(*position);
        AddOnce(callPuts, texts.callPut);
        AddOnce(months, texts.month);
        AddOnce(years, texts.year);
        // The lists are gathered separately and can be combined into a series nobody holds: a
        // January 2003 call and a March 2004 put also allow a March 2003 call. Taking all four
        // fields from one position starts the user on a series that is held.
        last = position;
    }
    SetItems(m_callPut, callPuts, false);
    SetItems(m_month, months, false);
    // Years of four digits sort the same as text and as numbers.
    SetItems(m_year, years, true);
    if (last) {
        const ZPfEntryTexts texts = pf_entry::TextsOf(*last);
        SelectText(m_callPut, texts.callPut);
        SelectText(m_month, texts.month);
        SelectText(m_year, texts.year);
        m_strike->setText(QString::fromStdString(FormatString("%1.2f", last->strike / 100.0)));
    }
    // The series fields were set without firing a handler that recalculates, so the costs are
    // brought up to date here.
    recomputeCosts();
}

void ZPfAdd::recomputeCosts()
{
    double costs = 0;
    // When no costs can be worked out from the fields, the text already there is kept.
    if (pf_entry::EntryCosts(m_priceDocument, Texts(), &costs))
        m_costs->setText(QString::fromStdString(FormatString("%4.2f", costs)));
}

void ZPfAdd::onChooseStock()
{
    if (!m_priceDocument)
        return;
    // The chooser starts from the current stock and puts its choice in the same string.
    std::string name = CurrentText(m_stock);
    ZSelStock chooser(m_priceDocument, &name, this);
    if (chooser.DoModal() != IDOK || name.empty())
        return;
    if (m_stock->findText(QString::fromStdString(name)) < 0) {
        const QSignalBlocker blocker(m_stock);
        m_stock->addItem(QString::fromStdString(name));
        m_stock->model()->sort(0);
    }
    // Selected without a signal, so the handler has to be called next.
    SelectText(m_stock, name);
    onStockChanged();
}

void ZPfAdd::accept()
{
    if (m_mode == Mode::Change && !m_old) {
        // The row named no transaction: there is nothing to replace.
        reject();
        return;
    }
    // The typed texts are checked before anything is built from them; an error leaves the dialog
    // open with its fields intact.
    if (const std::string error = pf_entry::TypedValueError(Texts()); !error.empty()) {
        Alert("%s", error.c_str());
        return;
    }
    std::unique_ptr<ZTransaction> transaction = pf_entry::BuildTransaction(m_priceDocument, Texts());
    if (!transaction->Validate(m_priceDocument)) {
        Alert("%s", LabelText(kNotAdded).toStdString().c_str());
        return;
    }
    std::vector<std::string> messages;
    std::vector<std::string>* previous = m_engine->errors;
    // The engine writes its messages to this local list during the call. The previous pointer has
    // to be put back before accept returns, or the engine would keep the address of a dead list.
    m_engine->errors = &messages;
    const bool change = m_mode == Mode::Change;
    // From here on the new transaction no longer belongs to the dialog, whatever the result.
    const int result = change ? m_engine->ReplaceTransaction(m_old, transaction.release())
                              : m_engine->AddTransaction(transaction.release());
    m_engine->errors = previous;
    if (change)
        m_old = nullptr;  // replaced, or given back as a new record
    // Messages are shown even when the engine reports success.
    if (!messages.empty())
        GetPfDocHost().ShowErrors(messages);
    if (result != 0) {
        const QString text = LabelText(change ? kChangeFailed : kAddFailed)
                                 .arg(QString::fromStdString(ZPortfolio::GetErrorText(result)));
        Alert("%s", text.toStdString().c_str());
        // A failed addition keeps the dialog open for another try. A failed change closes it,
        // because m_old is cleared and there is no record left to replace.
        if (!change)
            return;
    }
    ZDialog::accept();
}

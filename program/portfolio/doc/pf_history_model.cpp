/*
 * Builds the history rows by replaying an engine's transactions, in list order, into a scratch
 * engine that has ample cash. Before a close, sale or expiry enters the scratch engine, its result
 * is worked out from the positions held there. A sale or close that its position cannot cover yet
 * waits until the day's other transactions are in, and the rows are sorted afterwards. With
 * results off nothing is replayed and rows hold only the plain columns. A dated history keeps the
 * date of each error, so one replay can be cut to many periods.
 */
#include "pf_history_model.h"

#include "message_box.h"
#include "message_text.h"
#include "portfolio.h"
#include "profile.h"
#include "progress_level.h"
#include "quorin_doc_host.h"
#include "text_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr int kReplayCash = 1000000000;  // cents: cash never limits the replay
// Both counts must agree with HistoryHeaders, which gives six headers and adds four when results
// are shown. FillCash and FillResult write by index up to cell 9.
constexpr int kResultColumns = 10;
constexpr int kPlainColumns = 6;

// The whole number of shares plus the fraction; the cast keeps the division from dropping the part
// below one.
double Quantity(const ZTransaction& t)
{
    return t.amount + double(t.fraction) / ZTransaction::kFractionUnit;
}

// Whole amounts decide first: 54 held against 71 sold is too little whatever the fractions.
// Fractions count only for a stock sale with equal whole amounts.
bool HoldsLessThanClosed(const ZTransaction& position, const ZTransaction& close)
{
    if (position.amount != close.amount)
        return position.amount < close.amount;
    return close.action == kSellStock && position.fraction < close.fraction;
}

// What a closing, selling or expiring transaction realises.
struct Result {
    double opening = 0;       // U
    double proceeds = 0;      // S
    double openingCosts = 0;  // Ko
    double closingCosts = 0;  // Kc
};

// std::string::compare promises only the sign of its result, so this brings it to -1, 0 or 1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// HistoryActionRank of the stored word of an action code, looked up once per code.
int ActionRank(int code)
{
    // The table is filled on the first call and then shared by all builders. A code outside it is
    // looked up by its name each time instead of being used as an index.
    static const std::array<int, kNoAction + 1> ranks = [] {
        std::array<int, kNoAction + 1> byCode{};
        for (int c = 0; c <= kNoAction; ++c)
            byCode[std::size_t(c)] = HistoryActionRank(ZTransaction::GetActionName(c));
        return byCode;
    }();
    return code >= 0 && code <= kNoAction ? ranks[std::size_t(code)]
                                          : HistoryActionRank(ZTransaction::GetActionName(code));
}

// CompareHistoryRows(a, b) < 0 for rows the builder made, whose action
// column holds their transaction's stored word: the rank comes from the code.
bool BuiltRowBefore(const ZPfRow& a, const ZPfRow& b)
{
    // The date text is year, month, day, so comparing it as text gives the order in time.
    if (const int c = a.cells[0].text.compare(b.cells[0].text))
        return c < 0;
    if (const int c = ActionRank(a.transaction.action) - ActionRank(b.transaction.action))
        return c < 0;
    return a.cells[1].text.compare(b.cells[1].text) < 0;
}

// Read by the builder's constructor and again by HistoryHeaders within Build: the setting has to
// stay the same in between, or headers and cells would differ in number.
bool ShowsResults()
{
    return GetProfileInt("Depot", "Gainshow", 1) != 0;
}

// Serves one Build: the model is moved out at its end. The engine and the lookup are held by
// reference and must outlive the builder.
class HistoryBuilder {
public:
    HistoryBuilder(const ZPortfolio& engine, ZDate periodStart, const ZLanguageLookup& text)
        : m_engine(engine), m_periodStart(periodStart), m_text(text),
          m_results(ShowsResults()),
          m_dividendCorrection(GetProfileInt("Depot", "DivCorr", 0) != 0)
    {
    }

    ZPfHistoryModel Build();
    // After Build: per line of the model's errors, the date of the transaction that reported it.
    std::vector<ZDate> TakeErrorDates() { return std::move(m_errorDates); }

private:
    // kDefer means that AddRow left the scratch engine and the rows untouched, so the same
    // transaction can be offered again. A forced call never returns it.
    enum { kDone = 0, kDefer = 1 };
    int AddRow(const ZTransaction& t, bool force);
    // The pointer leads into the scratch engine's positions, so it is used before the next
    // transaction is added.
    const ZTransaction* ClosedPosition(const ZTransaction& t) const;
    bool ResultOfClose(const ZTransaction& t, bool force, Result* result, bool* isResultRow) const;
    Result ResultOfExpiry(const ZTransaction& t) const;
    void FillCash(const ZTransaction& t, ZPfRow& row) const;
    void FillResult(const ZTransaction& t, const Result& r, ZPfRow& row) const;
    bool Stopped(const ZTransaction& t);

    const ZPortfolio& m_engine;
    ZDate m_periodStart;
    const ZLanguageLookup& m_text;
    bool m_results;
    bool m_dividendCorrection;
    // Holds the positions as they stand just before the transaction at hand; it exists only while
    // Build runs.
    std::unique_ptr<ZPortfolio> m_scratch;
    // The range of the progress display, as day numbers: the engine's first date up to today. Both
    // stay 0 when results are off, since no progress is reported then.
    unsigned m_firstDay = 0;
    unsigned m_lastDay = 0;
    ZPfHistoryModel m_model;
    std::vector<ZDate> m_errorDates;
};

ZPfHistoryModel HistoryBuilder::Build()
{
    m_model.headers = HistoryHeaders(m_text);
    // Empty when results are off, so the plain list shows no progress.
    std::optional<ZProgressLevel<QuorinDocHost>> progress;
    if (m_results) {
        progress.emplace(GetQuorinDocHost(), MessageText(res_ids::IDS_PFW_COMPUTING_RESULTS));
        m_lastDay = ZCalendar::Today().GetDayNumber();
        m_firstDay = m_engine.firstDate.IsNull() ? m_lastDay : m_engine.firstDate.GetDayNumber();
    }
    m_scratch = std::make_unique<ZPortfolio>(m_engine.document);
    // The scratch engine writes its messages straight into the model, so the pointer is cleared
    // below before the model is moved out.
    m_scratch->errors = &m_model.errors;
    // The scratch engine lives for this build only, while the price document stays as it is.
    m_scratch->HoldStockLookups(true);
    // This deposit goes directly to the scratch engine and not through AddRow, so it never shows
    // as a row.
    m_scratch->AddTransaction(new ZTransaction(ZDate().Set(1996, 3, 1, false), kDeposit, kReplayCash));

    // A sale waits for a later-dated transaction when its position is not
    // there yet: a purchase of the same day may come after it in the list.
    std::vector<ZTransaction> pending;
    m_model.rows.reserve(std::size_t(ZPortfolio::TransactionList::CountOf(m_engine.transactions.get())));
    ZListIter<ZTransaction> it(m_engine.transactions.get());
    for (const ZTransaction* t = it.First(); t && !m_model.stopped; t = it.Next()) {
        // Once a later date comes up, no purchase of the waiting day can follow, so what waits is
        // now forced in, earliest first. A sale of 5 on 3 January, listed before that day's
        // purchase of 10, enters here when a transaction of 7 January is reached.
        while (!m_model.stopped && !pending.empty() && pending.front().date < t->date) {
            // Copied before the erase, which would leave a reference pointing at another element
            // or at none.
            const ZTransaction first = pending.front();
            pending.erase(pending.begin());
            AddRow(first, true);
        }
        if (!m_model.stopped && AddRow(*t, false) == kDefer) {
            // Inserting by IsLess keeps the waiting list in order, so its front always has the
            // earliest date.
            const auto at = std::lower_bound(pending.begin(), pending.end(), *t,
                                             [](const ZTransaction& a, const ZTransaction& b) { return a.IsLess(&b); });
            pending.insert(at, *t);
        }
    }
    // Sales of the last day have no later transaction to release them, so they are forced in here.
    for (const ZTransaction& t : pending) {
        if (m_model.stopped)
            break;
        AddRow(t, true);
    }
    m_scratch->errors = nullptr;
    m_scratch.reset();
    progress.reset();
    // The replay adds the rows nearly in order: mostly there is nothing to sort.
    if (!std::is_sorted(m_model.rows.begin(), m_model.rows.end(), BuiltRowBefore))
        std::stable_sort(m_model.rows.begin(), m_model.rows.end(), BuiltRowBefore);
    // A member is not moved implicitly on return; without the move all rows would be copied.
    return std::move(m_model);
}

bool HistoryBuilder::Stopped(const ZTransaction& t)
{
    const unsigned day = t.date.GetDayNumber();
    // The subtraction is unsigned: a day before the first would wrap to a huge number, so it
    // counts as 0. With day numbers 100 for the first, 130 for this one and 200 for today, the
    // progress is 30 of 100.
    const std::size_t position = day > m_firstDay ? day - m_firstDay : 0;
    const std::size_t length = m_lastDay > m_firstDay ? m_lastDay - m_firstDay : 0;
    if (!GetQuorinDocHost().StepProgress(position, length))
        return false;
    // Shown once per build, since Build checks the stopped flag before each further call of
    // AddRow.
    Alert("%s", MessageText(res_ids::IDS_PFW_HISTORY_STOPPED).c_str());
    m_model.stopped = true;
    return true;
}

const ZTransaction* HistoryBuilder::ClosedPosition(const ZTransaction& t) const
{
    // The last choice stands for kCloseSell, the only other action that AddRow sends here.
    const int opening = t.action == kSellStock ? kBuyStock : t.action == kCloseBuy ? kOpenSell : kOpenBuy;
    ZListIter<ZTransaction> it(m_scratch->positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next()) {
        if (p->stock != t.stock || p->action != opening)
            continue;
        // A stock position is found by its stock alone, while an option must also be of the same
        // series.
        if (opening == kBuyStock || p->SameSeries(t))
            return p;
    }
    return nullptr;
}

// Returns false when the transaction must wait. A forced transaction without a position returns
// true but leaves isResultRow unset, so its row appears with empty result cells.
bool HistoryBuilder::ResultOfClose(const ZTransaction& t, bool force, Result* r, bool* isResultRow) const
{
    const ZTransaction* o = ClosedPosition(t);
    if (!o)
        return force;  // deferred unless forced; a forced one shows no result
    if (!force && HoldsLessThanClosed(*o, t))
        return false;  // a purchase of the same day may make up the rest
    // Prices are in cents, hence the division by 100. A purchase at 800 of which 4 are sold gives
    // an opening of 32.00.
    if (o->action == kBuyStock)
        r->opening = o->price * Quantity(t) / 100;
    else
        r->opening = (o->action == kOpenBuy ? 100.0 : -100.0) * t.amount * o->price / 100;
    if (t.action == kSellStock)
        r->proceeds = t.price * Quantity(t) / 100;
    else
        r->proceeds = (t.action == kCloseSell ? 100.0 : -100.0) * t.amount * t.price / 100;
    // Costs count only when the position closes completely. Selling 4 of 10 shows a net equal to
    // the gross; the sale of the last 6 then bears its own costs and those the position carries.
    const bool complete = t.amount == o->amount && (t.action != kSellStock || t.fraction == o->fraction);
    if (complete) {
        r->closingCosts = t.costs / 100.0;
        r->openingCosts = o->costs / 100.0;
    }
    *isResultRow = true;
    return true;
}

// Proceeds stay 0, so the result is the opening amount with its sign turned: two bought calls at
// 30 cents have an opening of 60.00 and lose it, while a written option keeps what it brought in.
// Every open option position with this stock, expiry and strike adds to the sums.
Result HistoryBuilder::ResultOfExpiry(const ZTransaction& t) const
{
    Result r;
    ZListIter<ZTransaction> it(m_scratch->positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next()) {
        if (p->stock != t.stock || p->action == kBuyStock || !(p->expiry == t.expiry) || p->strike != t.strike)
            continue;
        r.opening += (p->action == kOpenBuy ? 100.0 : -100.0) * p->amount * p->price / 100;
        r.openingCosts += p->costs / 100.0;
    }
    r.closingCosts = t.costs / 100.0;
    return r;
}

int HistoryBuilder::AddRow(const ZTransaction& t, bool force)
{
    // Transactions before the period build the positions held at its first
    // day without a row: a sale in the period then finds its purchase.
    const bool shown = !(t.date < m_periodStart);
    // Without results there are no positions to build, so earlier transactions can be skipped
    // entirely.
    if (!shown && !m_results)
        return kDone;
    Result result;
    bool isResultRow = false;
    if (m_results) {
        if (Stopped(t))
            return kDone;
        // The result must be taken before the transaction is added below, because the replay then
        // reduces or removes the position it is computed from.
        if (t.action == kSellStock || t.action == kCloseBuy || t.action == kCloseSell) {
            if (!ResultOfClose(t, force, &result, &isResultRow))
                return kDefer;
        } else if (t.action == kExpiration) {
            result = ResultOfExpiry(t);
            isResultRow = true;
        }
        if (const int error = m_scratch->AddTransaction(new ZTransaction(t)))
            m_scratch->ReportError(
                "%s", MessageText(res_ids::IDS_EN_PF_ADD_FAILED, {t.GetShownText(), ZPortfolio::GetErrorText(error)})
                          .c_str());
        // Every error line added since the previous transaction gets this one's date; without new
        // lines the call changes nothing. This keeps dates and lines in step.
        m_errorDates.resize(m_model.errors.size(), t.date);
    }
    if (!shown)
        return kDone;
    ZPfRow& row = m_model.rows.emplace_back();
    row.transaction = t;
    row.cells.reserve(m_results ? kResultColumns : kPlainColumns);
    for (std::string& text : t.GetGridRow())
        row.cells.push_back({std::move(text), ZResultColour::Black});
    // Pads the row with empty black cells up to the number of headers, so the result cells exist
    // before they are filled by index.
    row.cells.resize(m_results ? kResultColumns : kPlainColumns);
    if (m_results) {
        FillCash(t, row);
        if (isResultRow)
            FillResult(t, result, row);
    }
    return kDone;
}

// The amounts as "%1.2f" gives them, through FormatFixed: printf would cost
// more than the replay on a history of thousands of rows.
void HistoryBuilder::FillCash(const ZTransaction& t, ZPfRow& row) const
{
    auto& cells = row.cells;
    // Cell 6 takes the gross and cell 8 the net amount; the percentages in 7 and 9 stay empty, as
    // cash has no base. A dividend of 1200 cents without costs gives 12.00 twice. An amount of
    // zero is green here, unlike ColourOf, which gives black.
    if (t.action == kDividend || t.action == kInterest) {
        cells[6] = {FormatFixed(t.price / 100.0, 2), t.price < 0 ? ZResultColour::Red : ZResultColour::Green};
        const int net = t.price - t.costs;
        cells[8] = {FormatFixed(net / 100.0, 2), net < 0 ? ZResultColour::Red : ZResultColour::Green};
    } else if (t.action == kCosts) {
        const std::string amount = FormatFixed(-t.price / 100.0, 2);
        cells[6] = {amount, ZResultColour::Red};
        cells[8] = {amount, ZResultColour::Red};
    }
}

void HistoryBuilder::FillResult(const ZTransaction& t, const Result& r, ZPfRow& row) const
{
    // Only a stock sale can get the correction, and only with DivCorr on: the dividend per share
    // times the quantity sold then counts as extra proceeds.
    const double dividend = m_dividendCorrection && t.action == kSellStock
                                ? m_scratch->GetDividendPerShare(t.date, t.stock.c_str()) * Quantity(t)
                                : 0;
    auto& cells = row.cells;
    const double gross = r.proceeds + dividend - r.opening;
    // The colour follows the unrounded amount, so a gain of 0.001 reads 0.00 in green.
    const ZResultColour grossColour = ColourOf(r.proceeds + dividend - r.opening);
    cells[6] = {FormatFixed(gross, 2), grossColour};
    cells[7] = {PercentText(gross, r.opening), grossColour};
    // The net percentage is taken over the opening amount with its costs. With 48.00 paid, 7.00
    // carried costs, 66.00 received and 3.00 closing costs, the net is 8.00 over 55.00, or 14.55%.
    const double entry = r.opening + r.openingCosts;
    const double net = r.proceeds + dividend - entry - r.closingCosts;
    cells[8] = {FormatFixed(net, 2), ColourOf(net)};
    cells[9] = {PercentText(net, entry), ColourOf(net)};
}

}  // namespace

ZPfHistoryModel BuildHistoryModel(const ZPortfolio& engine, ZDate periodStart, const ZLanguageLookup& text)
{
    return HistoryBuilder(engine, periodStart, text).Build();
}

ZPfDatedHistory BuildDatedHistory(const ZPortfolio& engine, const ZLanguageLookup& text)
{
    // The null start hides no transaction, so every one gets a row that CutHistory can later keep
    // or drop.
    HistoryBuilder builder(engine, ZDate(), text);
    // Braces evaluate from left to right, so Build has filled the error dates before they are
    // taken. With parentheses that order would not be guaranteed.
    ZPfDatedHistory history{builder.Build(), builder.TakeErrorDates()};
    // Guarantees one date per error line, which CutHistory relies on when it indexes both lists
    // together.
    history.errorDates.resize(history.model.errors.size());
    return history;
}

ZPfHistoryModel CutHistory(const ZPfDatedHistory& history, ZDate periodStart, ZDate asOf)
{
    // The replay of a transaction reads only the ones before it, so the
    // engine as of a date has the rows and errors of its own transactions.
    ZPfHistoryModel cut;
    cut.headers = history.model.headers;
    cut.stopped = history.model.stopped;
    const std::vector<ZPfRow>& rows = history.model.rows;
    // The binary search works because the rows are sorted by date first. The first row kept is
    // dated on the period start or later.
    const auto first = std::partition_point(rows.begin(), rows.end(),
                                            [periodStart](const ZPfRow& row) { return row.transaction.date < periodStart; });
    // Rows dated on asOf itself are kept. The search begins at first, so an asOf before the period
    // start gives an empty range and not a reversed one.
    const auto last = asOf.IsNull() ? rows.end()
                                    : std::partition_point(first, rows.end(), [asOf](const ZPfRow& row) {
                                          return !(asOf < row.transaction.date);
                                      });
    cut.rows.assign(first, last);
    // Errors are cut only at asOf and not at the period start, because a replay for a later period
    // also passes through the earlier transactions and reports theirs.
    for (std::size_t line = 0; line < history.model.errors.size(); ++line)
        if (asOf.IsNull() || !(asOf < history.errorDates[line]))
            cut.errors.push_back(history.model.errors[line]);
    return cut;
}

std::vector<std::string> HistoryHeaders(const ZLanguageLookup& text)
{
    using namespace res_ids;
    std::vector<std::string> headers = {text("Datum"), MessageText(IDS_PFW_STOCK), MessageText(IDS_PFW_ACTION),
                                        MessageText(IDS_PFW_QUANTITY), text("Koers"), MessageText(IDS_PFW_COSTS)};
    // The four extra headers follow the order in which the cells are filled: gross, its
    // percentage, net, its percentage.
    if (ShowsResults())
        for (const std::string& header : {text("Resultaat"), std::string("%"), MessageText(IDS_PFW_NET),
                                          std::string("%")})
            headers.push_back(header);
    return headers;
}

// Expects the stored English word, not a translated one. Sales rank before purchases of the same
// day, although the replay may need the purchase first. An unknown word gets 10 and so sorts last
// in its day.
int HistoryActionRank(const std::string& actionName)
{
    static const std::pair<const char*, int> kRanks[] = {
        {"Deposit", 0},   {"Withdrawal", 0}, {"Dividend", 1},   {"Interest", 1},  {"Costs", 1},    {"SellStock", 2},
        {"BuyStock", 3},  {"Expiration", 4}, {"CloseSell", 5},  {"CloseBuy", 6},  {"OpenSell", 7}, {"OpenBuy", 8},
    };
    for (const auto& [name, rank] : kRanks)
        if (actionName == name)
            return rank;
    return 10;
}

// Gives the same order as BuiltRowBefore but reads the action from its cell, so it also works for
// rows whose transaction is not filled in; the two must change together. A row with fewer than
// three cells makes at() throw.
int CompareHistoryRows(const ZPfRow& a, const ZPfRow& b)
{
    const auto text = [](const ZPfRow& row, std::size_t col) -> const std::string& { return row.cells.at(col).text; };
    if (const int c = text(a, 0).compare(text(b, 0)))
        return Sign(c);
    if (const int c = HistoryActionRank(text(a, kHistoryActionColumn)) - HistoryActionRank(text(b, kHistoryActionColumn)))
        return Sign(c);
    return Sign(text(a, 1).compare(text(b, 1)));
}

ZDate HistoryAsOfDate(ZDate workingDate, ZDate today)
{
    if (!(workingDate < today))
        return workingDate;
    ZDate date = workingDate;
    // Moves on at least one day and stops at the first trading day or at today. From Friday 7 June
    // 2002 with today on the 12th it passes Saturday and Sunday and stops on Monday the 10th.
    do {
        if (date.NextDay() != 0)
            break;
    } while (date < today && !date.IsTradingDay());
    // A trading day is one step too far, so it goes back to the day before, here Sunday the 9th.
    // If the loop ended on a non-trading today, that day is kept.
    if (date.IsTradingDay())
        date.PrevDay();
    return date;
}

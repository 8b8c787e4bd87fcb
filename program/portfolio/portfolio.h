#pragma once
// ZPortfolio: the portfolio engine. Bound to one price document, it applies
// transactions one at a time, keeps every applied transaction in date order
// and the open positions, and records per day the cash, the invested capital,
// the value and cost of the positions, the realised result and the margin
// requirement. Portfolio documents, back-tests, trading modules and the
// analyses all replay into it.
#include "date.h"
#include "day_series.h"
#include "document_ref.h"
#include "margin.h"
#include "measures.h"
#include "pool.h"
#include "share_run.h"
#include "transaction.h"
#include "valued_positions.h"
#include "written_days.h"
#include "zlist.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Archive;
class CQuorinDoc;
struct IChartservChart;
class ZOptionSeries;
class ZStock;

enum ZPortfolioError : int {
    kNoCash = -1,            // not enough cash
    kNotHeld = -2,           // sale or close without a position
    kNotEnoughHeld = -3,     // sale or close of more than the position
    kInvalidQuantity = -4,   // a trade without a usable quantity
    kMarginExceeded = -5,    // the cash left would not cover the margin
};

enum ZEvaluationCriterion : int { kPerformance = 0, kReturnRisk = 1, kEvenness = 2 };

// The curves of a portfolio chart.
enum ZPortfolioGraphKind : int {
    kGraphValue = 0,
    kGraphProfit = 1,
    kGraphRatio = 2,
    kGraphPerformance = 3,
    kGraphEquity = 4,
    kGraphReturnRisk = 5,
    kGraphEvenness = 6,
    kGraphMargin = 7,
};

class ZPortfolio final : public ZPooled<ZPoolPortfolio> {
public:
    using TransactionList = ZList<ZTransaction>;

    // Trades beyond these sizes are refused: no position could be valued
    // without overflowing even 64-bit cents.
    static constexpr std::int32_t kMaxShares = 1000000000;
    static constexpr std::int32_t kMaxContracts = 10000000;

    explicit ZPortfolio(CQuorinDoc* document);
    // Same document and error list, the other's transactions rebuilt up to today.
    ZPortfolio(const ZPortfolio& other);
    ZPortfolio& operator=(const ZPortfolio&) = delete;
    ~ZPortfolio();

    // ---- applying transactions
    // Applies t and takes it over in every case; 0 or a ZPortfolioError.
    int AddTransaction(ZTransaction* t);
    // Removes the first transaction equal to each record of remove, with
    // replaceByCash its cash effect in its place, and rebuilds.
    int RemoveTransactions(const TransactionList* remove, bool replaceByCash);
    // Swaps the first transaction equal to old for replacement (taken over);
    // the previous state comes back when the rebuild reports an error.
    int ReplaceTransaction(const ZTransaction* old, ZTransaction* replacement);
    // Adjusts every transaction of the stock before the split date and books
    // the rounding differences as cash.
    int ApplySplit(const ZStock* stock, ZDate splitDate, double factor);
    static std::string GetErrorText(int code);
    // To the error list (first lines collected once) or an "Alert" box.
    void ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // ---- daily valuation
    void CalculateUntil(ZDate until);
    void CloseDay(ZDate date);
    // From source (null: the own list, up to today) up to until; 0 or the first error that remained.
    int Rebuild(const TransactionList* source, ZDate until);
    void ResetSeries();
    // Empties the engine as a new one on the same document, for a replay
    // over firstDay..lastDay; the day series keep their memory.
    void Restart(unsigned firstDay, unsigned lastDay);
    // For a back-test's engine, whose price document does not change while
    // its results are read: the days between trades on which at most one
    // stock's whole shares are held are kept as runs, walked by Evaluate and
    // written into the day series only when a day of them is read through
    // the Get functions or WriteDeferredRuns. So is the realised result of
    // each transaction day, which the measures never read.
    void DeferShareRuns() { m_deferShareRuns = true; }
    // For an engine whose price document stays as it is for a while (a sector
    // run's engine while it runs, a replay): the stocks looked up for the open
    // positions stand until the positions change. Letting go forgets them, as
    // the document may change from then on. ZHeldStockLookups holds for a scope.
    void HoldStockLookups(bool hold)
    {
        m_holdLookups = hold;
        if (!hold)
            ForgetValued();
    }
    bool HoldsStockLookups() const { return m_holdLookups; }
    void WriteDeferredRuns() const;

    int GetCash(ZDate date) const { return ValueOf(*cash, date); }
    int GetInvested(ZDate date) const { return ValueOf(*invested, date); }
    int GetPositionValue(ZDate date) const { return ValueOf(*positionValue, date); }
    int GetPositionCost(ZDate date) const { return ValueOf(*positionCost, date); }
    int GetRealised(ZDate date) const { return ValueOf(*realised, date); }
    int GetMargin(ZDate date) const { return ValueOf(*margin, date); }
    int GetMaxCommitted(ZDate date) const;
    double GetDividendPerShare(ZDate date, const char* stockName) const;

    // ---- measures
    int Evaluate(ZDate until, int criterion, short stopOnLoss);

    // ---- chart
    // Clears chart and draws one point per trading day up to the working date
    // for the kind's curve from the day from on, and a white "dateline" at
    // the last transaction.
    void DrawGraph(IChartservChart* chart, int kind, ZDate from);

    // ---- margin
    int CalculateMargin(ZDate date);
    int GetMarginChange(const ZTransaction* t);
    void ComputeStockMargin(ZStockMargin* record) const;

    // ---- the portfolio file
    // Storing: 0. Loading: 1 when a stock name was replaced, else 0. A file
    // of a newer version throws ArchiveException(BadFormat) and leaves the engine empty.
    int Serialize(Archive& archive, bool silent);
    // A load was stopped: the engine lacks the file's last transactions.
    bool IsPartial() const { return m_notLoaded > 0; }
    int NotLoadedCount() const { return m_notLoaded; }

    // Null once the price document closes. The day series below hold every
    // closed day, except in an engine that defers share runs: read its days
    // through the Get functions there.
    DocumentRef<CQuorinDoc> document;
    std::unique_ptr<TransactionList> transactions;
    std::unique_ptr<TransactionList> positions;
    ZDate firstDate;
    ZDate lastDate;
    ZDate computedUntil;
    std::unique_ptr<ZDaySeries> cash;
    std::unique_ptr<ZDaySeries> invested;
    std::unique_ptr<ZDaySeries> positionValue;
    std::unique_ptr<ZDaySeries> positionCost;
    std::unique_ptr<ZDaySeries> realised;
    std::unique_ptr<ZDaySeries> margin;
    std::int32_t stamp = 0;
    std::vector<std::string>* errors = nullptr;  // not owned; null: message boxes
    // Counts every change of the applied transactions, so that a copy made
    // for a past date can tell that it is stale.
    std::uint64_t revision = 0;

private:
    // The series' value of the date, 0 for none; the last deferred run answers for a trading day it holds.
    int ValueOf(const ZDaySeries& series, ZDate date) const;
    // Writes the realised results kept back, before the series is read.
    void WriteDeferredRealised() const;
    // Writes the deferred runs when one of them covers a day of firstDay..lastDay,
    // before those days are read or written otherwise.
    void WriteDeferredRunsCovering(unsigned firstDay, unsigned lastDay) const
    {
        if (m_deferredRuns.AnyCovers(firstDay, lastDay))
            WriteDeferredRuns();
    }
    // Before a transaction writes the day: the runs give it up (or are written when it lies inside one).
    void TakeDayFromRuns(unsigned day)
    {
        if (!m_deferredRuns.GiveUpDay(day))
            WriteDeferredRuns();
    }
    static std::unique_ptr<TransactionList> NewList();
    void ClearContents();

    int InsertInPast(std::unique_ptr<ZTransaction> t);
    // Applies t in date order; the applied t joins the transaction list.
    int ApplyInOrder(std::unique_ptr<ZTransaction> t);
    int CheckQuantity(const ZTransaction& t) const;

    // Looks the stocks of the open positions up for the days closed next.
    void ValuePositions();
    void ForgetValued() { m_valued.Forget(); }
    // Empties the dates, the closed day, the runs and the lookups of a valuation.
    void ForgetValuation();
    // CloseDay with the day number of date.
    void CloseDay(unsigned day, ZDate date);
    // Closes one day with the positions looked up last.
    void CloseValuedDay(unsigned day, ZDate date);
    // Closes the trading days of a run in one pass when only shares are held;
    // false (nothing done) otherwise.
    bool CloseShareDays(unsigned firstDay, unsigned lastDay);

    // The stock of a position (a missing one is reported) and its option price.
    ZStock* FindStockReported(const std::string& name);
    int OptionPriceOf(ZStock* stock, const ZTransaction& position, ZDate date);
    // One stock's shares and option legs on the date.
    void BuildStockMargin(ZStock* stock, ZDate date, ZStockMargin* record);

    // The day CloseDay closed last and the revision it saw: a trade on that
    // day, with nothing changed since, need not close it again first.
    void ForgetClosedDay() { m_closedDate = ZDate(); }
    void NoteClosed(ZDate date);
    bool IsClosedUnchanged(ZDate date) const;

    // Empties the written days when the series already span firstDay..lastDay; false otherwise.
    bool ClearWrittenDays(unsigned firstDay, unsigned lastDay);

    int m_notLoaded = 0;
    // The last transaction's day as the days after it read it: its cash (a
    // negative one counts as 0), invested capital and realised result.
    struct LastDayTotals {
        std::int32_t cash = 0;
        std::int32_t invested = 0;
        std::int32_t realised = 0;
    };
    LastDayTotals m_last;
    // Written from const reads too, as the deferred runs are.
    mutable ZWrittenDays m_written;
    ZDate m_closedDate;
    std::uint64_t m_closedRevision = 0;
    ZValuedPositions m_valued;
    std::vector<ZStock*> m_previousStocks;  // ValuePositions' scratch, kept to allocate nothing
    ZStock* m_lastFound = nullptr;  // a back-test's last stock found by name
    bool m_deferShareRuns = false;
    bool m_holdLookups = false;
    mutable ZDeferredRuns m_deferredRuns;
    // A deferring engine's realised results in the order they were applied (the
    // last of a day stands): a back-test's trades would otherwise touch a line
    // of the series for each, and clear it again at the next run.
    struct RealisedOnDay {
        unsigned day;
        std::int32_t value;
    };
    mutable std::vector<RealisedOnDay> m_deferredRealised;
    // The drawdowns of the return-risk measure, kept so an evaluation allocates nothing.
    ZDrawdowns m_drawdowns;
    // Scratch of the daily margin computation, kept so a closed day allocates nothing.
    std::vector<const std::string*> m_marginNames;
    ZStockMargin m_marginRecord;
};

// Cents held in a 32-bit field: a 64-bit result beyond its range saturates.
inline std::int32_t ClampCents(std::int64_t cents)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(cents, INT32_MIN, INT32_MAX));
}
// The option series of a stock, or null.
const ZOptionSeries* FindOptionSeries(const ZStock* stock, bool isCall, ZDate expiry, int strike);

// Holds an engine's stock lookups for as long as it lives, while nothing
// changes the price document; an outer hold stays in force after it.
class ZHeldStockLookups {
public:
    explicit ZHeldStockLookups(ZPortfolio& portfolio) : m_portfolio(portfolio), m_outer(portfolio.HoldsStockLookups())
    {
        m_portfolio.HoldStockLookups(true);
    }
    ~ZHeldStockLookups() { m_portfolio.HoldStockLookups(m_outer); }
    ZHeldStockLookups(const ZHeldStockLookups&) = delete;
    ZHeldStockLookups& operator=(const ZHeldStockLookups&) = delete;

private:
    ZPortfolio& m_portfolio;
    const bool m_outer;
};

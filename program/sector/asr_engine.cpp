// The sector-rotation engine: a system simulated day by day into a portfolio.
#include "asr_system.h"

#include "message_box.h"
#include "portfolio.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "registry.h"
#include "sector_doc.h"
#include "sector_text.h"
#include "trade_size.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>

namespace {

// The state values 6 and 7 equal the signals 6 and 7 that Score reads for stock-only entries, but
// they come from the weighted total of the sector, not from one signal.
constexpr int kStateBuy = 6;
constexpr int kStateSell = 7;
// The two values of a sector's side: BasisOf picks one from the weights, and OpenSectorOption uses
// it to choose between opening a bought and a written option.
constexpr int kSideBuy = 2;
constexpr int kSideWrite = 3;
// Run brings the option candidates up to date over at most this many days before the first
// simulated day, so that strikes are known when trading starts.
constexpr int kPreparationDays = 300;

ZDate dateOf(unsigned day)
{
    // A day without a calendar date gives a default ZDate instead of a null dereference.
    const ZDate* date = ZCalendar::GetDate(static_cast<int>(day));
    return date ? *date : ZDate();
}

// Open option positions carry the action that opened them; anything else in the position list,
// such as shares under kBuyStock, is passed over by the option walks.
bool isOptionPosition(const ZTransaction& p)
{
    return p.action == kOpenBuy || p.action == kOpenSell;
}

// The option's price in cents on the date, from the stock's own series when it lists one.
int optionPrice(CQuorinDoc& priceDoc, ZStock* stock, bool isCall, ZDate expiry, int strike, ZDate date)
{
    short age = 0;
    if (const ZOptionSeries* listed = FindOptionSeries(stock, isCall, expiry, strike))
        return priceDoc.OptionPrice(stock, listed, date, isCall, &age);
    // A series the stock does not list is priced through a temporary one with the same expiry and
    // strike, so callers get a price for both cases in the same way.
    const ZOptionSeries bare(expiry, strike);
    return priceDoc.OptionPrice(stock, &bare, date, isCall, &age);
}

// The transactions that act makes of the open positions, added after the
// walk in position order: each position is handled once, and the walk does
// not start again after every trade. A refused transaction is dropped.
template <class Act>
void tradePositions(ZPortfolio& portfolio, Act act)
{
    // The new transactions wait here because adding one can change the position list, and the
    // iterator and the reference given to act still point into it.
    std::vector<ZTransaction*> trades;
    ZListIter<ZTransaction> it(portfolio.positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next())
        if (ZTransaction* t = act(*p))
            trades.push_back(t);
    for (ZTransaction* t : trades)
        portfolio.AddTransaction(t);
}

// A walk over the result's positions that found nothing to act on finds
// nothing again until a count of what could bring it something moves on (the
// portfolio's revision counts every change of its positions).
class EmptyWalk {
public:
    // m_changes starts as kUnknown, which no real count reaches, so the first walk is made and
    // positions present from the outset are seen.
    bool Skips(std::uint64_t changes) const { return m_changes == changes; }
    // A walk that found something stores kUnknown, so the next one is made whatever the count.
    // Only an empty walk stores the count and can be skipped.
    void Note(bool foundSomething, std::uint64_t changes) { m_changes = foundSomething ? kUnknown : changes; }

private:
    static constexpr std::uint64_t kUnknown = UINT64_MAX;
    std::uint64_t m_changes = kUnknown;
};

// A progress level of the application's progress window.
class ProgressLevel : public ZProgressLevel<QuorinDocHost> {
public:
    explicit ProgressLevel(unsigned textId) : ZProgressLevel(GetQuorinDocHost(), SectorText(textId)) {}
};

// The days from first to last on which a stock of the document pays a
// dividend: the other days book none.
std::vector<char> dividendDays(const CQuorinDoc& priceDoc, unsigned first, unsigned last)
{
    // Element 0 stands for first, so a caller reads days[day - first]. A last before first gives
    // an empty vector instead of an unsigned wrap to a huge size.
    std::vector<char> days(last >= first ? last - first + 1 : 0);
    for (const ZList<ZStock>* list : {priceDoc.stocks.get(), priceDoc.derivedStocks.get()}) {
        ZListIter<ZStock> it(list);
        for (const ZStock* stock = it.First(); stock; stock = it.Next()) {
            if (!stock->dividends)
                continue;
            for (int i = 0; i < stock->dividends->GetCount(); ++i)
                if (const unsigned day = stock->dividends->GetDate(unsigned(i)).GetDayNumber();
                    day >= first && day <= last)
                    days[day - first] = 1;
        }
    }
    return days;
}

// The entry's signal on the day, 0 without signals.
int signalOn(const ZStratInfo& entry, unsigned day)
{
    return entry.signals ? entry.signals->Get(static_cast<std::int32_t>(day)) : 0;
}

// Moves the entry's most recent signal on to the day's.
void advance(ZAsrSystem::ActiveEntry& entry, unsigned day, int signal)
{
    // Zero means no signal and leaves the earlier one in place; storing it would end the look-back
    // one day after a signal.
    if (signal != 0) {
        entry.lastDay = static_cast<int>(day);
        entry.lastSignal = signal;
    }
}

// The most recent signal before day within the look-back: the day found (-1 none) and the signal.
std::pair<int, int> lastSignalBefore(const ZStratInfo& entry, unsigned day, int lookBack)
{
    // The day itself is left out, because Score reads that day's signal on its own and gives it
    // more weight than one from the look-back.
    if (!entry.signals || entry.signals->IsEmpty())
        return {-1, 0};
    // The series holds no signal before its first day.
    const int reach = std::min(lookBack, static_cast<int>(day) - entry.signals->FirstDay());
    // With day 1000, a look-back of 20 and a first series day of 990, reach is 10 and the days 999
    // down to 990 are tried. A day at or before the first series day gives a reach of 0 or less,
    // and the loop does not run.
    for (int back = 1; back <= reach && back <= static_cast<int>(day); ++back)
        if (const int signal = entry.signals->Get(static_cast<std::int32_t>(day) - back); signal != 0)
            return {static_cast<int>(day) - back, signal};
    return {-1, 0};
}

// The days on which a sector's entries can count otherwise than on the day
// before: a day with a signal, the day after it, and the day it leaves the
// look-back. Signals are rare: on most days a sector scores as the day before.
class ScoreChanges {
public:
    ScoreChanges() = default;
    // Over the days first..last, of which the first always is one.
    ScoreChanges(const std::vector<ZAsrSystem::ActiveEntry>& entries, unsigned first, unsigned last)
    {
        // m_signals runs parallel to the entries: element i belongs to entry i. Passed must
        // therefore get the same entries in the same order.
        m_signals.reserve(entries.size());
        for (const ZAsrSystem::ActiveEntry& entry : entries) {
            const ZSignalSeries* series = entry.entry->signals.get();
            if (!series || series->IsEmpty()) {
                // With next at kNone and last at 0, Passed neither moves this element on nor
                // counts it, so the null series is not dereferenced.
                m_signals.push_back({nullptr, 0, kNone});
                continue;
            }
            // Only the days the series holds can signal.
            const std::int32_t from = std::max(static_cast<std::int32_t>(first), series->FirstDay());
            const std::int32_t to = std::min(static_cast<std::int32_t>(last), series->LastDay());
            // When the range is empty because from lies past to, NextSignalDay returns from, which
            // is beyond last and so reads as no signal.
            m_signals.push_back({series, to, NextSignalDay(*series, from, to)});
        }
    }

    // m_next starts at 0, so the first day counts as a change and gets a full score. Until Passed
    // is called the answer stays true for later days too.
    bool On(unsigned day) const { return day >= m_next; }
    // Finds the next one after day, once the entries have taken that day's signals.
    void Passed(unsigned day, const std::vector<ZAsrSystem::ActiveEntry>& entries)
    {
        std::int64_t next = kNever;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Signals& signals = m_signals[i];
            // The search resumes after day, so over a whole run each series is read through about
            // once rather than once per day.
            if (signals.next <= static_cast<std::int64_t>(day))
                signals.next = NextSignalDay(*signals.series, static_cast<std::int32_t>(day) + 1, signals.last);
            if (signals.next <= signals.last)
                next = std::min<std::int64_t>(next, signals.next);
            const ZAsrSystem::ActiveEntry& entry = entries[i];
            if (entry.lastDay < 0)
                continue;
            // A signal on day 100 with a look-back of 20 gives two changes: day 101, when it drops
            // from its full to its reduced weight, and day 121, the first day on which its age of
            // 21 exceeds the look-back.
            const std::int64_t after = std::int64_t(entry.lastDay) + 1;
            const std::int64_t outOfLookBack = after + entry.lookBack;
            // Changes on or before day have been scored already; keeping one would make On true
            // every day from here on.
            for (const std::int64_t change : {after, outOfLookBack})
                if (change > day)
                    next = std::min(next, change);
        }
        m_next = next;
    }

private:
    static constexpr std::int64_t kNever = INT64_MAX;
    static constexpr std::int32_t kNone = INT32_MAX;
    struct Signals {
        const ZSignalSeries* series;
        std::int32_t last;  // the last day the walk reads
        std::int32_t next;  // the next day with a signal, beyond last for none
    };

    // The first day of from..to with a signal, to + 1 for none. A walk that
    // stores nothing keeps the series in registers.
    static std::int32_t NextSignalDay(const ZSignalSeries& series, std::int32_t from, std::int32_t to)
    {
        while (from <= to && series.Get(from) == 0)
            ++from;
        return from;
    }

    std::vector<Signals> m_signals;  // per entry
    std::int64_t m_next = 0;
};

} // namespace

// An entry belongs to a pair when both its key and the name of its schema agree. The schema is
// found by guid, and an entry whose schema the document lacks matches no pair.
bool ZAsrSystem::Matches(ZSectorDoc& doc, const ZStratInfo& entry, std::size_t pair) const
{
    if (entry.key != keys[pair])
        return false;
    const ZStratSchema* schema = doc.FindSchema(entry.schemaGuid);
    return schema && schema->name == schemaNames[pair];
}

bool ZAsrSystem::Qualifies(const ZSector& sector) const
{
    // A correlation equal to the threshold qualifies. Run applies this test before computing
    // signals and preparing candidates, and SimulateDays before tracking, so the three phases work
    // on the same sectors.
    return sector.GetMeanCorrelation() >= threshold;
}

// Computes the signals that Score later reads, for the entries that match a pair with a weight.
// Skipping weight 0 here agrees with ActiveEntries, which leaves those pairs out too.
void ZAsrSystem::ComputeSectorSignals(ZSectorDoc& doc, ZSector& sector)
{
    CQuorinDoc* priceDoc = doc.PriceDocument();
    // The stock for the signals is built from the sector's index, so without one there is nothing
    // to compute.
    if (!sector.index)
        return;
    for (std::size_t pair = 0; pair < keys.size() && pair < weights.size(); ++pair) {
        if (weights[pair] == 0)
            continue;
        for (const auto& entry : sector.entries) {
            // Signals stay until the document drops them: a run computes only the missing ones.
            if (entry->signals || !Matches(doc, *entry, pair))
                continue;
            std::unique_ptr<ZStock> stock =
                entry->BuildSectorStock(sector.name, *sector.index, sector.StockNames(), priceDoc);
            entry->ComputeSignals(stock.get(), doc);
            // The stock is destroyed at the end of this pass of the loop, so the price document
            // must let go of it first or it could keep a dangling pointer.
            if (priceDoc)
                priceDoc->RemoveDerivedStock(stock.get());
        }
    }
}

// Works in three phases: signals, option candidates, then the days. With advice set it simulates
// one day, the working date, on the portfolio already in result; otherwise it builds a new
// portfolio over the schema's period. False means that a schema, price document or portfolio is
// lacking. A stop by the user returns true.
bool ZAsrSystem::Run(ZSectorDoc& doc, bool advice)
{
    const ZStratSchema* schema = doc.FindSchema(schemaId);
    if (!schema) {
        Alert("%s", SectorText(res_ids::IDS_ASR_SYSTEM_WITHOUT_SCHEMA, {name}).c_str());
        return false;
    }
    CQuorinDoc* priceDoc = doc.PriceDocument();
    if (!priceDoc)
        return false;
    {
        ProgressLevel progress(res_ids::IDS_ASR_PHASE_SIGNALS);
        // The settings every strategy reads are read once for all entries.
        const RegistryBatch settings;
        for (std::size_t i = 0; i < doc.sectors.size(); ++i) {
            // A stop here comes before result is replaced, so the portfolio of an earlier run
            // stays as it was.
            if (progress.Step(i, doc.sectors.size()))
                return true;
            if (Qualifies(*doc.sectors[i]))
                ComputeSectorSignals(doc, *doc.sectors[i]);
        }
    }
    const unsigned today = GetQuorinDocHost().GetWorkingDate().GetDayNumber();
    const unsigned period = static_cast<unsigned>(std::max(0, schema->period));
    // A period reaching back past day 0 starts at day 0; the plain unsigned subtraction would wrap
    // to a day far in the future.
    const unsigned start = advice ? today : (today > period ? today - period : 0);
    if (!advice) {
        result = std::make_unique<ZPortfolio>(priceDoc);
        // The day series span the period from the start instead of growing day by day.
        result->Restart(start, today);
        // The product is taken in 64 bits and then clamped to what the transaction's int can hold:
        // a deposit of 30,000,000 makes 3,000,000,000 cents and is cut to 2,147,483,647, and a
        // negative one becomes 0.
        const std::int64_t deposit = std::clamp<std::int64_t>(std::int64_t(schema->initialDeposit) * 100, 0, INT32_MAX);
        result->AddTransaction(new ZTransaction(dateOf(start), kDeposit, static_cast<int>(deposit)));
    }
    // In advice mode nothing above creates the portfolio: ComputeAdvice must have set it before
    // the call.
    if (!result)
        return false;
    // Must be set before SimulateDays, as BuySectorStock and OpenSectorOption size their trades by
    // it.
    maxTransaction = schema->maxTransaction;

    {
        ProgressLevel progress(res_ids::IDS_ASR_PHASE_PREPARE);
        // For a start on day 1000 the candidates are brought up to date over days 700 to 999.
        // SimulateDays continues from day 1000, so the two ranges join without overlap.
        const unsigned first = start > kPreparationDays ? start - kPreparationDays : 0;
        for (std::size_t i = 0; i < doc.sectors.size(); ++i) {
            if (progress.Step(i, doc.sectors.size()))
                return true;
            if (!Qualifies(*doc.sectors[i]))
                continue;
            // A start on day 0 has no earlier days, and start - 1 would wrap.
            if (first < start)
                for (const auto& member : doc.sectors[i]->members)
                    member->UpdateOptionCandidates(priceDoc->FindStock(member->name), first, start - 1);
        }
    }
    {
        // Nothing changes the price document while the days are simulated.
        const ZHeldStockLookups held(*result);
        SimulateDays(doc, start, today);
    }
    return true;
}

// Each day runs in a fixed order: dividends, expiries, scores for the tracked sectors, then their
// trades. Dividends come first, so shares sold that day still receive them and shares bought that
// day do not. Within a sector, sales and closings come before purchases and openings, so the
// capital tests see the portfolio after them.
void ZAsrSystem::SimulateDays(ZSectorDoc& doc, unsigned start, unsigned end)
{
    ProgressLevel progress(res_ids::IDS_ASR_PHASE_DAYS);
    // A qualifying sector's entries with the most recent signal before the
    // first day, moved on by each day's signals instead of looking back again.
    // The sector scores anew only on the days its entries count otherwise
    // than the day before; the days between score as its last scored day.
    // The other sectors neither score nor trade.
    struct Track {
        // Borrowed from the document, as are the entry pointers below; the document's sectors must
        // stay in place during the simulation.
        ZSector* sector = nullptr;
        std::vector<ActiveEntry> entries;
        ScoreBasis basis;
        ScoreChanges changes;
        // Starts true so that the first day with an index value is scored, even when it comes
        // later than the first simulated day.
        bool rescore = true;
        int state = 0;
        int action = 0;
        // Most sell days find no shares of the sector: only a purchase brings some.
        EmptyWalk sales;
    };
    std::vector<Track> tracks;
    // The members of the qualifying sectors whose stocks list options, looked up once.
    std::vector<std::pair<ZSectorStock*, const ZStock*>> optionMembers;
    for (const auto& sector : doc.sectors) {
        // Sectors that do not qualify are reset too, or the outcome of an earlier run would remain
        // visible in them.
        sector->state = 0;
        sector->action = 0;
        if (!Qualifies(*sector))
            continue;
        Track& track = tracks.emplace_back();
        track.sector = sector.get();
        track.entries = ActiveEntries(doc, *sector);
        track.basis = BasisOf(track.entries);
        for (ActiveEntry& entry : track.entries)
            std::tie(entry.lastDay, entry.lastSignal) = lastSignalBefore(*entry.entry, start, entry.lookBack);
        track.changes = ScoreChanges(track.entries, start, end);
        for (const auto& member : sector->members)
            if (const ZStock* stock = doc.PriceDocument()->FindStock(member->name); stock && stock->hasOptions)
                optionMembers.emplace_back(member.get(), stock);
    }
    // The upkeep of the option candidates reads no trade: it catches up only
    // when a sector opens an option and after the last day.
    unsigned upkept = start;  // the first day not yet upkept
    // endDay is exclusive, while UpdateOptionCandidates takes an inclusive last day. If upkept is
    // 1000 and a sector opens an option on day 1010, the call with 1011 covers days 1000 to 1010;
    // a second sector opening that same day returns at once.
    auto upkeepBefore = [&](unsigned endDay) {
        if (endDay <= upkept)
            return;
        for (const auto& [member, stock] : optionMembers)
            member->UpdateOptionCandidates(stock, upkept, endDay - 1);
        upkept = endDay;
    };
    const std::vector<char> paying = dividendDays(*doc.PriceDocument(), start, end);
    // Most days hold no option.
    EmptyWalk expiries;
    std::uint64_t purchases = 0;  // of shares, the one way a run comes to hold some
    unsigned reached = start;  // the first day not started
    for (unsigned day = start; day <= end; ++day) {
        if (progress.Step(day - start, end - start + 1))
            break;
        // Set after the stop test, so a day on which the user stopped does not count as reached
        // and gets no upkeep.
        reached = day + 1;
        if (paying[day - start])
            BookDividends(doc, day);
        // The order in which the two arguments are evaluated does not matter: HandleExpiries
        // returns false only when it found no options and so added nothing, and then the revision
        // is the same before and after the call.
        if (!expiries.Skips(result->revision))
            expiries.Note(HandleExpiries(doc, day), result->revision);
        for (Track& track : tracks) {
            ZSector& sector = *track.sector;
            // Read once before scoring, because Passed moves the next change on and On would then
            // answer for a later day.
            const bool changing = track.changes.On(day);
            // A negative index value means the sector has none that day: its state and action
            // become 0, and it does not trade.
            if (sector.index && sector.index->GetValue(day) >= 0) {
                if (changing || track.rescore) {
                    Score(sector, track.entries, track.basis, day);
                    track.state = sector.state;
                    track.action = sector.action;
                    track.rescore = false;
                } else {
                    // The side needs no restoring: it comes from the basis, which stays the same
                    // for the whole run, and the last Score has set it.
                    sector.state = track.state;
                    sector.action = track.action;
                }
            } else {
                sector.state = 0;
                sector.action = 0;
                if (changing) {
                    // Score is skipped on this day, so its signals are taken over here. Otherwise
                    // they would be missing from the look-back on later days.
                    for (ActiveEntry& entry : track.entries)
                        advance(entry, day, signalOn(*entry.entry, day));
                    // The change fell on a day without a score, so the remembered state and action
                    // are out of date. The next day with an index value must score, even if it
                    // brings no change itself.
                    track.rescore = true;
                }
            }
            if (changing)
                track.changes.Passed(day, track.entries);
        }
        for (Track& track : tracks) {
            const ZSector& sector = *track.sector;
            if (sector.state == 0 && sector.action == 0)
                continue;
            // The walk is repeated while the sector holds shares, for instance when a missing
            // price prevented the sale. Once it finds none, it waits for a purchase in any sector.
            if (sector.state == kStateSell && !track.sales.Skips(purchases))
                track.sales.Note(SellSectorStocks(doc, sector, day), purchases);
            // Actions 1 and 3 are bullish and close the bearish options, 2 and 4 are bearish and
            // close the bullish ones, and 5 closes both kinds. Of these, 3 and 4 also open a new
            // option below.
            switch (sector.action) {
            case 1:
            case 3:
                CloseSectorOptions(doc, sector, day, false);
                break;
            case 2:
            case 4:
                CloseSectorOptions(doc, sector, day, true);
                break;
            case 5:
                CloseSectorOptions(doc, sector, day, false);
                CloseSectorOptions(doc, sector, day, true);
                break;
            default:
                break;
            }
            if (sector.state == kStateBuy) {
                const std::uint64_t revision = result->revision;
                BuySectorStock(doc, sector, day);
                // BuySectorStock reports nothing, so a changed revision shows that it bought. The
                // count rises by 1 and makes every sector look for shares again on its next sell
                // day.
                purchases += result->revision != revision;
            }
            if (sector.action == 3 || sector.action == 4) {
                // Must come before the opening, which reads the candidates for both the choice of
                // stock and the strikes, including this day's.
                upkeepBefore(day + 1);
                OpenSectorOption(doc, sector, day, sector.action == 4, sector.side);
            }
        }
    }
    // Brings the candidates up to the last day started, also after a stop.
    upkeepBefore(reached);
}

// Gathers per entry what Score needs, so that schemas are not looked up again on each day. The
// entry pointers are borrowed from the sector, and the look-back is the period of the entry's
// schema.
std::vector<ZAsrSystem::ActiveEntry> ZAsrSystem::ActiveEntries(ZSectorDoc& doc, const ZSector& sector) const
{
    std::vector<ActiveEntry> active;
    for (std::size_t pair = 0; pair < keys.size() && pair < weights.size(); ++pair) {
        if (weights[pair] == 0)
            continue;
        for (const auto& entry : sector.entries)
            if (Matches(doc, *entry, pair)) {
                const ZStratSchema* schema = doc.FindSchema(entry->schemaGuid);
                active.push_back({entry.get(), weights[pair], schema ? schema->period : 0, entry->IsStockOnly(),
                                  entry->IsWriting()});
            }
    }
    return active;
}


// Scores one day on its own, looking back for the earlier signals. SimulateDays reaches the same
// Score with entries that it moves on from day to day.
void ZAsrSystem::ScoreSector(ZSectorDoc& doc, ZSector& sector, unsigned day) const
{
    std::vector<ActiveEntry> entries = ActiveEntries(doc, sector);
    for (ActiveEntry& active : entries)
        std::tie(active.lastDay, active.lastSignal) = lastSignalBefore(*active.entry, day, active.lookBack);
    Score(sector, entries, BasisOf(entries), day);
}

// Works out what does not depend on the day: the mean weights, which serve as thresholds in Score,
// and the side. Option entries with weights 2 and 4 give a mean of 3.
ZAsrSystem::ScoreBasis ZAsrSystem::BasisOf(const std::vector<ActiveEntry>& entries)
{
    double stockWeight = 0, stockCount = 0, optionWeight = 0, optionCount = 0;
    int writeBalance = 0;
    for (const ActiveEntry& active : entries) {
        const int w = active.weight;
        if (active.stockOnly) {
            stockWeight += w;
            stockCount += 1;
        } else {
            optionWeight += w;
            optionCount += 1;
        }
        // A writing entry of weight 4 against a buying one of weight 2 leaves -2, so the sector
        // writes. A balance of 0 buys.
        writeBalance += active.writing ? -w : w;
    }
    ScoreBasis basis;
    basis.stockEntries = static_cast<int>(stockCount);
    basis.stockMean = stockCount > 0 ? stockWeight / stockCount : 0;
    basis.optionEntries = static_cast<int>(optionCount);
    basis.optionMean = optionCount > 0 ? optionWeight / optionCount : 0;
    basis.side = writeBalance < 0 ? kSideWrite : kSideBuy;
    return basis;
}

// Adds up the weighted signals in separate totals for shares and options and compares them with
// the mean weights in basis. It also moves each entry's last signal on, so the days must be passed
// in ascending order and a day with a signal may not be left out.
void ZAsrSystem::Score(ZSector& sector, std::vector<ActiveEntry>& entries, const ScoreBasis& basis,
                       unsigned day) const
{
    int stockScore = 0;
    double c = 0, stop = 0;
    for (ActiveEntry& active : entries) {
        const int w = active.weight;
        const int signal = signalOn(*active.entry, day);
        switch (signal) {
        case 1: c += w; break;
        case 2: c -= w; break;
        case 3: c += 3.0 * w; break;
        case 4: c -= 3.0 * w; break;
        case 5: stop += w; break;
        case 6: stockScore += 3 * w; break;
        case 7: stockScore -= 3 * w; break;
        case 0: {
            // The look-back: the most recent signal within the schema's period counts less.
            const bool recent = active.lastDay >= 0 && static_cast<int>(day) - active.lastDay <= active.lookBack;
            const int earlier = recent ? active.lastSignal : 0;
            if (!active.stockOnly) {
                switch (earlier) {
                case 1: c += w / 2.0; break;
                case 2: c -= w / 2.0; break;
                case 3: c += w; break;
                case 4: c -= w; break;
                case 5: stop += w / 2.0; break;
                default: break;
                }
            } else if (earlier == 6) {
                stockScore += w;
            } else if (earlier == 7) {
                stockScore -= w;
            }
            break;
        }
        default:
            break;
        }
        // Comes after the use of lastSignal, so today's signal starts to count as an earlier one
        // tomorrow.
        advance(active, day, signal);
    }
    sector.state = 0;
    if (basis.stockEntries > 0) {
        const double m = basis.stockMean;
        // With two entries of weight 1 the mean is 1. One signal 6 today scores 3, above 2, and
        // buys; two from the look-back score 2 and change nothing; no signals score 0, below 1,
        // and sell. Selling thus needs no sell signal, just too little support.
        sector.state = stockScore > 2 * m ? kStateBuy : stockScore < m ? kStateSell : 0;
    }
    sector.action = 0;
    if (basis.optionEntries > 0) {
        // Stop signals pull the total towards 0 but not past it: 5 with a stop of 2 becomes 3, and
        // -1 with a stop of 2 becomes 0.
        if (c > 0)
            c = std::max(0.0, c - stop);
        else if (c < 0)
            c = std::min(0.0, c + stop);
        const double g = basis.optionMean;
        // With a mean of 2, a total above 4 gives action 3, one above 2 up to 4 gives action 1,
        // and the negative side mirrors this with 4 and 2. The stronger test must come first, as
        // its totals pass the weaker one too.
        if (c > 2 * g)
            sector.action = 3;
        else if (c > g)
            sector.action = 1;
        else if (c < -2 * g)
            sector.action = 4;
        else if (c < -g)
            sector.action = 2;
        else
            sector.action = std::abs(c) <= stop ? 5 : 0;
    }
    sector.side = basis.side;
}

// Picks one member by correlation or by its relative value on the day. Returns null when no member
// has a usable value or the price document does not know the chosen one. On equal values the
// member met first stays chosen.
ZStock* ZAsrSystem::SelectStock(ZSectorDoc& doc, const ZSector& sector, unsigned day, bool optionsOnly,
                                bool bearish) const
{
    // The correlation choice ignores the day and the direction; bearish reverses just the choice
    // by relative value.
    const bool byCorrelation = selection == kBestChi;
    // Lowest relative value for bullish "lowest" and bearish "highest".
    const bool lowest = (selection == kLowestRelative) != bearish;
    const ZSectorStock* chosen = nullptr;
    // The starting values lie outside the range of real ones, so the first usable member replaces
    // them; -1 lets a relative value of 0 win the search for the highest.
    double best = byCorrelation ? -100.0 : lowest ? 9999999.0 : -1.0;
    for (const auto& member : sector.members) {
        if (optionsOnly && !member->optionCandidates)
            continue;
        if (byCorrelation) {
            if (member->correlation > best) {
                best = member->correlation;
                chosen = member.get();
            }
            continue;
        }
        const std::int32_t v = member->relative ? member->relative->GetValue(day) : -1;
        if (v >= 0 && (lowest ? v < best : v > best)) {
            best = v;
            chosen = member.get();
        }
    }
    CQuorinDoc* priceDoc = doc.PriceDocument();
    return chosen && priceDoc ? priceDoc->FindStock(chosen->name) : nullptr;
}

// Sells the sector's share positions whole, including the fraction, at the day's close. Returns
// whether the sector held shares, not whether they were sold.
bool ZAsrSystem::SellSectorStocks(ZSectorDoc& doc, const ZSector& sector, unsigned day)
{
    CQuorinDoc* priceDoc = doc.PriceDocument();
    bool held = false;
    tradePositions(*result, [&](const ZTransaction& p) -> ZTransaction* {
        if (p.action != kBuyStock || !sector.FindStock(p.stock))
            return nullptr;
        // Set before the price is tested: a position without a price today stays open, and the
        // caller must try again on the next sell day.
        held = true;
        ZStock* stock = priceDoc->FindStock(p.stock);
        const std::int32_t close = stock ? stock->prices->GetValue(day) : -1;
        if (close <= 0)
            return nullptr;
        return new ZTransaction(dateOf(day), kSellStock, p.amount, p.fraction, stock, 0, ZDate(), 0, close);
    });
    return held;
}

// Buys one stock for the sector, with the size limited by maxTransaction and the portfolio's
// maximum number of shares. It does nothing without a stock, a positive price or room in the
// portfolio.
void ZAsrSystem::BuySectorStock(ZSectorDoc& doc, const ZSector& sector, unsigned day)
{
    ZStock* stock = SelectStock(doc, sector, day, false, false);
    if (!stock)
        return;
    const ZDate date = dateOf(day);
    const std::int32_t close = stock->prices->GetValueAt(date);
    if (close <= 0)
        return;
    // Brings the portfolio up to the date before its invested amount and position value are read
    // for the test below.
    result->CalculateUntil(date);
    const std::int64_t shares = TradeUnits(maxTransaction * 100, close, ZPortfolio::kMaxShares);
    if (shares == 0)
        return;
    // The purchase must leave the position value strictly below the invested amount; an exact
    // match is refused. The sum is taken in 64 bits because shares times price can exceed an int.
    if (std::int64_t(result->GetInvested(date)) > std::int64_t(result->GetPositionValue(date)) + shares * close)
        result->AddTransaction(
            new ZTransaction(date, kBuyStock, static_cast<int>(shares), stock, 0, ZDate(), 0, close));
}

// Closes the sector's option positions of one direction, with bullish naming the direction that is
// closed, not the sector's own view.
void ZAsrSystem::CloseSectorOptions(ZSectorDoc& doc, const ZSector& sector, unsigned day, bool bullish)
{
    CQuorinDoc& priceDoc = *doc.PriceDocument();
    const ZDate date = dateOf(day);
    tradePositions(*result, [&](const ZTransaction& p) -> ZTransaction* {
        if (!isOptionPosition(p) || !sector.FindStock(p.stock))
            return nullptr;
        const bool bought = p.action == kOpenBuy;
        const bool isCall = p.isCall != 0;
        // Bought calls and written puts have bought equal to isCall and are bullish; bought puts
        // and written calls differ and are bearish.
        if ((bought == isCall) != bullish)  // bullish: bought calls and written puts
            return nullptr;
        ZStock* stock = priceDoc.FindStock(p.stock);
        if (!stock)
            return nullptr;
        // Selling yields 10% less than the price and buying back costs 10% more: a price of 150
        // becomes 135 or 165. The cast drops what is left of a cent.
        const int price =
            static_cast<int>(optionPrice(priceDoc, stock, isCall, p.expiry, p.strike, date) * (bought ? 0.9 : 1.1));
        return new ZTransaction(date, bought ? kCloseSell : kCloseBuy, p.amount, stock, p.isCall, p.expiry, p.strike,
                                price);
    });
}

// Opens one option for the sector: the strike nearest the stock's close in the first coming month
// that lists strikes, provided that price and capital allow it.
void ZAsrSystem::OpenSectorOption(ZSectorDoc& doc, const ZSector& sector, unsigned day, bool bearish, int side)
{
    const double factor = side == kSideWrite ? 0.9 : 1.1;
    // Bullish means buying a call or writing a put, bearish means buying a put or writing a call.
    // CloseSectorOptions uses the same division, so it can later close what is opened here.
    const bool isCall = bearish == (side == kSideWrite);
    ZStock* stock = SelectStock(doc, sector, day, true, bearish);
    if (!stock)
        return;
    const ZSectorStock* member = sector.FindStock(stock->name);
    const std::int32_t close = stock->prices->GetValue(day);
    if (!member || !member->optionCandidates || close < 0)
        return;
    CQuorinDoc& priceDoc = *doc.PriceDocument();
    const ZDate date = dateOf(day);
    const ZOptionCandidates& candidates = *member->optionCandidates;

    bool taken = false;
    ZDate expiry;
    int strike = 0;
    double price = 0;
    // From the 15th on the next month is skipped: 20 March tries May, June and July, while 10
    // March starts with April and also ends with July.
    for (int later = date.Day() >= 15 ? 2 : 1; later <= 4; ++later) {
        const int monthNumber = ZOptionCandidates::MonthOf(date) + later;
        const ZDate month = ZOptionCandidates::FirstOf(monthNumber);
        const std::vector<int> strikes = candidates.Strikes(monthNumber);
        const bool listed = !strikes.empty();
        for (const int candidate : strikes) {
            const double p = optionPrice(priceDoc, stock, isCall, month, candidate, date) * factor;
            // Applies to the price after the factor, so a price that is too high for buying can
            // still pass for writing.
            if (p >= 1000)
                continue;
            // Strictly nearer, so of two strikes equally far from the close the first in the list
            // stays.
            if (!taken || std::abs(candidate - close) < std::abs(strike - close)) {
                taken = true;
                expiry = month;
                strike = candidate;
                price = p;
            }
        }
        // The first month with strikes decides, even if all of them were too expensive; later
        // months are then not tried.
        if (listed)
            break;
    }
    if (!taken || price <= 50)
        return;
    result->CalculateUntil(date);
    const std::int64_t contracts = TradeUnits(maxTransaction, price, ZPortfolio::kMaxContracts);
    // The capital test compares the premium per share, as the strategy engine does.
    const double cost = double(contracts) * price;
    // A cost equal to the maximum is refused as well. The cost keeps the fraction of the price,
    // while the transaction stores whole cents: 60.5 is booked as 60.
    if (contracts == 0 || cost >= maxTransaction)
        return;
    if (double(result->GetInvested(date)) > double(result->GetPositionValue(date)) + cost)
        result->AddTransaction(new ZTransaction(date, side == kSideWrite ? kOpenSell : kOpenBuy,
                                                static_cast<int>(contracts), stock, isCall, expiry, strike,
                                                static_cast<int>(price)));
}

// Clears the options that expire in the current month. Returns whether any option is held,
// whatever its expiry month, so that the caller can skip further walks while there are none.
bool ZAsrSystem::HandleExpiries(ZSectorDoc& doc, unsigned day)
{
    CQuorinDoc& priceDoc = *doc.PriceDocument();
    const ZDate date = dateOf(day);
    const int tableDay = priceDoc.GetExpirationDay(date.Year(), date.Month());
    // A day outside 1 to 31 means the table has no usable entry for the month, and the default day
    // takes its place.
    const int expiryDay = tableDay >= 1 && tableDay <= 31 ? tableDay : CQuorinDoc::kDefaultExpirationDay;
    // With expiry day 15, the days up to 14 sell bought options, the days 15 to 20 settle what is
    // left, and from 21 on nothing is looked at. True then keeps the caller from recording an
    // empty walk.
    if (date.Day() > expiryDay + 5)
        return true;  // not looked
    const bool expiring = date.Day() >= expiryDay;
    bool open = false;
    tradePositions(*result, [&](const ZTransaction& p) -> ZTransaction* {
        if (!isOptionPosition(p))
            return nullptr;
        // Set before the month is compared: an option of a later month needs no action now but
        // must keep the daily walk going.
        open = true;
        if (p.expiry.Year() != date.Year() || p.expiry.Month() != date.Month())
            return nullptr;
        ZStock* stock = priceDoc.FindStock(p.stock);
        if (!stock)
            return nullptr;
        const bool bought = p.action == kOpenBuy;
        const bool isCall = p.isCall != 0;
        auto expire = [&] { return new ZTransaction(date, kExpiration, 0, stock, p.isCall, p.expiry, p.strike, 0); };
        // A bought option is sold as soon as its expiry month is reached, at 10% below its price.
        // One still held on the expiry day expires at 0.
        if (bought && !expiring)
            return new ZTransaction(date, kCloseSell, p.amount, stock, p.isCall, p.expiry, p.strike,
                                    static_cast<int>(optionPrice(priceDoc, stock, isCall, p.expiry, p.strike, date) * 0.9));
        if (bought)
            return expire();
        // A written option stays open until the expiry day, unlike a bought one.
        if (!expiring)
            return nullptr;
        const int value =
            static_cast<int>(optionPrice(priceDoc, stock, isCall, p.expiry, p.strike, date) * 1.1);
        // A price of 5 gives 5.5, cut to 5, and expires; a price of 6 gives 6.6, cut to 6, and is
        // bought back for 6.
        if (value < 6)
            return expire();
        return new ZTransaction(date, kCloseBuy, p.amount, stock, p.isCall, p.expiry, p.strike, value);
    });
    return open;
}

// Books one dividend transaction per share position whose stock pays on this day. SimulateDays
// calls it on days when some stock pays, so each position's own stock is still checked.
void ZAsrSystem::BookDividends(ZSectorDoc& doc, unsigned day)
{
    CQuorinDoc& priceDoc = *doc.PriceDocument();
    const ZDate date = dateOf(day);
    // Collected first: adding changes the position list being walked.
    std::vector<ZTransaction*> collected;
    ZListIter<ZTransaction> it(result->positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next()) {
        if (p->action != kBuyStock)
            continue;
        const ZStock* stock = priceDoc.FindStock(p->stock);
        if (!stock || !stock->dividends)
            continue;
        const std::int32_t perShare = stock->dividends->Find(date);
        // A negative amount means that this stock pays nothing on the date.
        if (perShare < 0)
            continue;
        const double quantity = p->amount + double(p->fraction) / ZTransaction::kFractionUnit;
        // Rounds half a cent up: 25 cents on 10.5 shares is 262.5 and becomes 263. The amount is
        // capped below because casting a double beyond the int range is undefined.
        const double cents = std::floor(perShare * quantity + 0.5);
        auto* dividend = new ZTransaction(date, kDividend, static_cast<int>(std::min(cents, double(INT32_MAX))));
        dividend->stock = p->stock;
        collected.push_back(dividend);
    }
    for (ZTransaction* dividend : collected)
        result->AddTransaction(dividend);
}

// Runs the system for the working date on a copy of the portfolio and sorts that day's
// transactions into the two lists. The caller's portfolio is not changed, and either list may be
// null when the caller does not want it.
void ZAsrSystem::ComputeAdvice(ZSectorDoc& doc, ZList<ZTransaction>* closeList, ZList<ZTransaction>* openList,
                               const ZPortfolio& current)
{
    result = std::make_unique<ZPortfolio>(current);
    if (!Run(doc, true))
        return;
    const ZDate working = GetQuorinDocHost().GetWorkingDate();
    ZListIter<ZTransaction> it(result->transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next()) {
        // The copy also holds the portfolio's history, so the date separates the advice from it.
        if (t->date != working)
            continue;
        switch (t->action) {
        case kBuyStock:
        case kOpenBuy:
        case kOpenSell:
            // The list gets its own copy, because result keeps the original and is replaced by a
            // later run.
            if (openList)
                openList->Add(new ZTransaction(*t));
            break;
        case kSellStock:
        case kCloseBuy:
        case kCloseSell:
        case kExpiration:
            if (closeList)
                closeList->Add(new ZTransaction(*t));
            break;
        // Transactions such as dividends and deposits are no trades to advise and go into neither
        // list.
        default:
            break;
        }
    }
}

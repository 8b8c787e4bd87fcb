/*
 * Pairs the stocks of two documents in a table of rows, then copies the second document's data
 * into the first along those pairs. LinkStocks builds the table, RemoveLink and MoveLink edit it,
 * and MergeStocks walks it and looks the stocks up by name, so a row holds text and no pointer
 * into a document. For each linked row one StockMerge carries the answers through prices,
 * dividends, puts and calls. A stop or a stock that is not found ends the walk where it stands,
 * and what was copied up to then remains in main.
 */
#include "price_merge.h"

#include "interfaces/auxserv.h"
#include "quorin_doc.h"
#include "stock.h"
#include "text_format.h"

#include <algorithm>
#include <cctype>

namespace {

// Changes case byte by byte. The lambda takes unsigned char because std::toupper is undefined for
// a negative char, which a letter outside ASCII can be.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string Joined(const std::vector<std::string>& pieces)
{
    std::string text;
    for (const std::string& piece : pieces) {
        // The comma depends on the text so far, not on the position, so {"", "A"} gives "A" and
        // {"A", "B"} gives "A,B".
        if (!text.empty())
            text += ',';
        text += piece;
    }
    return text;
}

// Whether one piece of the joined text equals one of names, ignoring case.
bool SharesPiece(const std::string& joined, const std::vector<std::string>& names)
{
    std::vector<std::string> pieces;
    SplitString(Upper(joined), &pieces, ',');
    for (const std::string& name : names) {
        const std::string upper = Upper(name);
        if (std::find(pieces.begin(), pieces.end(), upper) != pieces.end())
            return true;
    }
    return false;
}

// Compares like with like: name with name, import names with import names, abbreviations with
// abbreviations. A second stock named XYZ does not match a main stock that merely has XYZ as an
// import name.
bool Matches(const ZMergeSide& main, const ZStock& second)
{
    return Upper(main.name) == Upper(second.name) || SharesPiece(main.importNames, second.importNames)
        || SharesPiece(main.abbreviations, second.abbreviations);
}

// Compares the exact spelling, unlike Matches, because both names were taken from the second
// document.
bool IsLinked(const std::vector<ZMergeRow>& rows, const std::string& secondName)
{
    return std::any_of(rows.begin(), rows.end(), [&](const ZMergeRow& row) { return row.second.name == secondName; });
}

// Keeps the order of into and adds at its end. The comparison is case-sensitive: {"XYZ"} with
// {"xyz", "XYZ", ""} becomes {"XYZ", "xyz"}.
void AppendMissing(std::vector<std::string>& into, const std::vector<std::string>& from)
{
    for (const std::string& name : from)
        if (!name.empty() && std::find(into.begin(), into.end(), name) == into.end())
            into.push_back(name);
}

// Copies the names and settings but no prices, dividends or options. MergeStocks fills those
// afterwards through the same steps as for an existing stock.
ZStock* NewStockLike(const ZStock& second)
{
    ZStock* stock = NewStock(second.name);
    AppendMissing(stock->importNames, second.importNames);
    AppendMissing(stock->abbreviations, second.abbreviations);
    stock->autoImport = second.autoImport;
    stock->hasOptions = second.hasOptions;
    stock->teletextPage = second.teletextPage;
    stock->loadType = second.loadType;
    std::copy(std::begin(second.firstTerms), std::end(second.firstTerms), std::begin(stock->firstTerms));
    std::copy(std::begin(second.secondTerms), std::end(second.secondTerms), std::begin(stock->secondTerms));
    stock->startMonth = second.startMonth;
    stock->strikeStep = second.strikeStep;
    return stock;
}

// The questions of one stock: asking and the end of a category start afresh
// for its closes, its dividends and its options.
class StockMerge {
public:
    StockMerge(ZStock& main, int tolerance, const ZMergeAsk& ask) : m_main(main), m_tolerance(tolerance), m_ask(ask) {}

    bool Stopped() const { return m_stopped; }

    // Leaves m_stopped alone, so a stop outlasts the category while Always yes and Always no do
    // not.
    void StartCategory()
    {
        m_asking = true;
        m_ended = false;
    }

    void MergeSeries(ZDaySeries& main, const ZDaySeries& second, ZMergeQuestion question)
    {
        if (second.IsEmpty())
            return;
        for (unsigned day = second.GetFirstDay(); day <= second.GetLastDay() && !m_ended && !m_stopped; ++day) {
            const int s = second.GetValue(day);
            // Zero and negative values of the second series count as no price, so they cannot wipe
            // out a price in main.
            if (s < 1)
                continue;
            const int m = main.GetValue(day);
            // Writes unasked when main has no positive value or the two lie within the tolerance,
            // bounds included. With main 1000 and tolerance 5, 1005 is written at once and 1006
            // leads to a question.
            bool write = !m_asking || m <= 0 || (m >= s - m_tolerance && m <= s + m_tolerance);
            if (!write) {
                question.date = *ZCalendar::GetDate(int(day));
                question.mainValue = m;
                question.secondValue = s;
                write = Answer(question);
            }
            if (write)
                main.SetValue(day, s);
        }
    }

    // Matches by date, not by index, since the two series can hold different dates. The tolerance
    // plays no part here: 40 against 41 is already a question.
    void MergeDividends(ZDatedSeries& main, const ZDatedSeries& second)
    {
        for (int i = 0; i < second.GetCount() && !m_ended && !m_stopped; ++i) {
            const ZDate date = second.GetDate(unsigned(i));
            const int amount = second.GetValue(unsigned(i));
            int at = -1;
            for (int j = 0; j < main.GetCount() && at < 0; ++j)
                if (main.GetDate(unsigned(j)) == date)
                    at = j;
            // A date that main lacks cannot conflict, so it is added without a question, even
            // after Always yes has not been given.
            if (at < 0) {
                main.Add(date, amount);
                continue;
            }
            const int current = main.GetValue(unsigned(at));
            bool write = current == amount || !m_asking;
            if (!write)
                write = Answer({ZMergeKind::Dividend, date, m_main.name, current, amount, {}, 0});
            if (write)
                main.SetAt(unsigned(at), date, amount);
        }
    }

    // Takes the pointer by reference so that a list created here reaches the caller. Series are
    // paired by using the second one as the search key, and a missing one is created with the same
    // expiry and strike before its prices are merged.
    void MergeOptions(ZList<ZOptionSeries>*& mainList, const ZList<ZOptionSeries>* secondList, ZMergeKind kind)
    {
        if (!secondList)
            return;
        if (!mainList)
            mainList = new ZList<ZOptionSeries>;
        ZListIter<ZOptionSeries> it(secondList);
        for (const ZOptionSeries* series = it.First(); series && !m_stopped; series = it.Next()) {
            ZOptionSeries* target = mainList->Find(series);
            if (!target) {
                target = new ZOptionSeries(series->expiry, series->strike);
                mainList->Add(target);
            }
            MergeSeries(target->prices, series->prices, {kind, {}, m_main.name, 0, 0, series->expiry, series->strike});
        }
    }

private:
    // Turns an answer into whether to write this one value and records how far it reaches: Always
    // yes ends the asking, Always no ends the category, Stop ends the merge. No and unknown
    // answers keep the main value and change no state.
    bool Answer(const ZMergeQuestion& question)
    {
        switch (m_ask(question)) {
        case ZAskYes: return true;
        case ZAskAlwaysYes: m_asking = false; return true;
        case ZAskAlwaysNo: m_ended = true; return false;
        case ZAskStop: m_stopped = true; return false;
        default: return false;
        }
    }

    ZStock& m_main;
    int m_tolerance;
    const ZMergeAsk& m_ask;
    bool m_asking = true;
    bool m_ended = false;
    bool m_stopped = false;
};

// A list held in a unique_ptr, lent as a raw pointer that may be created.
void MergeOptionList(StockMerge& merge, std::unique_ptr<ZList<ZOptionSeries>>& mainList,
                     const ZList<ZOptionSeries>* secondList, ZMergeKind kind)
{
    // The list must be released first: resetting a unique_ptr to the pointer it still holds would
    // delete the list. After the call, reset takes back the same list or the one MergeOptions
    // created.
    ZList<ZOptionSeries>* list = mainList.release();
    merge.MergeOptions(list, secondList, kind);
    mainList.reset(list);
}

}  // namespace

ZMergeSide MergeSideOf(const ZStock& stock)
{
    return {stock.name, Joined(stock.importNames), Joined(stock.abbreviations)};
}

std::vector<ZMergeRow> LinkStocks(const CQuorinDoc& main, const CQuorinDoc& second,
                                  const std::function<bool(std::size_t, std::size_t)>& step)
{
    std::vector<ZMergeRow> rows;
    ZListIter<ZStock> mainIt(main.stocks.get());
    for (const ZStock* stock = mainIt.First(); stock; stock = mainIt.Next())
        rows.push_back({MergeSideOf(*stock), {}});
    // Fixed before linking starts, so the rows appended below are not themselves matched against
    // later stocks.
    const std::size_t mainRows = rows.size();
    const std::size_t total = std::size_t(second.GetStockCount());
    std::size_t done = 0;
    ZListIter<ZStock> it(second.stocks.get());
    for (const ZStock* stock = it.First(); stock; stock = it.Next()) {
        if (step && step(++done, total))
            break;
        const ZMergeSide side = MergeSideOf(*stock);
        bool matched = false;
        for (std::size_t r = 0; r < mainRows; ++r) {
            if (!Matches(rows[r].main, *stock))
                continue;
            matched = true;
            // Copied before the overwrite, because the check below needs the old link. If X holds
            // rows 0 and 1 and Y takes both, X still has row 1 after the first takeover and gets
            // its own row only after the second.
            const ZMergeSide displaced = rows[r].second;
            rows[r].second = side;
            // A stock whose every link a later one took over stays in the
            // table unlinked, to become a new stock like any unlinked one.
            if (!displaced.IsEmpty() && !IsLinked(rows, displaced.name))
                rows.push_back({{}, displaced});
        }
        if (!matched)
            rows.push_back({{}, side});
    }
    return rows;
}

void RemoveLink(std::vector<ZMergeRow>& rows, std::size_t row)
{
    // A row without a main stock already stands for a new stock, so there is no link to undo.
    if (row >= rows.size() || rows[row].main.IsEmpty())
        return;
    rows.push_back({{}, rows[row].second});
    rows[row].second = {};
}

bool MoveLink(std::vector<ZMergeRow>& rows, std::size_t row, const std::string& mainName)
{
    if (row >= rows.size() || rows[row].second.IsEmpty())
        return false;
    const auto target = std::find_if(rows.begin(), rows.end(), [&](const ZMergeRow& r) { return r.main.name == mainName; });
    // An empty name has to be refused, since it would equal the empty main name of a row for a new
    // stock.
    if (mainName.empty() || target == rows.end())
        return false;
    // Kept as an index because the push_back below can reallocate the vector and invalidate the
    // iterator.
    const std::size_t j = std::size_t(target - rows.begin());
    if (j == row)
        return false;
    if (!rows[j].second.IsEmpty())
        rows.push_back({{}, rows[j].second});
    rows[j].second = rows[row].second;
    rows[row].second = {};
    // Erasing comes last, as it shifts the rows behind it. From A=Second, =First, moving row 1 to
    // A appends =Second, sets A=First and then drops the emptied row 1.
    if (rows[row].main.IsEmpty())
        rows.erase(rows.begin() + std::ptrdiff_t(row));
    return true;
}

std::string TakenStockName(const CQuorinDoc& main, const std::vector<ZMergeRow>& rows)
{
    for (const ZMergeRow& row : rows)
        if (row.main.IsEmpty() && !row.second.IsEmpty() && main.FindStock(row.second.name))
            return row.second.name;
    return {};
}

ZMergeResult MergeStocks(CQuorinDoc& main, const CQuorinDoc& second, const std::vector<ZMergeRow>& rows,
                         int toleranceCents, const ZMergeAsk& ask)
{
    // Checked for the whole table before the first change, so this result leaves main untouched.
    if (!TakenStockName(main, rows).empty())
        return ZMergeResult::NameTaken;
    for (const ZMergeRow& row : rows) {
        if (row.second.IsEmpty())
            continue;
        const ZStock* from = second.FindStock(row.second.name);
        if (!from)
            return ZMergeResult::MissingStock;
        ZStock* into = nullptr;
        if (row.main.IsEmpty()) {
            into = NewStockLike(*from);
            // Added before its data is merged; into is still used below to fill it. The new stock
            // goes through the same questions logic as an existing one.
            main.AddStock(into);
        } else {
            into = main.FindStock(row.main.name);
            if (!into)
                return ZMergeResult::MissingStock;
            AppendMissing(into->importNames, from->importNames);
            AppendMissing(into->abbreviations, from->abbreviations);
        }
        StockMerge merge(*into, toleranceCents, ask);
        if (from->prices) {
            // A series main lacks is created empty, so MergeSeries finds no main value there and
            // copies without asking.
            if (!into->prices)
                into->prices = std::make_unique<ZDaySeries>();
            merge.StartCategory();
            merge.MergeSeries(*into->prices, *from->prices, {ZMergeKind::Price, {}, into->name, 0, 0, {}, 0});
        }
        if (from->dividends && !merge.Stopped()) {
            if (!into->dividends)
                into->dividends = std::make_unique<ZDatedSeries>();
            merge.StartCategory();
            merge.MergeDividends(*into->dividends, *from->dividends);
        }
        if (!merge.Stopped()) {
            // Puts and calls share one category: Always yes given for a put also covers the calls
            // that follow.
            merge.StartCategory();
            MergeOptionList(merge, into->puts, from->puts.get(), ZMergeKind::Put);
            if (!merge.Stopped())
                MergeOptionList(merge, into->calls, from->calls.get(), ZMergeKind::Call);
        }
        if (merge.Stopped())
            return ZMergeResult::Stopped;
    }
    return ZMergeResult::Merged;
}

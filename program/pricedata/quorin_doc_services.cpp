/*
 * Holds the price document's operations on its stocks: finding and stepping through them,
 * removing, copying and renaming them, and checking dates and option prices against them.
 * Selecting and stepping both end in MakeCurrent, which updates the title, profile, views and
 * statistics bar together. Removals end in NotifyChanged, which passes the change on to the views
 * and the host. The navigation order and the rename lists hold names, not pointers, so removing or
 * renaming a stock has to keep them in step with the stock list.
 */
#include "quorin_doc.h"

#include "message_box.h"
#include "message_text.h"
#include "profile.h"
#include "quorin_doc_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// This is 64-bit FNV-1a over the path's bytes. Profile entries outlive the process, so the same
// path must give the same key in every run, which std::hash does not promise; changing the hash
// orphans the entries already written.
std::string CQuorinDoc::LastStockEntry(const std::string& path)
{
    // The profile's keys hold no path characters: a stable hash of the path stands for it.
    std::uint64_t hash = 14695981039346656037ull;
    // Reading each byte as unsigned char keeps values above 127 from being sign-extended into the
    // upper bits of the hash.
    for (const unsigned char c : path)
        hash = (hash ^ c) * 1099511628211ull;
    // Sixteen hex digits and the terminating null.
    char entry[17];
    std::snprintf(entry, sizeof entry, "%016llx", static_cast<unsigned long long>(hash));
    return entry;
}

// Stocks of the file win: a derived stock is found only when no file stock has that name. Returns
// null when neither list has it.
ZStock* CQuorinDoc::FindStock(const std::string& name) const
{
    if (ZStock* stock = stocks.Find(name))
        return stock;
    return derivedStocks.Find(name);
}

// ---- current stock --------------------------------------------------------

void CQuorinDoc::SetTitleSuffix(const std::string& stockName)
{
    std::string title = GetTitle();
    // Replaces an earlier suffix instead of adding a second one. For "Prices (Alpha)" the
    // parenthesis is at 7, the erase starts at the space at 6, and "Prices" is left for the new
    // suffix. An empty name just removes the suffix.
    const std::size_t open = title.rfind('(');
    if (open != std::string::npos)
        title.erase(open == 0 ? 0 : open - 1);
    if (!stockName.empty())
        title += " (" + stockName + ")";
    SetTitle(title);
}

// The stock must not be null. SelectStock and StepStock both check their lookup before they come
// here.
void CQuorinDoc::MakeCurrent(ZStock* stock)
{
    currentStock = stock;
    SetTitleSuffix(stock->name);
    // A document that was never saved has no path to derive a profile entry from, so its last
    // stock is not remembered.
    if (!GetPathName().empty())
        WriteProfileString(kLastStockSection, LastStockEntry(GetPathName()).c_str(), stock->name.c_str());
    UpdateAllViews(nullptr, 0);
    GetQuorinDocHost().UpdateStatBar(this);
}

void CQuorinDoc::SelectStock(const std::string& name)
{
    ZStock* stock = FindStock(name);
    if (!stock) {
        Alert("%s", MessageText(res_ids::IDS_QD_STOCK_UNKNOWN, {name}).c_str());
        return;
    }
    MakeCurrent(stock);
}

// Moves through navigationOrder by step places. A step of 1000 or -1000 jumps to the last or first
// entry, and without a current stock any step other than 1000 starts at the first.
void CQuorinDoc::StepStock(int step)
{
    const long n = static_cast<long>(navigationOrder.size());
    if (n == 0) {
        Alert("%s", MessageText(res_ids::IDS_QD_SET_ORDER_FIRST).c_str());
        return;
    }
    long target = 0;
    if (!currentStock || step == 1000 || step == -1000) {
        target = step == 1000 ? n - 1 : 0;
    } else {
        const auto at = std::find(navigationOrder.begin(), navigationOrder.end(), currentStock->name);
        if (at == navigationOrder.end()) {
            if (AskYesNo("%s", MessageText(res_ids::IDS_QD_ASK_EDIT_ORDER, {currentStock->name}).c_str()))
                GetQuorinDocHost().EditNavigationOrder(this);
            return;
        }
        // With five entries and the current one at index 4, a step of 1 gives 5, which equals n
        // and raises the alert. From index 1 a step of 10 gives 11, which passes that test and is
        // clamped to 4. Targets below 0 have already returned, so the clamp acts only at the upper
        // end.
        target = (at - navigationOrder.begin()) + step;
        if (target < 0) {
            Alert("%s", MessageText(res_ids::IDS_QD_FIRST_STOCK_REACHED).c_str());
            return;
        }
        if (target == n) {
            Alert("%s", MessageText(res_ids::IDS_QD_LAST_STOCK_REACHED).c_str());
            return;
        }
        target = std::clamp(target, 0L, n - 1);
    }
    const std::string& name = navigationOrder[static_cast<std::size_t>(target)];
    // The order can name a stock that the list does not hold, and derived stocks are not searched
    // here; the current stock then stays as it was.
    ZStock* stock = stocks.Find(name);
    if (!stock) {
        Alert("%s", MessageText(res_ids::IDS_QD_STOCK_NOT_FOUND, {name}).c_str());
        return;
    }
    MakeCurrent(stock);
}

// ---- changes --------------------------------------------------------------

void CQuorinDoc::NotifyChanged(DocumentView* sender, bool keepModified)
{
    // With keepModified the views and the host still refresh, but the document is neither flagged
    // as modified nor are its prices marked as changed.
    if (!keepModified) {
        SetModifiedFlag(true);
        MarkPricesChanged();
    }
    // Settings are reloaded before the views and the host are told, so that they redraw from the
    // new values.
    ReloadSettings();
    UpdateAllViews(sender, 0);
    QuorinDocHost& host = GetQuorinDocHost();
    host.UpdateStatBar(this);
    host.PriceDocChanged(this);
}

void CQuorinDoc::ResetStockCaches()
{
    // Makes repeated calls cheap: the stocks of both lists are attached again only after something
    // has set cachesStale.
    if (!cachesStale)
        return;
    cachesStale = false;
    for (const ZList<ZStock>* list : {stocks.get(), derivedStocks.get()}) {
        ZListIter<ZStock> it(list);
        for (ZStock* stock = it.First(); stock; stock = it.Next())
            stock->AttachDocument(this);
    }
}

void CQuorinDoc::RemoveStocks(const std::list<std::string>& names)
{
    int removed = 0;
    for (const std::string& name : names) {
        // Only stocks of the file are deleted; a derived stock of that name stays.
        ZStock* stock = stocks.Find(name);
        if (!stock) {
            Alert("%s", MessageText(res_ids::IDS_QD_STOCK_NOT_FOUND, {name}).c_str());
            continue;
        }
        // The document's own references, the current stock and the navigation entry, go before the
        // listeners run, so a listener does not find the stock still selected.
        if (stock == currentStock) {
            currentStock = nullptr;
            SetTitleSuffix({});
            GetQuorinDocHost().UpdateStatBar(this);
        }
        const auto inOrder = std::find(navigationOrder.begin(), navigationOrder.end(), name);
        if (inOrder != navigationOrder.end())
            navigationOrder.erase(inOrder);
        // A listener may remove itself: walk a copy.
        const auto listeners = m_stockListeners;
        // The live map is checked before each call, so a listener that an earlier one has just
        // removed is skipped. The calls come before stocks.Remove because each listener receives a
        // reference to the stock.
        for (const auto& [id, listener] : listeners)
            if (m_stockListeners.contains(id))
                listener(*stock);
        stocks.Remove(stock);
        ++removed;
    }
    // One notification covers the whole batch, so removing ten stocks refreshes the views once.
    // When no name matched, the document stays unmodified.
    if (removed > 0) {
        Alert("%s", MessageText(res_ids::IDS_QD_STOCKS_REMOVED, {std::to_string(removed)}).c_str());
        NotifyChanged(nullptr, false);
    } else {
        Alert("%s", MessageText(res_ids::IDS_QD_NO_STOCKS_REMOVED).c_str());
    }
}

int CQuorinDoc::AddStockListener(std::function<void(const ZStock& removed)> listener)
{
    // Ids only count up and are not handed out again after a removal, so an old id cannot remove a
    // newer listener.
    m_stockListeners.emplace(++m_lastStockListener, std::move(listener));
    return m_lastStockListener;
}

void CQuorinDoc::RemoveStockListener(int id)
{
    m_stockListeners.erase(id);
}

// Moves the working date to the latest day with a price when no stock has one on the current
// working date. The user is asked first unless noQuestion is set. The resulting working date goes
// to out, which must not be null, and the same pointer is returned.
ZDate* CQuorinDoc::CheckWorkingDate(ZDate* out, bool noQuestion)
{
    QuorinDocHost& host = GetQuorinDocHost();
    const ZDate today = ZCalendar::Today();
    ZDate latest = *ZCalendar::GetDate(0);
    ZListIter<ZStock> it(stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        // Each stock starts its search from today again, so the date found for one stock does not
        // limit the next.
        ZDate last = today;
        if (stock->prices->GetValueAtOrBefore(last) >= 0 && latest < last)
            latest = last;
    }
    const ZDate working = host.GetWorkingDate();
    // When the two dates match, the scan of all stocks for a price on the working date is skipped.
    bool priced = latest == working;
    for (ZStock* stock = it.First(); stock && !priced; stock = it.Next())
        priced = stock->prices->GetValueAt(working) >= 0;
    if (!priced &&
        (noQuestion || AskYesNo("%s", MessageText(res_ids::IDS_EN_QRD_NO_PRICES_ON_WORKING_DATE).c_str())))
        host.SetWorkingDate(latest);
    *out = host.GetWorkingDate();
    return out;
}

// Returns 0 with a message for the first quote that looks wrong, and 1 when none does or when
// there is no close to compare with. The message is left untouched when the result is 1.
int CQuorinDoc::CheckOptionPrices(ZStock* stock, ZDate date, std::string* message)
{
    if (!currentStock)
        return 1;
    if (!stock)
        stock = currentStock;
    const unsigned day = date.GetDayNumber();
    const int close = stock->prices->GetValue(day);
    if (close < 0)
        return 1;
    // The volatility cache is null until the stock is attached, so this must come before
    // GetImpliedVolatility.
    stock->AttachDocument(this);
    const unsigned monthStart = ZDate().Set(date.Year(), date.Month(), 1, false).GetDayNumber();
    const std::pair<ZList<ZOptionSeries>*, short> lists[] = {{stock->puts.get(), 0}, {stock->calls.get(), 1}};
    for (const auto& [list, isCall] : lists) {
        ZListIter<ZOptionSeries> it(list);
        for (ZOptionSeries* series = it.First(); series; series = it.Next()) {
            const int quoted = series->prices.GetValue(day);
            // Series that expired on or before the first of the date's month are skipped, as are
            // those without a quote that day.
            if (series->expiry.GetDayNumber() <= monthStart || quoted < 0)
                continue;
            const int theoretical = OptionValue(close, series, date, stock->GetImpliedVolatility(day), isCall,
                                                stock->dividends.get());
            const int difference = std::abs(quoted - theoretical);
            // Both limits must be met: at least 100 cents apart, and at least as far apart as the
            // theoretical value itself. A quote of 250 against 120 differs by 130, a ratio of
            // 1.08, and is reported; 400 against 250 differs by 150, a ratio of 0.6, and passes. A
            // theoretical value of 0 is tested first to avoid the division.
            if (difference >= 100 && (theoretical == 0 || double(difference) / theoretical >= 1)) {
                char text[128];
                std::snprintf(text, sizeof text, "%c%s%04d %1.2f: %1.2f (%1.2f)", isCall ? 'c' : 'p',
                              MonthName(MonthNames::DutchShort, series->expiry.Month()), series->expiry.Year(),
                              series->strike / 100.0, quoted / 100.0, theoretical / 100.0);
                *message = text;
                return 0;
            }
        }
    }
    return 1;
}

// ---- derived stocks and renames -----------------------------------------

void CQuorinDoc::AddDerivedStock(const ZStock* source)
{
    if (!source)
        return;
    RemoveDerivedStock(source);
    std::unique_ptr<ZStock> copy(NewStock(source->name));
    if (source->prices->IsEmpty())
        copy->prices->SetValue(0, ZDaySeries::kNoValue);  // a window of empty days from day 0
    else
        *copy->prices = *source->prices;
    for (const auto& [from, to] : {std::pair{source->puts.get(), copy->puts.get()},
                                   std::pair{source->calls.get(), copy->calls.get()}}) {
        ZListIter<ZOptionSeries> it(from);
        for (ZOptionSeries* series = it.First(); series; series = it.Next()) {
            std::unique_ptr<ZOptionSeries> copied(new ZOptionSeries(series->expiry, series->strike));
            if (!copied)
                throw std::bad_alloc();
            copied->prices = series->prices;
            // The list takes over the series here; until then the unique_ptr frees it if something
            // throws.
            to->Add(copied.release());
        }
    }
    derivedStocks.Add(copy.release());
    // ResetStockCaches returns at once while cachesStale is false, so the change is marked first.
    // The reset then attaches the new copy along with the others.
    MarkPricesChanged();
    ResetStockCaches();
}

void CQuorinDoc::RemoveDerivedStock(const ZStock* stock)
{
    if (stock)
        derivedStocks.Remove(stock);
}

// Returns 0 when the rename is recorded, 1 when a stock already has the new name, and 2 when the
// new name was itself renamed away earlier. Without check the pair is appended as given and the
// navigation order is left alone.
int CQuorinDoc::AddRename(const std::string& oldName, const std::string& newName, bool check)
{
    if (check) {
        if (stocks.Find(newName))
            return 1;
        if (std::find(renameOld.begin(), renameOld.end(), newName) != renameOld.end())
            return 2;
        std::replace(navigationOrder.begin(), navigationOrder.end(), oldName, newName);
        // Chains are folded into one pair. After A to B, renaming B to C turns the stored pair
        // into A to C and adds nothing, so a single lookup of A gives the final name.
        const auto earlier = std::find(renameNew.begin(), renameNew.end(), oldName);
        if (earlier != renameNew.end()) {
            *earlier = newName;
            return 0;
        }
    }
    renameOld.push_back(oldName);
    renameNew.push_back(newName);
    return 0;
}

bool CQuorinDoc::FindRename(const std::string& name, std::string* out) const
{
    // The two lists run in parallel: the index of the old name is also that of its new name. out
    // is written only when the name is found.
    const auto at = std::find(renameOld.begin(), renameOld.end(), name);
    if (at == renameOld.end())
        return false;
    *out = renameNew[static_cast<std::size_t>(at - renameOld.begin())];
    return true;
}

int CQuorinDoc::RenameStock(ZStock* stock, const std::string& newName)
{
    // AddRename needs the old name, so it runs before the stock changes; a refusal leaves the
    // stock as it was and passes the code on.
    const int refused = AddRename(stock->name, newName, true);
    if (refused != 0)
        return refused;
    // The list keeps name order only as stocks are added: the stock goes back in under its new name.
    const bool listed = stocks.Detach(stock);
    stock->name = newName;
    // A stock that was not in the list, such as a derived one, is renamed without being added to
    // it.
    if (listed)
        stocks.Add(stock);
    if (stock == currentStock) {
        SetTitleSuffix(newName);
        if (!GetPathName().empty())
            WriteProfileString(kLastStockSection, LastStockEntry(GetPathName()).c_str(), newName.c_str());
    }
    return 0;
}

// The strategy's side of its totals file: take the stock's row, store the
// current values as the stock's row, and recompute every row.
#include "strategy.h"

#include "message_box.h"
#include "message_text.h"
#include "progress_level.h"
#include "strategy_files.h"
#include "strategy_host.h"
#include "totals.h"

#include <filesystem>

namespace {

// Why a loaded table must not be written back, for the user; empty when it may be.
std::string refusalOf(const ZTotals& totals, const std::string& path)
{
    // The error_code overload keeps exists() from throwing; when the check itself fails it returns
    // false, which counts as no file.
    std::error_code error;
    if (totals.IsIncomplete())
        return MessageText(res_ids::IDS_EN_TOTALS_INCOMPLETE, {path});
    // A failed load of a file that does not exist is no refusal, so the first store of a new
    // strategy can create its file.
    if (totals.Failed() && std::filesystem::exists(path, error))
        return MessageText(res_ids::IDS_EN_TOTALS_UNREADABLE, {path});
    return {};
}

} // namespace

std::string ZStrategy::TotalsPath()
{
    // The name decides the file: a strategy named Test-A uses Test-A.tot, and two strategies with
    // the same name share one table.
    return StrategyDataPath(GetName() + ".tot");
}

// Values are matched by position and copying stops at the shorter side. A row with two money
// values against a table of four sets the first two and leaves the other two as they were.
void ZStrategy::TakeTotalsValues(const ZTotalsRow& row)
{
    for (int i = 0; i < m_params.MoneyCount() && i < static_cast<int>(row.moneyValues.size()); ++i)
        m_params.Money()[i].value = row.moneyValues[static_cast<std::size_t>(i)];
    for (int i = 0; i < m_params.StrategyCount() && i < static_cast<int>(row.strategyValues.size()); ++i)
        m_params.Strategy()[i].value = row.strategyValues[static_cast<std::size_t>(i)];
}

// The counterpart of TakeTotalsValues. The lists are emptied first, so the row ends with exactly
// as many values as the strategy has parameters now.
void ZStrategy::GiveTotalsValues(ZTotalsRow& row) const
{
    row.moneyValues.clear();
    for (int i = 0; i < m_params.MoneyCount(); ++i)
        row.moneyValues.push_back(m_params.Money()[i].value);
    row.strategyValues.clear();
    for (int i = 0; i < m_params.StrategyCount(); ++i)
        row.strategyValues.push_back(m_params.Strategy()[i].value);
}

// Returns 0 when the values were taken, 1 without a stock or without a row for it, and 2 when the
// table could not be loaded. The silent flag suppresses the two alerts, not the ShowTotals call.
// The outputs may be null and are written only on success.
int ZStrategy::LoadFromTotals(int silent, ZDate* date, int* result)
{
    if (m_stockName.empty()) {
        if (!silent)
            Alert("%s", MessageText(res_ids::IDS_EN_SELECT_STOCK_FIRST).c_str());
        return 1;
    }
    const ZTotals totals(TotalsPath(), m_params.MoneyCount(), m_params.StrategyCount(), m_priceDoc);
    if (totals.Failed()) {
        GetStrategyHost().ShowTotals(*this);
        return 2;
    }
    const int index = totals.FindRow(m_stockName);
    if (index < 0) {
        if (!silent)
            Alert("%s", MessageText(res_ids::IDS_EN_CANNOT_FIND, {m_stockName}).c_str());
        return 1;
    }
    const ZTotalsRow& row = totals.Row(index);
    TakeTotalsValues(row);
    if (date)
        *date = row.date;
    if (result)
        *result = row.result;
    return 0;
}

// Reads the whole table, changes it in memory and writes it back. The refusal comes before any
// change, so a table that was only partly read does not replace the file. Returns 0 on success and
// 1 otherwise.
int ZStrategy::StoreInTotals(int result)
{
    const std::string path = TotalsPath();
    ZTotals totals(path, m_params.MoneyCount(), m_params.StrategyCount(), m_priceDoc);
    if (const std::string refusal = refusalOf(totals, path); !refusal.empty()) {
        Alert("%s", refusal.c_str());
        return 1;
    }
    ZTotalsRow current;
    current.stockName = m_stockName;
    current.date = ZCalendar::Today();
    current.result = result;
    GiveTotalsValues(current);

    bool replaced = false;
    // The loop goes on after a match, so if the stock has several rows they all get the same
    // values; a new row is added only without a match.
    for (int i = 0; i < totals.GetCount(); ++i)
        if (totals.Row(i).stockName == m_stockName) {
            totals.Row(i) = current;
            replaced = true;
        }
    if (!replaced)
        totals.Row(totals.AddRow()) = current;
    if (totals.Write(path) != ZTotals::kWritten) {
        Alert("%s", MessageText(res_ids::IDS_EN_WRITE_PROBLEM, {path}).c_str());
        return 1;
    }
    return 0;
}

void ZStrategy::RecalculateTotals()
{
    if (!m_priceDoc)
        return;
    const std::string path = TotalsPath();
    // The backup comes before anything else; if it fails, the run goes on only when the user
    // agrees.
    if (!BackupStrategyFile(path) && !AskYesNo("%s", MessageText(res_ids::IDS_EN_BACKUP_FAILED_ASK).c_str()))
        return;
    const ZTotals old(path, m_params.MoneyCount(), m_params.StrategyCount(), m_priceDoc);
    // Unlike in StoreInTotals, a missing file also ends the run here, since there are no rows to
    // recompute.
    if (old.Failed()) {
        Alert("%s", MessageText(res_ids::IDS_EN_READ_PROBLEM, {path}).c_str());
        return;
    }
    if (const std::string refusal = refusalOf(old, path); !refusal.empty()) {
        Alert("%s", refusal.c_str());
        return;
    }

    // SelectStock in the loop below replaces the current stock, so the stock and its end date are
    // kept for the end.
    ZStock* const rememberedStock = m_stock;
    const ZDate rememberedEnd = m_end;
    ZTotals renewed(m_params.MoneyCount(), m_params.StrategyCount());
    ZStrategyHost& host = GetStrategyHost();
    bool stopped = false;
    {
        const ZProgressLevel progress(host, MessageText(res_ids::IDS_EN_RECALCULATION));
        for (int k = 0; k < old.GetCount(); ++k) {
            // Counts from one: three rows report 1, 2 and 3 of 3, each before the row's own work.
            // A true answer asks to stop.
            if (host.StepProgress(static_cast<std::size_t>(k) + 1, static_cast<std::size_t>(old.GetCount()))) {
                stopped = true;
                break;
            }
            const ZTotalsRow& row = old.Row(k);
            // A stock that can't be selected gets no row in the new table, so the final write
            // drops it from the file.
            if (SelectStock(row.stockName.c_str(), ZDate()) != 0) {
                Alert("%s", MessageText(res_ids::IDS_EN_STOCK_GONE_REMOVED, {row.stockName}).c_str());
                continue;
            }
            ZTotalsRow& fresh = renewed.Row(renewed.AddRow());
            fresh.stockName = row.stockName;
            fresh.date = row.date;
            // The row's values must be in the parameters before Recalculate runs; they are read
            // back afterwards, so the new row holds them as they then stand. The date stays that
            // of the old row.
            TakeTotalsValues(row);
            fresh.result = Recalculate();
            GiveTotalsValues(fresh);
        }
    }
    if (rememberedStock)
        SetStock(rememberedStock, rememberedEnd);
    // A stopped run keeps the file as it was.
    if (!stopped && renewed.Write(path) != ZTotals::kWritten)
        Alert("%s", MessageText(res_ids::IDS_EN_WRITE_PROBLEM_OF, {path}).c_str());
}

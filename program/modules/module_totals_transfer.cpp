/*
 * Carries parameter values, results and dates between the stock modules of a tree and the
 * strategies' totals files, for entries chosen from what CollectEntries offers. An entry's
 * descriptor links the steps: each transfer binds the strategy from it again, and the strategy's
 * name leads to the file. ModuleToTotals gathers everything first and writes only if no stock
 * turned up twice, while TotalsToModule handles one file at a time and passes its rows to the
 * document. The user can stop between entries, and what was done or gathered before that is kept.
 */
#include "module_totals_transfer.h"

#include "advice_lines.h"
#include "busy_work.h"
#include "date.h"
#include "message_box.h"
#include "module_doc.h"
#include "module_optimize.h"
#include "module_text.h"
#include "pf_doc_host.h"
#include "quorin_doc.h"
#include "stock.h"
#include "strategy_catalog.h"
#include "strategy_files.h"
#include "strategy_host.h"
#include "sy_binding.h"
#include "totals.h"
#include "zlist.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>

namespace props = module_props;

namespace {

// The one place that turns a key into a file, so the existence check, the reading and the writing
// agree: "X-A" becomes "X-A.tot" in the strategy data folder.
std::string TotalsPath(const std::string& key)
{
    return StrategyDataPath(key + ".tot");
}

// The stock names of the price document, in its list order.
std::vector<std::string> StockNames(const ZModuleDoc& doc)
{
    std::vector<std::string> names;
    // Without a price document the list stays empty, so no strategy counts as used and nothing is
    // offered.
    if (const CQuorinDoc* prices = doc.PriceDocument()) {
        ZListIter<ZStock> it(prices->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            names.push_back(stock->name);
    }
    return names;
}

// The (strategy key, schema) pairs that some stock module of a listed stock uses.
std::set<std::pair<std::string, std::string>> UsedStrategies(const ZModuleDoc& doc)
{
    const std::vector<std::string> names = StockNames(doc);
    const std::set<std::string> stocks(names.begin(), names.end());
    std::set<std::pair<std::string, std::string>> used;
    // The three strings go by value, so a node's own property holds for itself and its subtree but
    // not for its siblings. With schema "S" on a sub-module, a stock module below it that sets
    // only its stock and strategy is recorded under "S". An empty property leaves the inherited
    // value in place.
    const std::function<void(const ZModule&, std::string, std::string, std::string)> walk =
        [&](const ZModule& node, std::string stock, std::string strategy, std::string schema) {
            for (auto [name, value] : {std::pair{props::kStock, &stock}, std::pair{props::kStrategy, &strategy},
                                       std::pair{props::kSchema, &schema}})
                if (const std::string& own = node.GetProperty(name); !own.empty())
                    *value = own;
            // A stock module counts only when its own or inherited stock is in the price list. The
            // set folds modules with the same pair into one.
            if (node.IsStockModule() && stocks.contains(stock))
                used.emplace(strategy, schema);
            for (const auto& child : node.GetChildren())
                walk(*child, stock, strategy, schema);
        };
    if (const ZModule* root = doc.Root())
        walk(*root, {}, {}, {});
    return used;
}

// The schema names of the tree, in list order.
std::vector<std::string> SchemaNames(const ZModuleDoc& doc)
{
    std::vector<std::string> names;
    if (const ZModule* root = doc.Root())
        for (const auto& child : root->GetChildren())
            if (child->Type() == kStratContainerModule) {
                for (const auto& schema : child->GetChildren())
                    names.push_back(schema->Name());
                // Only the first strategy container below the root counts, even if it is empty.
                break;
            }
    return names;
}

// The parameter names of a strategy, money parameters first.
struct ParameterNames {
    // Both lists keep the strategy's own index order. ModuleToTotals depends on this: one index p
    // picks the name, the strategy's default and the value in the row.
    std::vector<std::string> money;
    std::vector<std::string> strategy;

    explicit ParameterNames(ZSy& sy)
    {
        for (int i = 0; i < sy.MoneyParamCount(); ++i)
            money.emplace_back(sy.MoneyParams()[i].name);
        for (int i = 0; i < sy.StrategyParamCount(); ++i)
            strategy.emplace_back(sy.StrategyParams()[i].name);
    }
};

// What a totals row takes from the best stock module of its stock.
struct ModuleResult {
    // The name from the price document's list, which becomes the row's stock name.
    std::string stock;
    ZDate date;
    std::int32_t value = 0;
    std::vector<ZModuleParam> parameters;
};

// The stock modules of one strategy, at most one per stock.
struct ZModTotBucket {
    // What identifies a bucket: entries that differ only in schema share it, because they lead to
    // the same totals file.
    std::string descriptor;
    std::vector<ModuleResult> results;
};

// Names are compared exactly and the first match wins; without a match the fallback is returned.
std::int32_t ParameterValue(const std::vector<ZModuleParam>& parameters, const std::string& name,
                            std::int32_t fallback)
{
    for (const ZModuleParam& parameter : parameters)
        if (parameter.name == name)
            return parameter.value;
    return fallback;
}

void ShowClosingMessage(const ZModuleTotalsTransfer::Outcome& outcome)
{
    // The failure line is added only when there is something to report. A run that was stopped or
    // refused also ends here, with the counts it reached.
    std::string text = ModuleText(res_ids::IDS_MDT_FILES_DONE, {std::to_string(outcome.written)});
    if (outcome.failed > 0)
        text += '\n' + ModuleText(res_ids::IDS_MDT_FILES_FAILED, {std::to_string(outcome.failed)});
    // The text goes in through "%s", so a percent sign in it is not read as a format.
    Alert("%s", text.c_str());
}

// A progress level that ends with its scope.
class ProgressLevel {
public:
    // Begin and end are tied to construction and destruction, so the level also ends on a break or
    // an exception. A copy would end it twice, hence the deleted copying.
    explicit ProgressLevel(unsigned textId) { GetStrategyHost().BeginProgress(ModuleText(textId)); }
    ~ProgressLevel() { GetStrategyHost().EndProgress(); }
    ProgressLevel(const ProgressLevel&) = delete;
    ProgressLevel& operator=(const ProgressLevel&) = delete;
    // True when the user asked to stop.
    bool Step(std::size_t done, std::size_t total) { return GetStrategyHost().StepProgress(done, total); }
};

}  // namespace

std::string ZModTotEntry::Text() const
{
    return schema + '@' + StrategyText() + '@' + descriptor;
}

bool PassesClassFilter(const ZModTotEntry& entry, const ZClassFilter& filter)
{
    // The length is tested first because size() - 2 is unsigned and would wrap around for a
    // shorter key. "X-A" has the required form, "XA" does not.
    if (entry.key.size() < 2 || entry.key[entry.key.size() - 2] != '-')
        return false;
    // The flag and the letter share an index, so the order of kClassLetters is part of the
    // filter's meaning: with only filter[1] set, "X-S" passes and "X-A" does not.
    for (std::size_t i = 0; i < filter.size(); ++i)
        if (filter[i] && entry.key.back() == kClassLetters[i])
            return true;
    return false;
}

bool ZModuleTotalsTransfer::HasSchemas() const
{
    return !SchemaNames(m_doc).empty();
}

std::vector<ZModTotEntry> ZModuleTotalsTransfer::CollectEntries(ZModTotDirection direction,
                                                                const ZStrategyCatalog* catalogue) const
{
    std::vector<ZModTotEntry> entries;
    const std::vector<std::string> schemas = SchemaNames(m_doc);
    if (schemas.empty() || !catalogue)
        return entries;
    // Built once before the loop, so each variant costs a set lookup instead of a walk through the
    // tree.
    const auto used = UsedStrategies(m_doc);
    const BusyWork busy;
    ProgressLevel progress(res_ids::IDS_MDT_COLLECTING);
    for (std::size_t item = 0; item < catalogue->Count(); ++item) {
        if (progress.Step(item, catalogue->Count()))
            break;
        const std::string& specification = catalogue->Specifications()[item];
        // Name "X" with specification "p=3" is shown as "X, p=3"; without a specification there is
        // no comma.
        const std::string display = catalogue->InternalNames()[item] +
                                    (specification.empty() ? std::string() : ", " + specification);
        // The view stops before the array's terminating null character, which a loop over the
        // array itself would try as a seventh letter.
        for (const char letter : std::string_view(kClassLetters)) {
            const std::string descriptor = catalogue->Paths()[item] + '|' + letter + '|' + specification;
            // Binding decides whether the variant exists: a letter that does not bind gives no
            // entry, and the name is asked for only after that check.
            ZSy strategy(nullptr, descriptor);
            if (!strategy.IsBound())
                continue;
            const std::string key = strategy.GetName();
            // Only reading needs an existing file; in the other direction the transfer makes it.
            if (direction == kTotalsToModule && !std::filesystem::exists(TotalsPath(key)))
                continue;
            // One entry per schema, so a strategy used under two schemas appears twice with the
            // same descriptor.
            for (const std::string& schema : schemas)
                if (used.contains({key, schema}))
                    entries.push_back({schema, display, key, descriptor});
        }
    }
    return entries;
}

// Works in two passes. The first collects one result per stock for each descriptor without
// touching a file; the second backs up and rewrites one totals file per bucket. Keeping them apart
// lets a duplicate cancel the whole transfer before anything has changed.
ZModuleTotalsTransfer::Outcome ZModuleTotalsTransfer::ModuleToTotals(const std::vector<ZModTotEntry>& selected)
{
    const BusyWork busy;
    Outcome outcome;
    std::vector<ZModTotBucket> buckets;
    std::vector<std::string> duplicates;
    {
        // The level ends with this block, before the error list, the backup question or the
        // closing message can appear.
        ProgressLevel progress(res_ids::IDS_MDT_COLLECTING);
        const std::vector<std::string> stocks = StockNames(m_doc);
        for (std::size_t i = 0; i < selected.size(); ++i) {
            // Stopping ends only the collecting; the buckets filled so far are still written
            // below.
            if (progress.Step(i, selected.size()))
                break;
            const ZModTotEntry& entry = selected[i];
            auto bucket = std::find_if(buckets.begin(), buckets.end(),
                                       [&](const ZModTotBucket& b) { return b.descriptor == entry.descriptor; });
            // insert returns an iterator to the new element, which stays valid after the vector
            // has grown. The bucket is added before any stock is looked up, so it may remain
            // without results.
            if (bucket == buckets.end())
                bucket = buckets.insert(buckets.end(), ZModTotBucket{entry.descriptor, {}});
            for (const std::string& stock : stocks) {
                const ZStockModule* best = ChooseLatestModule(m_doc.FindStockModules(stock, entry.key, entry.schema));
                if (!best)
                    continue;
                const std::string fund = m_doc.GetEffectiveProperty(best, props::kStock);
                // A stock that already has a result here, for example KPN under one schema and
                // again under another, is reported instead of replaced, as the file gets one row
                // per stock.
                const bool known = std::any_of(bucket->results.begin(), bucket->results.end(),
                                               [&](const ModuleResult& r) { return r.stock == fund; });
                if (known) {
                    duplicates.push_back(ModuleText(res_ids::IDS_MDT_DUPLICATE, {stock, entry.key}));
                    continue;
                }
                ZDate date;
                date.Parse(best->GetProperty(props::kDate).c_str());
                bucket->results.push_back({stock, date,
                                           static_cast<std::int32_t>(ReadStoredLong(best->GetProperty(props::kValue))),
                                           best->Parameters()});
            }
        }
    }
    // A single duplicate in any bucket stops all writing, including that of buckets without one.
    // The outcome then holds two zeros.
    if (!duplicates.empty()) {
        GetPfDocHost().ShowErrors(duplicates);
        ShowClosingMessage(outcome);
        return outcome;
    }
    for (const ZModTotBucket& bucket : buckets) {
        ZSy strategy(nullptr, bucket.descriptor);
        const std::string path = TotalsPath(strategy.GetName());
        // The question comes only when the backup fails. Answering no leaves this file and the
        // following ones alone; those already written stay, and the skipped ones do not count as
        // failed.
        if (!BackupStrategyFile(path) && !AskYesNo("%s", ModuleText(res_ids::IDS_MDT_BACKUP_FAILED).c_str()))
            break;
        const ParameterNames names(strategy);
        // Starts from an empty table, so rows of the old file are not carried over, and a bucket
        // without results gives a file without rows. The counts come from the same strategy as the
        // names, which the indexing of the row values below relies on.
        ZTotals totals(strategy.MoneyParamCount(), strategy.StrategyParamCount());
        for (const ModuleResult& result : bucket.results) {
            ZTotalsRow& row = totals.Row(totals.AddRow());
            row.stockName = result.stock;
            row.date = result.date;
            row.result = result.value;
            // A parameter the module lacks keeps the strategy's own value.
            for (std::size_t p = 0; p < names.money.size(); ++p)
                row.moneyValues[p] = ParameterValue(result.parameters, names.money[p], strategy.MoneyParams()[p].value);
            for (std::size_t p = 0; p < names.strategy.size(); ++p)
                row.strategyValues[p] =
                    ParameterValue(result.parameters, names.strategy[p], strategy.StrategyParams()[p].value);
        }
        // A failed write is reported at once and does not keep the remaining buckets from being
        // written.
        if (totals.Write(path) == ZTotals::kWritten) {
            ++outcome.written;
        } else {
            ++outcome.failed;
            Alert("%s", ModuleText(res_ids::IDS_MDT_WRITE_FAILED, {path}).c_str());
        }
    }
    ShowClosingMessage(outcome);
    return outcome;
}

ZModuleTotalsTransfer::Outcome ZModuleTotalsTransfer::TotalsToModule(const std::vector<ZModTotEntry>& selected)
{
    const BusyWork busy;
    Outcome outcome;
    ZMainModule* root = m_doc.Root();
    CQuorinDoc* prices = m_doc.PriceDocument();
    {
        ProgressLevel progress(res_ids::IDS_MDT_TRANSPORTING);
        // Without a root or a price document the loop never starts, and the closing message
        // reports no files.
        for (std::size_t i = 0; i < selected.size() && root && prices; ++i) {
            if (progress.Step(i, selected.size()))
                break;
            ZSy strategy(nullptr, selected[i].descriptor);
            const std::string key = strategy.GetName();
            const std::string path = TotalsPath(key);
            const ZTotals totals(path, strategy.MoneyParamCount(), strategy.StrategyParamCount(), prices);
            // An unreadable file is reported and skipped. It is not counted in failed, which is
            // kept for writing, so it only shows as a lower written count.
            if (totals.Failed()) {
                Alert("%s", ModuleText(res_ids::IDS_MDT_READ_FAILED, {path}).c_str());
                continue;
            }
            const ParameterNames names(strategy);
            for (int r = 0; r < totals.GetCount(); ++r) {
                const ZTotalsRow& row = totals.Row(r);
                // A row whose stock the price document does not have is passed over without a
                // message.
                const ZStock* stock = prices->FindStock(row.stockName);
                if (!stock)
                    continue;
                std::vector<ZModuleParam> parameters;
                // Names and values are paired by position up to the shorter of the two, so a row
                // with three values for five names sets only the first three parameters. Money
                // parameters come first, then those of the strategy.
                for (std::size_t p = 0; p < names.money.size() && p < row.moneyValues.size(); ++p)
                    parameters.push_back({names.money[p], row.moneyValues[p]});
                for (std::size_t p = 0; p < names.strategy.size() && p < row.strategyValues.size(); ++p)
                    parameters.push_back({names.strategy[p], row.strategyValues[p]});
                // Passes the name as the price document spells it, not as the file does.
                m_doc.ApplyTotalsRow(stock->name, key, parameters, row.date, row.result, root,
                                     root->GetProperty(props::kStock), root->GetProperty(props::kStrategy));
            }
            // Counts files, not rows: a file that was read counts even if none of its stocks is
            // known.
            ++outcome.written;
        }
    }
    ShowClosingMessage(outcome);
    return outcome;
}

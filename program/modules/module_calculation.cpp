// The module document's calculations: a stock module's strategy and advice,
// the recalculation of results, the optimisation rows and the totals rows.
#include "module_doc.h"
#include "module_optimize.h"
#include "module_text.h"

#include "busy_work.h"
#include "message_box.h"
#include "portfolio.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "strategy_host.h"
#include "strategy_pool.h"
#include "sy_binding.h"
#include "text_format.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace {

namespace props = module_props;

// The match is exact, so an empty, misspelt or differently cased text falls through to code 0
// instead of being reported.
int EvaluationCode(const std::string& text)
{
    if (text == "Rendement/Risico")
        return 1;
    if (text == "Gelijkmatigheid")
        return 2;
    return 0;
}

// The sign of a back-test's first open position: long 1, short -1.
int PositionDirection(const ZTransaction& position)
{
    // Options count by the way they gain from the stock: a bought call or a sold put gives 1, a
    // bought put or a sold call gives -1. Any other action gives 0, which ComputeAdvice then
    // carries through its multiplication unchanged.
    switch (position.action) {
    case kBuyStock:
        return 1;
    case kOpenBuy:
        return position.isCall ? 1 : -1;
    case kOpenSell:
        return position.isCall ? -1 : 1;
    default:
        return 0;
    }
}

bool IsOpening(int action)
{
    // Closing trades are left out, so a sale on the working day does not strengthen an advice in
    // ComputeAdvice.
    return action == kBuyStock || action == kOpenBuy || action == kOpenSell;
}

// Values are passed by parameter name, not by position. Both a freshly made strategy and a reused
// one from the pool are filled this way.
void SetParameters(ZStrategy& strategy, const ZStockModule& node)
{
    for (const ZModuleParam& parameter : node.Parameters())
        strategy.SetParameter(parameter.name.c_str(), parameter.value);
}

}  // namespace

ZDate ZModuleDoc::WorkingDate() const
{
    return GetQuorinDocHost().GetWorkingDate();
}

// Searches the direct children of the first schema container under the root and returns nullptr
// when nothing matches. The result points into the tree, so it must not be kept after the tree
// changes.
const ZModule* ZModuleDoc::FindSchema(const std::string& schemaName) const
{
    if (!m_root)
        return nullptr;
    for (const auto& child : m_root->GetChildren()) {
        if (child->Type() != kStratContainerModule)
            continue;
        for (const auto& schema : child->GetChildren())
            if (schema->Name() == schemaName)
                return schema.get();
        // The first container settles the search; a later sibling container is not consulted.
        return nullptr;
    }
    return nullptr;
}

// Returns 0 when the schema was applied and 1 after telling the user what is missing. Callers must
// stop on 1, because the strategy has not received its evaluation settings by then.
int ZModuleDoc::ApplySchema(ZStrategy& strategy, const std::string& schemaName)
{
    // FindSchema gives nullptr both for a missing container and for a missing schema, so the
    // container is checked separately to pick the right message.
    const bool hasContainer = m_root && std::any_of(m_root->GetChildren().begin(), m_root->GetChildren().end(),
                                                    [](const auto& c) { return c->Type() == kStratContainerModule; });
    if (!hasContainer) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_NO_SCHEMA_CONTAINER).c_str());
        return 1;
    }
    const ZModule* schema = FindSchema(schemaName);
    if (!schema) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_NO_SCHEMA, {schemaName}).c_str());
        return 1;
    }
    // The schema stores its settings as text. They are read through the effective property, so a
    // value set higher in the tree can apply, and are converted to numbers here.
    const auto value = [&](const char* name) { return GetEffectiveProperty(schema, name); };
    strategy.SetEvaluation(EvaluationCode(value(props::kEvaluation)), ParseNumber(value(props::kMaxTransaction)),
                           static_cast<int>(ReadStoredLong(value(props::kDeposit))),
                           static_cast<int>(ReadStoredLong(value(props::kPeriod))),
                           static_cast<int>(ReadStoredLong(value(props::kConsistency))));
    return 0;
}

// Builds a strategy that is ready to run, or returns nullptr. The steps go from descriptor to
// schema, stock and parameters, and the first gap ends the work, so the user sees one message
// rather than a series. The caller owns the result.
std::unique_ptr<ZStrategy> ZModuleDoc::CreateStrategy(ZStockModule& node)
{
    // No strategy, or a key that no plug-in answers to: the module has none.
    const std::string descriptor = ResolveStrategy(GetEffectiveProperty(&node, props::kStrategy));
    if (descriptor.empty() || !m_priceDoc)
        return nullptr;
    auto strategy = std::make_unique<ZSy>(m_priceDoc.get(), descriptor);
    if (!strategy->IsBound() || ApplySchema(*strategy, GetEffectiveProperty(&node, props::kSchema)) != 0)
        return nullptr;
    const std::string stock = GetEffectiveProperty(&node, props::kStock);
    if (strategy->SelectStock(stock.c_str(), WorkingDate()) != 0) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_CANNOT_FIND, {stock}).c_str());
        return nullptr;
    }
    if (node.Parameters().empty()) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_NO_PARAMETERS).c_str());
        return nullptr;
    }
    SetParameters(*strategy, node);
    return strategy;
}

// The advice is 0 without an open position, otherwise the direction of the first one, tripled when
// the working day holds an opening trade: 1 or -1 becomes 3 or -3. A stored advice is returned to
// at once, without a new back-test. When no strategy can be made the advice stays at kNoAdvice, so
// a later call tries again.
void ZModuleDoc::ComputeAdvice(ZStockModule& node)
{
    if (node.advice != ZStockModule::kNoAdvice)
        return;
    const std::unique_ptr<ZStrategy> strategy = CreateStrategy(node);
    if (!strategy)
        return;
    strategy->RunBacktest(0);
    const ZPortfolio* portfolio = strategy->Portfolio();
    const ZTransaction* first = nullptr;
    if (portfolio) {
        ZListIter<ZTransaction> positions(portfolio->positions.get());
        first = positions.First();
    }
    if (!first) {
        node.advice = 0;
        return;
    }
    node.advice = PositionDirection(*first);
    const ZDate working = WorkingDate();
    ZListIter<ZTransaction> transactions(portfolio->transactions.get());
    for (const ZTransaction* t = transactions.First(); t; t = transactions.Next()) {
        // The trade decides the strength and the text, while the sign stays that of the first open
        // position. Long stock with a put bought today therefore gives 3, not -3. Leaving the loop
        // at the first match keeps the factor from being applied twice.
        if (t->date == working && IsOpening(t->action)) {
            node.advice *= 3;
            node.adviceText = t->GetText();
            break;
        }
    }
}

// ---- recalculation ---------------------------------------------------------------

// The state of one recalculation run.
struct ZModuleDoc::RecalculationRun {
    // The descriptor of a "Strategie" value; the strategy folder is a setting
    // read from disk, so each value is resolved once per run.
    const std::string& DescriptorOf(const ZModuleDoc& doc, const std::string& value)
    {
        // The caller holds on to the returned reference while it works. That is sound because a
        // std::map does not move its entries when others are inserted.
        const auto known = descriptors.find(value);
        if (known != descriptors.end())
            return known->second;
        return descriptors.emplace(value, doc.ResolveStrategy(value)).first->second;
    }

    using Triple = std::tuple<std::string, std::string, std::string>;

    // Counts stock modules that have received a result, which can grow by several at a time when
    // modules share a triple.
    int done = 0;
    int total = 0;
    std::map<std::string, std::string> descriptors;
    // Every stock module of the tree by its effective stock, strategy and
    // schema, gathered in one walk: the tree does not change during a run.
    std::map<Triple, std::vector<ZStockModule*>> modulesByTriple;
};

// Works in three passes: clear the marks and count the stock modules below the node, group the
// tree's modules by triple, then walk the node and calculate. Returns nonzero when the walk was
// stopped early, and 0 for a null node after a message.
int ZModuleDoc::Recalculate(ZModule* node)
{
    if (!node) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_SELECT_MODULE).c_str());
        return 0;
    }
    // No command may change the tree while the run lets events through.
    const BusyWork busy;
    int total = 0;
    // Marks left by an earlier run would make recalculateNode skip these modules, so they are
    // cleared before the walk starts.
    const std::function<void(ZModule&)> clear = [&](ZModule& at) {
        if (auto* stock = dynamic_cast<ZStockModule*>(&at)) {
            stock->recalculated = false;
            ++total;
        }
        for (const auto& child : at.GetChildren())
            clear(*child);
    };
    clear(*node);
    ZStrategyHost& host = GetStrategyHost();
    int stopped = 0;
    {
        // The enclosing braces end the progress level before the interruption message is shown.
        const ZProgressLevel progress(host, ModuleText(res_ids::IDS_MDL_TOTAL_RECALCULATION));
        RecalculationRun run;
        run.total = total;
        const std::function<void(ZModule&, const std::string&, const std::string&, const std::string&)> gather =
            [&](ZModule& at, const std::string& stock, const std::string& strategy, const std::string& schema) {
                // A module's own nonempty value wins over the inherited one. The result is a
                // reference to either string, and both outlive the recursion below this module.
                const auto own = [&](const char* name, const std::string& inherited) -> const std::string& {
                    const std::string& value = at.GetProperty(name);
                    return value.empty() ? inherited : value;
                };
                const std::string& s = own(props::kStock, stock);
                const std::string& t = own(props::kStrategy, strategy);
                const std::string& c = own(props::kSchema, schema);
                // The key must be formed by the same inheritance rule as in recalculateNode. If
                // the two differed, the lookup there would find an empty list and no module would
                // receive the value.
                if (at.IsStockModule())
                    run.modulesByTriple[{s, t, c}].push_back(static_cast<ZStockModule*>(&at));
                for (const auto& child : at.GetChildren())
                    gather(*child, s, t, c);
            };
        // Gathering starts at the root, not at the chosen node, so a result also reaches matching
        // modules elsewhere in the tree.
        gather(*m_root, {}, {}, {});
        // The walk may start deep in the tree, so the values inherited from above the node are
        // looked up once here and handed down from then on.
        stopped = recalculateNode(node, run, GetEffectiveProperty(node, props::kStock),
                                  GetEffectiveProperty(node, props::kStrategy), GetEffectiveProperty(node, props::kSchema));
    }
    if (stopped)
        Alert("%s", ModuleText(res_ids::IDS_MDL_INTERRUPTED).c_str());
    // This also follows an interrupted run, since modules handled before the stop already hold new
    // values.
    afterChange(node);
    return stopped;
}

// Returns 1 to end the whole walk and 0 to go on, also when a module was skipped. The three
// strings are taken by value, so an override in one branch does not leak into its siblings.
int ZModuleDoc::recalculateNode(ZModule* node, RecalculationRun& run, std::string stock, std::string strategy,
                                std::string schema)
{
    if (const std::string& own = node->GetProperty(props::kStock); !own.empty())
        stock = own;
    if (const std::string& own = node->GetProperty(props::kStrategy); !own.empty())
        strategy = own;
    if (const std::string& own = node->GetProperty(props::kSchema); !own.empty())
        schema = own;
    if (!node->IsStockModule()) {
        for (const auto& child : node->GetChildren())
            if (recalculateNode(child.get(), run, stock, strategy, schema) != 0)
                return 1;
        return 0;
    }
    auto& module = static_cast<ZStockModule&>(*node);
    // The step comes before the check on the mark, so a module already served by its twin still
    // moves the progress on and gives the user a chance to stop.
    if (GetStrategyHost().StepProgress(static_cast<std::size_t>(run.done), static_cast<std::size_t>(run.total)))
        return 1;
    if (module.recalculated)
        return 0;
    const std::string& descriptor = run.DescriptorOf(*this, strategy);
    if (descriptor.empty() || !m_priceDoc)
        return 0;
    // The pool hands out an engine that may have served another module, so schema, stock and
    // parameters are all set again before it calculates. It is not freed here.
    ZSy* engine = m_strategyPool->Get(m_priceDoc.get(), descriptor);
    if (!engine)
        return 0;
    // A schema that cannot be applied ends the run, whereas an unknown stock below costs just that
    // module.
    if (ApplySchema(*engine, schema) != 0)
        return 1;
    if (engine->SelectStock(stock.c_str(), ZDate()) != 0) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_CANNOT_FIND, {stock}).c_str());
        return 0;
    }
    SetParameters(*engine, module);
    const int value = engine->Recalculate();
    // The module reached first supplies the parameters, and its result is written to all modules
    // of the triple. The optimisation date is left alone, because nothing was optimised.
    for (ZStockModule* same : run.modulesByTriple[{stock, strategy, schema}]) {
        ++run.done;
        same->SetProperty(props::kValue, std::to_string(value));
        same->recalculated = true;
    }
    return 0;
}

// ---- optimisation ----------------------------------------------------------------

std::vector<ZStockModule*> ZModuleDoc::CollectOptimisable(ZModule* node) const
{
    // A row needs an effective strategy, a stock known to the price document and an own date
    // before that stock's last price. Without a node or a price document the list is empty.
    std::vector<ZStockModule*> rows;
    if (!node || !m_priceDoc)
        return rows;
    const std::function<void(ZModule&)> collect = [&](ZModule& at) {
        if (auto* stock = dynamic_cast<ZStockModule*>(&at)) {
            const ZStock* priced = m_priceDoc->FindStock(GetEffectiveProperty(stock, props::kStock));
            if (!GetEffectiveProperty(stock, props::kStrategy).empty() && priced) {
                ZDate lastPrice = ZCalendar::Today();
                // The returned value is dropped; the call is made for the date, which it moves
                // back from today to the last day with a price.
                priced->prices->GetValueAtOrBefore(lastPrice);
                ZDate optimised;
                optimised.Parse(stock->GetProperty(props::kDate).c_str());
                if (optimised < lastPrice)
                    rows.push_back(stock);
            }
        }
        for (const auto& child : at.GetChildren())
            collect(*child);
    };
    collect(*node);
    // Older optimisations and lower results first: 50 per unit of the date
    // number, in the 32-bit arithmetic the order was defined in.
    const auto key = [this](const ZStockModule* row) {
        // With a date read as 0, a value of 900 gives 900 - 1,000,000,000, which puts such a
        // module in front. Unsigned arithmetic keeps any overflow well defined before the result
        // is turned back into a signed key.
        const auto value = static_cast<std::uint32_t>(ReadStoredLong(GetEffectiveProperty(row, props::kValue)));
        const auto date = static_cast<std::uint32_t>(ReadStoredLong(GetEffectiveProperty(row, props::kDate)));
        return static_cast<std::int32_t>(value + 50u * (date - 20000000u));
    };
    // The sort is stable, so rows with equal keys stay in tree order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const ZStockModule* a, const ZStockModule* b) { return key(a) < key(b); });
    return rows;
}

// Runs the optimiser over the stale modules below the node and returns only when it is done. It
// ends quietly when there are no rows, no factory is set or an optimisation is already running.
void ZModuleDoc::Optimise(ZModule* node)
{
    if (!node) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_SELECT_MODULE_STOP).c_str());
        return;
    }
    std::vector<ZStockModule*> rows = CollectOptimisable(node);
    const OptimiserFactory& factory = optimiserFactory();
    if (rows.empty() || !factory || m_optimiser)
        return;
    ZCBModuleOptimize provider(*this, std::move(rows));
    m_priceDoc->ResetStockCaches();
    const std::unique_ptr<ZModuleOptimiser> optimiser = factory(*this);
    if (!optimiser)
        return;
    // The pointer is set just for the duration of Run, so that other calls on the document can see
    // the running optimiser and close it. It is cleared before the optimiser is destroyed, which
    // keeps it from dangling.
    m_optimiser = optimiser.get();
    optimiser->Run(provider);
    m_optimiser = nullptr;
    UpdateAllViews(nullptr, 0);
}

// Looks at the children of the node, not at the node itself; the inherited values must be those in
// force at the node, which are empty strings for a root without its own. Stock and strategy are
// compared as plain text, without resolving the strategy.
void ZModuleDoc::ApplyTotalsRow(const std::string& stock, const std::string& strategyKey,
                                const std::vector<ZModuleParam>& parameters, ZDate date, int value, ZModule* node,
                                const std::string& inheritedStock, const std::string& inheritedStrategy)
{
    if (!node)
        return;
    for (const auto& child : node->GetChildren()) {
        const std::string& ownStock = child->GetProperty(props::kStock);
        const std::string& ownStrategy = child->GetProperty(props::kStrategy);
        const std::string& childStock = ownStock.empty() ? inheritedStock : ownStock;
        const std::string& childStrategy = ownStrategy.empty() ? inheritedStrategy : ownStrategy;
        if (child->IsStockModule() && childStock == stock && childStrategy == strategyKey) {
            auto& module = static_cast<ZStockModule&>(*child);
            module.SetProperty(props::kDate, date.Format());
            module.SetProperty(props::kValue, std::to_string(value));
            // The row replaces the whole set, so parameters that it does not name disappear from
            // the module.
            module.ClearParameters();
            for (const ZModuleParam& parameter : parameters)
                module.AddParameter(parameter.name, parameter.value);
        } else {
            // The child's effective values are passed on, so a module deeper down can match on a
            // stock from one level and a strategy from another.
            ApplyTotalsRow(stock, strategyKey, parameters, date, value, child.get(), childStock, childStrategy);
        }
    }
}

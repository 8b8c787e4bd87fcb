/*
 * Keeps a sector document consistent with the data derived from it. Adding or deleting a schema or
 * system, or installing a non-empty division, ends in Recalculate, which drops old results,
 * rebuilds the sector indexes and then tells the views. Prices come from a separate price
 * document, which has to be bound before stock names can be resolved or a strategy built. For a
 * graph, a sector's index becomes a stock that this document owns but registers with the price
 * document, so it is withdrawn there before it is freed. Dialogs go through a shared host and
 * script commands through the attached window, with m_optimizing telling the script side that the
 * optimise dialog is running.
 */
#include "sector_doc.h"

#include "log_file.h"
#include "message_box.h"
#include "message_text.h"
#include "pf_doc_host.h"
#include "portfolio.h"
#include "profile.h"
#include "quorin_doc.h"
#include "sector_text.h"
#include "stock_chooser.h"
#include "strategy_host.h"
#include "sy_binding.h"

#include <algorithm>

namespace {

// Not owned. While it is null the sector menu commands are disabled and Optimize returns at once.
ZSectorUiHost* g_uiHost = nullptr;

// The menu commands of the sector window's "&Sector" menu.
constexpr unsigned kCmdStocks = 32926;
constexpr unsigned kCmdManual = 32928;
constexpr unsigned kCmdAutomatic = 32929;
constexpr unsigned kCmdParameters = 32930;

// Counts matching pairs, so a name listed twice in one sector counts twice. For example {A, B, C,
// D} against {A, B, E} gives 2.
int sharedStockCount(const ZSector& a, const ZSector& b)
{
    int count = 0;
    for (const auto& x : a.members)
        for (const auto& y : b.members)
            if (x->name == y->name)
                ++count;
    return count;
}

} // namespace

// Hands back the previous host, so that a caller can install its own for a while and then restore
// the old one.
ZSectorUiHost* SetSectorUiHost(ZSectorUiHost* host)
{
    return std::exchange(g_uiHost, host);
}

ZSectorUiHost* GetSectorUiHost()
{
    return g_uiHost;
}

ZSectorDoc::ZSectorDoc() = default;

ZSectorDoc::~ZSectorDoc()
{
    // The graphed strategy's stock is registered with the price document.
    if (sectorStock && priceDocument)
        priceDocument->RemoveDerivedStock(sectorStock.get());
}

// Binding comes first: if there is no price document to bind, the present contents stay as they
// are.
bool ZSectorDoc::OnNewDocument()
{
    if (!BindPriceDocument())
        return false;
    DeleteContents();
    return CDocument::OnNewDocument();
}

bool ZSectorDoc::OnOpenDocument(const std::string& path)
{
    // The price document must be bound before the file is read, because ReadFile resolves the
    // stored stock names against it.
    if (!BindPriceDocument())
        return false;
    // Cleared before reading, as ReadFile sets it only when it gets to its end.
    m_renamedOnLoad = false;
    if (!CDocument::OnOpenDocument(path))
        return false;
    SetPathName(path, true);
    // A plain load ends unmodified; a load that replaced a stock name ends modified, so that the
    // new name gets saved.
    SetModifiedFlag(m_renamedOnLoad);
    return true;
}

// Resets the data but keeps the price document, which OnNewDocument binds just before it calls
// this.
void ZSectorDoc::DeleteContents()
{
    // The strategy runs on sectorStock, so it has to go before that stock does.
    graphStrategy.reset();
    if (sectorStock && priceDocument)
        priceDocument->RemoveDerivedStock(sectorStock.get());
    sectorStock.reset();
    // These point into portfolios owned by the systems, which are cleared below.
    systemGraph = nullptr;
    portfolioGraph = nullptr;
    stockNames.clear();
    sectors.clear();
    numberOfDays = kDefaultDays;
    correlationMethod = kSurfaceChi;
    schemas.clear();
    systems.clear();
}

// The setting is read on each call and counts as on when it is absent.
SafeSaveOptions ZSectorDoc::SaveOptions() const
{
    return {.backup = GetProfileInt("Data", "ASRbackup", 1) != 0};
}

FileTypeCheck ZSectorDoc::OpenFileType() const
{
    // The file has no magic number: the smallest sector file is its fixed
    // fields with no names, sectors, schemas or systems.
    constexpr std::uint64_t kSmallestFile = 2 + 4 * 6;
    // The limit is 26 bytes: the two-byte version plus six four-byte numbers, namely four counts,
    // the days and the correlation method.
    return {0, [](std::span<const std::uint8_t>, std::uint64_t size) { return size >= kSmallestFile; }};
}

// The four sector commands are reported as handled even when they cannot run now; other ids go to
// the base class.
bool ZSectorDoc::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui)
{
    if (id != kCmdStocks && id != kCmdManual && id != kCmdAutomatic && id != kCmdParameters)
        return CDocument::OnCmdMsg(id, kind, ui);
    ZSectorUiHost* host = GetSectorUiHost();
    if (kind == CmdMsg::UpdateUI) {
        if (ui)
            ui->Enable(host != nullptr && priceDocument != nullptr);
        return true;
    }
    if (kind == CmdMsg::Probe)
        return true;
    // The same condition as for the enabled state, tested again because a command may arrive
    // without a preceding update.
    if (!host || !priceDocument)
        return true;
    switch (id) {
    case kCmdStocks:
        host->EditStocks(*this);
        break;
    case kCmdManual:
        host->ClassifyByHand(*this);
        break;
    case kCmdAutomatic:
        host->ClassifyAutomatically(*this);
        break;
    // Only kCmdParameters can get here, since the test at the top lets just four ids through.
    default:
        host->EditParameters(*this);
        break;
    }
    return true;
}

// ---- the price document -----------------------------------------------------------

bool ZSectorDoc::BindPriceDocument()
{
    // When no document is chosen, the earlier binding is left in place.
    CQuorinDoc* chosen = ChooseBindingPriceDocument();
    if (!chosen)
        return false;
    priceDocument = chosen;
    return true;
}

void ZSectorDoc::BindPriceDocument(CQuorinDoc* doc)
{
    priceDocument = doc;
}

// Looks for the name itself first, then for a recorded rename, and asks the user last. The name is
// changed only when the result is -1: with a rename from Oud to Nieuw recorded and no stock Oud,
// name becomes Nieuw.
int ZSectorDoc::ResolveStockName(std::string& name, bool ask)
{
    if (!priceDocument)
        return 0;
    if (priceDocument->FindStock(name))
        return 1;
    if (std::string renamed; priceDocument->FindRename(name, &renamed)) {
        name = renamed;
        return -1;
    }
    // Without ask no question appears. The text is passed as an argument to "%s", so a percent
    // sign in a stock name is not taken for a format.
    if (!ask || !AskYesNo("%s", SectorText(res_ids::IDS_ASR_ASK_STOCK, {name}).c_str()))
        return 0;
    const std::string chosen = ChooseStock(priceDocument.get());
    if (chosen.empty())
        return 0;
    // Recording the answer lets later lookups of the old name succeed without a question. ReadFile
    // relies on this when it repairs the sector members.
    priceDocument->AddRename(name, chosen, false);
    name = chosen;
    return -1;
}

// ---- sectors --------------------------------------------------------------------------

ZSector* ZSectorDoc::FindSector(const std::string& name) const
{
    for (const auto& sector : sectors)
        if (sector->name == name)
            return sector.get();
    return nullptr;
}

// Returns the first match in sector order. The pointer belongs to its sector and does not outlive
// it.
ZSectorStock* ZSectorDoc::FindSectorStock(const std::string& name) const
{
    for (const auto& sector : sectors)
        if (ZSectorStock* member = sector->FindStock(name))
            return member;
    return nullptr;
}

void ZSectorDoc::SetSectors(const ZSectorList& list)
{
    if (list.empty()) {
        sectors.clear();
        return;
    }
    // Built aside, because the old sectors are still needed as the source of the strategy entries.
    ZSectorList installed;
    // The names are rebuilt from the members, in the order of list and not in the order in which
    // the sectors end up. A stock in two sectors is listed twice.
    stockNames.clear();
    for (const auto& given : list) {
        auto sector = std::make_unique<ZSector>(*given);
        for (const auto& member : sector->members)
            stockNames.push_back(member->name);
        // Entries that came with the given sector do not count; only those of the old division are
        // taken over.
        sector->ClearStratInfos();
        const ZSector* best = nullptr;
        int bestCount = 0;
        // The strict comparison lets the earlier sector win a tie, and starting from 0 leaves best
        // null when no stock is shared. Against Alpha {A, B, E} and Beta {C, D}, a sector {A, B,
        // C, D} scores 2 and 2 and takes Alpha.
        for (const auto& old : sectors)
            if (const int count = sharedStockCount(*sector, *old); count > bestCount) {
                best = old.get();
                bestCount = count;
            }
        // One old sector can be the best match of several new ones, so after a split each part can
        // receive the same entries.
        if (best)
            for (const auto& entry : best->entries)
                sector->AddStratInfo(*entry);
        InsertSector(installed, std::move(sector));
    }
    sectors = std::move(installed);
    Recalculate();
}

void ZSectorDoc::ComputeAllIndexes()
{
    for (const auto& sector : sectors)
        sector->ComputeIndex(*this);
}

// Any value other than kStandardChi selects the surface method, so an unknown number read from a
// file still gives a result.
double ZSectorDoc::Correlation(const ZDaySeries& a, const ZDaySeries& b) const
{
    return correlationMethod == kStandardChi ? StandardChi(a, b) : SurfaceChi(a, b);
}

// The order matters: old results go first, then the indexes are computed, and the views are told
// last so that they draw from the new data.
void ZSectorDoc::Recalculate()
{
    ClearSystemResults();
    ResetStrategySignals();
    ComputeAllIndexes();
    SetModifiedFlag(true);
    UpdateAllViews(nullptr, kHintSectorChanged);
}

void ZSectorDoc::ResetStrategySignals()
{
    // The signals go with the shown signal: the next run computes them anew.
    for (const auto& sector : sectors)
        for (const auto& entry : sector->entries) {
            entry->currentSignal = ZStratInfo::kNoSignal;
            entry->signals.reset();
        }
}

void ZSectorDoc::ClearSystemResults()
{
    // Cleared before the results are released, so that the graph pane keeps no pointer to a
    // portfolio that is gone.
    systemGraph = nullptr;
    portfolioGraph = nullptr;
    for (ZAsrSystem& system : systems) {
        system.result.reset();
        system.linked.reset();
    }
}

// ---- schemas -------------------------------------------------------------------------

const ZStratSchema* ZSectorDoc::FindSchema(const GUID& id) const
{
    for (const ZStratSchema& schema : schemas)
        if (schema.guid == id)
            return &schema;
    return nullptr;
}

// Forwards to the const overload. Without as_const the call would pick this function again and
// never end.
const ZStratSchema* ZSectorDoc::FindSchema(const GUID& id)
{
    return std::as_const(*this).FindSchema(id);
}

const ZStratSchema* ZSectorDoc::FindSchemaByName(const std::string& name) const
{
    for (const ZStratSchema& schema : schemas)
        if (schema.name == name)
            return &schema;
    return nullptr;
}

// Growing the vector can move the schemas, so pointers from an earlier FindSchema must not be used
// afterwards.
void ZSectorDoc::AddSchema(const ZStratSchema& schema)
{
    schemas.push_back(schema);
    Recalculate();
}

// Entries that use the schema are kept. MakeStrategy then reports that their schema cannot be
// found.
void ZSectorDoc::DeleteSchema(int index)
{
    if (index < 0 || index >= static_cast<int>(schemas.size()))
        return;
    schemas.erase(schemas.begin() + index);
    Recalculate();
}

// ---- systems -------------------------------------------------------------------------

void ZSectorDoc::AddSystem(const ZAsrSystem& system)
{
    // Every system keeps its id, so a pending move or copy of the views still
    // names the system it meant.
    systemGraph = nullptr;
    portfolioGraph = nullptr;
    systems.push_back(system);
    Recalculate();
}

// The pointer is valid only until systems next grows or shrinks.
ZAsrSystem* ZSectorDoc::FindSystem(const GUID& id)
{
    for (ZAsrSystem& system : systems)
        if (system.id == id)
            return &system;
    return nullptr;
}

ZAsrSystem* ZSectorDoc::FindSystemByName(const std::string& group, const std::string& name)
{
    for (ZAsrSystem& system : systems)
        if (system.group == group && system.name == name)
            return &system;
    return nullptr;
}

void ZSectorDoc::DeleteSystem(int index)
{
    // An index out of range changes nothing and does not mark the document modified.
    if (index < 0 || index >= static_cast<int>(systems.size()))
        return;
    systemGraph = nullptr;
    portfolioGraph = nullptr;
    systems.erase(systems.begin() + index);
    Recalculate();
}

// ---- strategies of sector entries --------------------------------------------------------

std::unique_ptr<ZStock> ZSectorDoc::BuildIndexStock(const ZSector& sector) const
{
    // A sector without an index gives a stock without prices rather than null, so MakeStrategy can
    // register the result either way.
    auto stock = std::make_unique<ZStock>(sector.name);
    if (!sector.index)
        return stock;
    const unsigned today = ZCalendar::TodayNumber();
    // Today is left out: if today is day 10, the last day considered is 9. Days without trading
    // get no price.
    for (unsigned day = 0; day < today; ++day)
        if (ZCalendar::IsTradingDayNumber(day))
            stock->SetPrice(day, sector.index->GetValue(day));
    return stock;
}

// The checks run before the index stock is replaced, so a failure leaves the registered stock
// alone. The first check that fails supplies the message.
std::unique_ptr<ZSy> ZSectorDoc::MakeStrategy(const std::string& sectorName, const std::string& group,
                                              const std::string& name, std::string* problem)
{
    // Stores the reason if the caller wants it and returns null, so each check below can end in
    // one return.
    auto fail = [problem](std::string text) -> std::unique_ptr<ZSy> {
        if (problem)
            *problem = std::move(text);
        return nullptr;
    };
    // Dropped at once because it runs on sectorStock, which is replaced below. A failed call
    // therefore also leaves no graphed strategy.
    graphStrategy.reset();
    const ZSector* sector = FindSector(sectorName);
    if (!sector)
        return fail(SectorText(res_ids::IDS_ASR_CANNOT_FIND_SECTOR, {sectorName}));
    const ZStratInfo* entry = sector->FindStratInfo(group, name);
    if (!entry)
        return fail(SectorText(res_ids::IDS_ASR_CANNOT_FIND_STRATEGY, {group, name}));
    const std::string descriptor = GetStrategyHost().FindStrategyDescriptor(entry->key);
    if (descriptor.empty())
        return fail(SectorText(res_ids::IDS_ASR_BAD_STRATEGY_SPEC, {entry->key}));
    const ZStratSchema* schema = FindSchema(entry->schemaGuid);
    if (!schema)
        return fail(SectorText(res_ids::IDS_ASR_CANNOT_FIND_SCHEMA));
    if (!priceDocument)
        return fail(MessageText(res_ids::IDS_PF_LOAD_PRICES_FIRST));
    auto strategy = std::make_unique<ZSy>(priceDocument.get(), descriptor);
    if (!strategy->IsBound())
        return fail(SectorText(res_ids::IDS_ASR_CANNOT_LOAD_STRATEGY));
    strategy->ApplySchema(schema);
    // The document holds one index stock at a time. The old one is withdrawn here because the
    // assignment below frees it, which also takes it away from a strategy made earlier.
    if (sectorStock)
        priceDocument->RemoveDerivedStock(sectorStock.get());
    sectorStock = BuildIndexStock(*sector);
    priceDocument->AddDerivedStock(sectorStock.get());
    strategy->SetStock(sectorStock.get(), ZDate());
    // Stops at the shorter list: two names with three values set two parameters.
    for (std::size_t i = 0; i < entry->paramNames.size() && i < entry->paramValues.size(); ++i)
        strategy->SetParameter(entry->paramNames[i].c_str(), entry->paramValues[i]);
    return strategy;
}

void ZSectorDoc::ShowStrategyGraph(const std::string& sector, const std::string& group, const std::string& name,
                                   int kind)
{
    std::string problem;
    std::unique_ptr<ZSy> strategy = MakeStrategy(sector, group, name, &problem);
    if (!strategy) {
        Alert("%s", problem.c_str());
        return;
    }
    // Set only on success. After a failure these keep their old values, while graphStrategy is
    // already empty.
    graphGroup = group;
    graphName = name;
    graphKind = kind;
    graphStrategy = std::move(strategy);
    UpdateAllViews(nullptr, kHintStrategyGraph);
}

// ---- optimisation and the script ----------------------------------------------------------

void ZSectorDoc::Optimize(ZCBOptimize& provider)
{
    ZSectorUiHost* host = GetSectorUiHost();
    if (!host || m_optimizing)
        return;
    // Blocks a second dialog and makes RunScriptCommand close this one. RunOptimizeDialog must
    // return only when the dialog is done, since the flag is dropped right after it.
    m_optimizing = true;
    host->RunOptimizeDialog(*this, provider);
    m_optimizing = false;
}

// While the optimise dialog runs, a command of whatever kind only closes it and gives 1. Otherwise
// the result is -1 without a usable window, 0 for an unknown kind, or what the window returns.
int ZSectorDoc::RunScriptCommand(int kind, const std::string& argument)
{
    if (m_optimizing) {
        if (ZSectorUiHost* host = GetSectorUiHost())
            host->CloseOptimizeDialog(*this);
        return 1;
    }
    if (!m_window) {
        Log("Script: sector file %s has no window to run /OPT or /ADV in", GetPathName().c_str());
        return -1;
    }
    // Comes before the kind is looked at, so an unknown kind also activates the window.
    if (!m_window->Activate()) {
        Log("Script: the window of sector file %s cannot be activated", GetPathName().c_str());
        return -1;
    }
    switch (kind) {
    case 1:
        return m_window->RunScriptOptimize(argument);
    case 2:
        return m_window->RunScriptAdvice(argument);
    default:
        return 0;
    }
}

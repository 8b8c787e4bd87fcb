/*
 * Runs a plug-in library as a strategy. Binding checks the version information, loads the library
 * and calls its init, after which the strategy's operations are passed on to the plug-in's
 * functions. Those that need prices first call RefreshData, which fills the shared data block
 * again only when stock, period or price revision changed. In the other direction the plug-in
 * calls QuorinInfo with its handle, which leads back to the strategy object and its blocks of
 * other stocks and its name lists. An unbound strategy answers with empty or neutral results.
 */
#include "sy_binding.h"

#include "boundary_guard.h"
#include "classification.h"
#include "descriptor.h"
#include "message_box.h"
#include "message_text.h"
#include "sy_version_info.h"

#include <algorithm>
#include <cstdarg>

namespace {

// One pointer for all strategies, not owned here; whoever sets it must clear it before the object
// goes.
void* g_application = nullptr;

// Why the plug-in file's version information rules it out, or "" when it does not.
std::string versionProblem(const std::string& path)
{
    // The checks run from general to specific, and the first problem found is the one reported.
    // The major version is optional, so it is tested for presence before it is read; 6 is refused
    // and 7 passes.
    const SyVersionRead version = ReadSyVersionInfo(path);
    if (version.status == SyVersionRead::NoInfo)
        return "Cannot get infosize of " + path + "\n\n" + version.systemText;
    if (version.status == SyVersionRead::Unreadable)
        return "Cannot get fileversioninfo";
    if (!version.info.fileVersionMajor)
        return "Cannot find Root-version-block";
    if (!version.info.Find("InternalName"))
        return "Cannot find InternalName";
    if (*version.info.fileVersionMajor <= 6)
        return MessageText(res_ids::IDS_EN_OUTDATED_PLUGIN, {path});
    return {};
}

} // namespace

void ZSy::SetApplication(void* application)
{
    g_application = application;
}

void* ZSy::Application()
{
    return g_application;
}

// Three layers that must live together: the list points to the pointer array, whose entries point
// into the strings. Changing either vector after construction could leave the plug-in with
// dangling pointers.
struct ZSy::NameList {
    std::vector<std::string> names;
    std::vector<const char*> pointers;
    ZSyNameList list{};

    explicit NameList(std::vector<std::string> stockNames) : names(std::move(stockNames))
    {
        // The pointers are taken from the member, not the argument, because a short string may
        // keep its characters inside the string object. The array's address is taken only after
        // the last push_back, which could still move it.
        for (const std::string& name : names)
            pointers.push_back(name.c_str());
        list.count = static_cast<std::int32_t>(pointers.size());
        list.names = pointers.data();
    }
};

// The handle stores this object's address and the plug-in is given the handle's address, so the
// object must stay where it is while the plug-in can call back.
ZSy::ZSy(ZStrategyDocument* document, const std::string& descriptor)
    : ZStrategy(document), m_descriptor(descriptor), m_handle{&QuorinInfo, this}
{
    Bind(descriptor);
}

ZSy::ZSy(CQuorinDoc* document, const std::string& descriptor)
    : ZStrategy(document), m_descriptor(descriptor), m_handle{&QuorinInfo, this}
{
    Bind(descriptor);
}

ZSy::~ZSy()
{
    // The plug-in's exit is called only if its init was, since m_bound is set after init.
    if (m_bound)
        m_library.functions().exit(m_block->data());
    // The blocks go before the library, which the member order ensures.
}

// The order matters: m_bound is set last, so every early return leaves an unbound strategy. The
// block is created first, which lets Block() work even when binding fails.
void ZSy::Bind(const std::string& descriptor)
{
    const ZStrategyDescriptor parsed = ZStrategyDescriptor::Parse(descriptor);
    const std::string& path = parsed.path;
    m_block = std::make_unique<SyDataBlock>(parsed.letter, parsed.specification);

    if (std::string problem = versionProblem(path); !problem.empty()) {
        Alert("%s", problem.c_str());
        return;
    }
    if (std::string failure = m_library.Load(path); !failure.empty()) {
        Alert("%s", failure.c_str());
        return;
    }

    // Room for every day up to shortly after today, so that plug-ins see the
    // arrays at one address in the usual case; a longer series still fits.
    m_block->Reserve(ZCalendar::Today().GetDayNumber() + 10u);

    const std::optional<ZClassification> classification = ZClassification::FromLetter(parsed.letter);
    if (!classification) {
        Alert("Unknown Classification");
        return;
    }
    m_stockOnly = classification->stockOnly;
    m_optionWriting = classification->optionWriting;
    // Money parameters must be dropped before their count and address go into the block below,
    // which then shows a count of zero.
    if (!classification->moneyParameters)
        m_params.DropMoney();

    ZSyData* block = m_block->data();
    // Starting from zero and null, a plug-in that sets neither yields an empty table. The block
    // gets the addresses of the strategy's table, so it has to be adopted first.
    std::int16_t count = 0;
    ZStratParam* params = nullptr;
    m_library.functions().init(block, &count, &params, &m_handle);
    m_params.AdoptStrategyTable(params, count);
    block->strategyParamCount = m_params.StrategyCount();
    block->strategyParams = m_params.Strategy();
    block->moneyParamCount = m_params.MoneyCount();
    block->moneyParams = m_params.Money();
    m_signalDaySlots.resize(kSignalCapacity);
    m_signalCodeSlots.resize(kSignalCapacity);
    m_bound = true;
}

std::string ZSy::GetName()
{
    // The name needs no prices, so the block is not refreshed. A null name becomes an empty
    // string.
    if (!m_bound)
        return {};
    const char* name = m_library.functions().name(m_block->data());
    return name ? name : "";
}

std::int32_t ZSy::GetSignal(ZDate date)
{
    if (!m_bound)
        return ZSIGNAL_NOTHING;
    RefreshData();
    // For a day without a price the index equals the block's count, one past the last entry, and
    // the plug-in is still called with it.
    const std::int32_t index = m_block->IndexOf(date.GetDayNumber());
    return m_library.functions().signal(m_block->data(), index, &m_handle);
}

void ZSy::GetSignals(std::int32_t startDay, std::int32_t endDay,
                     std::vector<std::int32_t>& days, std::vector<std::int32_t>& codes)
{
    // Emptied before the bound check, so an unbound strategy does not leave old signals in the
    // caller's lists.
    days.clear();
    codes.clear();
    if (!m_bound)
        return;
    RefreshData();
    // The plug-in writes into the strategy's own full-size lists, and only the
    // signals it found are copied out: the caller's lists keep their memory
    // from one back-test to the next, and no call clears a thousand slots.
    ZSyIntList dayList{m_signalDaySlots.data(), 0, kSignalCapacity, kSignalCapacity};
    ZSyIntList codeList{m_signalCodeSlots.data(), 0, kSignalCapacity, kSignalCapacity};
    m_library.functions().signals(m_block->data(), startDay, endDay, &dayList, &codeList, &m_handle);
    // A plug-in that claims more than it was given room for is cut back.
    const std::int32_t size = std::clamp(std::min(dayList.size, codeList.size), 0, kSignalCapacity);
    // Both lists are cut to the shorter claimed size: 12 days with 10 codes give 10 pairs, and a
    // negative size gives none.
    days.assign(m_signalDaySlots.begin(), m_signalDaySlots.begin() + size);
    codes.assign(m_signalCodeSlots.begin(), m_signalCodeSlots.begin() + size);
}

std::int32_t ZSy::DrawChart(IChartservChart* chart)
{
    if (!m_bound)
        return 0;
    RefreshData();
    return m_library.functions().drawChart(m_block->data(), chart, &m_handle);
}

std::string ZSy::GetInformation()
{
    if (!m_bound)
        return {};
    RefreshData();
    const char* text = m_library.functions().information(m_block->data(), &m_handle);
    return text ? text : "";
}

void ZSy::PrepareParameters()
{
    if (m_bound)
        m_library.functions().prepare(m_block->data());
}

std::unique_ptr<ZStrategy> ZSy::NewEngine() const
{
    // The new strategy binds from the same descriptor and gets its own block, parameter table and
    // caches. A failed binding gives null instead of an unusable engine.
    auto engine = std::make_unique<ZSy>(PriceDocument(), m_descriptor);
    if (!engine->IsBound())
        return nullptr;
    return engine;
}

void ZSy::RefreshData()
{
    ZSyData* block = m_block->data();
    // Set before the cache check because the number of days is not part of the key.
    block->days = Days();
    const unsigned long revision = m_document ? m_document->PriceRevision() : 0;
    // With no stock selected the key does not match, so every call fills the block again, with no
    // prices.
    if (!m_filledStock.empty() && m_filledStock == m_stockName && m_filledStart == m_start &&
        m_filledEnd == m_end && m_filledRevision == revision)
        return;
    m_filledStock = m_stockName;
    m_filledStart = m_start;
    m_filledEnd = m_end;
    m_filledRevision = revision;

    m_block->SetCloses(m_document && !m_stockName.empty() ? m_document->FindCloses(m_stockName) : nullptr);
    const std::int32_t count = block->count;
    const std::int32_t start = m_block->IndexOf(m_start.GetDayNumber());
    const std::int32_t end = m_block->IndexOf(m_end.GetDayNumber());
    // A day without a price has an index equal to count. The start then falls back to the first
    // entry and the end to the last: with 22 prices, 0 and 21. Without prices both are 0.
    block->startIndex = start < count ? start : 0;
    block->endIndex = end < count ? end : std::max(count - 1, 0);
    m_block->SetStockName(m_stockName);
}

ZSyData* ZSy::StockBlock(const char* stockName)
{
    if (!stockName || !m_document)
        return nullptr;
    // Keyed by the full name asked for: the block's own name field is cut to
    // 19 bytes and would not find a longer name again.
    const std::string name = stockName;
    const unsigned long revision = m_document->PriceRevision();
    // A block filled at the current revision is returned without asking the document for the
    // prices again.
    const auto cached = m_stockBlocks.find(name);
    if (cached != m_stockBlocks.end() && cached->second.revision == revision)
        return cached->second.block->data();

    const ZDaySeries* closes = m_document->FindCloses(name);
    if (!closes) {
        // A stock deleted since: the plug-in may still hold its block, which now holds no prices.
        if (cached != m_stockBlocks.end()) {
            cached->second.block->SetCloses(nullptr);
            cached->second.block->data()->startIndex = 0;
            cached->second.block->data()->endIndex = 0;
            cached->second.revision = revision;
        }
        return nullptr;
    }
    // An existing entry is filled again in its own block, so a pointer the plug-in kept sees the
    // new prices.
    StockBlockEntry& entry = cached != m_stockBlocks.end() ? cached->second : m_stockBlocks[name];
    if (!entry.block)
        entry.block = std::make_unique<SyDataBlock>('\0', "000");
    BuildStockData(name, *closes, *entry.block);
    entry.revision = revision;
    return entry.block->data();
}

void ZSy::BuildStockData(const std::string& stockName, const ZDaySeries& closes, SyDataBlock& block)
{
    block.SetCloses(&closes);
    ZSyData* data = block.data();
    const std::int32_t today = block.IndexOf(ZCalendar::Today().GetDayNumber());
    data->startIndex = 0;  // the calendar's first day, or else the first entry
    // Prices after today stay in the block but lie beyond endIndex. When today has no price the
    // last entry is used: index 4 of 5 entries, or 0 when empty.
    data->endIndex = today < data->count ? today : std::max(data->count - 1, 0);
    block.SetStockName(stockName);
}

// Compared with the newest list only. Older lists are kept until the strategy is destroyed, so
// their number grows with each change of names.
const ZSyNameList* ZSy::StockNames()
{
    if (!m_document)
        return nullptr;
    std::vector<std::string> names = m_document->GetStockNames();
    // Lists already handed out stay valid; an unchanged list is handed out again.
    if (m_nameLists.empty() || m_nameLists.back()->names != names)
        m_nameLists.push_back(std::make_unique<NameList>(std::move(names)));
    return &m_nameLists.back()->list;
}

namespace {

// The arguments carry no type information, so the plug-in must pass exactly the types read here,
// in this order. A null output pointer is accepted and 0 is still returned; 0 means the command
// was known, not that something was found.
std::int32_t answerQuorinInfo(ZSy& strategy, std::int32_t command, std::va_list args)
{
    switch (command) {
    case SY_INFO_APPLICATION: {
        void** out = va_arg(args, void**);
        if (out)
            *out = ZSy::Application();
        return 0;
    }
    case SY_INFO_STOCK_BLOCK: {
        const char* name = va_arg(args, const char*);
        ZSyData** out = va_arg(args, ZSyData**);
        if (out)
            *out = strategy.StockBlock(name);
        return 0;
    }
    case SY_INFO_STOCK_NAMES: {
        const ZSyNameList** out = va_arg(args, const ZSyNameList**);
        if (out)
            *out = strategy.StockNames();
        return 0;
    }
    default:
        Alert("Unknown command for QuorinInfo: %d", command);
        return -1;
    }
}

} // namespace

// A plug-in may be written in C: no exception goes back through it.
extern "C" std::int32_t QuorinInfo(ZSyHandle* handle, std::int32_t command, ...)
{
    ZSy* strategy = handle ? static_cast<ZSy*>(handle->hostPrivate) : nullptr;
    if (!strategy)
        return -1;
    std::va_list args;
    va_start(args, command);
    // An exception becomes -1 inside the guard, so va_end is still reached.
    const std::int32_t result = GuardedCallOr("QuorinInfo", std::int32_t{-1},
                                              [&] { return answerQuorinInfo(*strategy, command, args); });
    va_end(args);
    return result;
}

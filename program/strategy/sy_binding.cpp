#include "sy_binding.h"

#include "classification.h"
#include "descriptor.h"
#include "strategy_alert.h"
#include "sy_version_info.h"

#include <algorithm>
#include <cstdarg>

namespace {
void* g_application = nullptr;
} // namespace

void ZSy::SetApplication(void* application)
{
    g_application = application;
}

void* ZSy::Application()
{
    return g_application;
}

struct ZSy::NameList {
    std::vector<std::string> names;
    std::vector<const char*> pointers;
    ZSyNameList list{};

    explicit NameList(std::vector<std::string> stockNames) : names(std::move(stockNames))
    {
        for (const std::string& name : names)
            pointers.push_back(name.c_str());
        list.count = static_cast<std::int32_t>(pointers.size());
        list.names = pointers.data();
    }
};

ZSy::ZSy(ZStrategyDocument* document, const std::string& descriptor)
    : ZStrategy(document), m_handle{&QuorinInfo, this}
{
    Bind(descriptor);
}

ZSy::~ZSy()
{
    if (m_bound)
        m_library.functions().exit(m_block->data());
    // The blocks go before the library, which the member order ensures.
}

void ZSy::Bind(const std::string& descriptor)
{
    const ZStrategyDescriptor parsed = ZStrategyDescriptor::Parse(descriptor);
    const std::string& path = parsed.path;
    m_block = std::make_unique<SyDataBlock>(parsed.letter, parsed.specification);

    const SyVersionRead version = ReadSyVersionInfo(path);
    if (version.status == SyVersionRead::NoInfo) {
        StrategyAlert("Cannot get infosize of " + path + "\n\n" + version.systemText);
        return;
    }
    if (version.status == SyVersionRead::Unreadable) {
        StrategyAlert("Cannot get fileversioninfo");
        return;
    }
    if (!version.info.fileVersionMajor) {
        StrategyAlert("Cannot find Root-version-block");
        return;
    }
    if (!version.info.Find("InternalName")) {
        StrategyAlert("Cannot find InternalName");
        return;
    }
    if (*version.info.fileVersionMajor <= 6) {
        StrategyAlert("U gebruikt een verouderde versie van " + path +
                      ".\nDeze zal niet correct werken.");
        return;
    }

    if (std::string failure = m_library.Load(path); !failure.empty()) {
        StrategyAlert(failure);
        return;
    }

    // Room for every day up to shortly after today, so that plug-ins see the
    // arrays at one address in the usual case; a longer series still fits.
    if (m_document)
        m_block->Reserve(static_cast<std::size_t>(std::max(0, m_document->TodayDayNumber() + 10)));

    const std::optional<ZClassification> classification = ZClassification::FromLetter(parsed.letter);
    if (!classification) {
        StrategyAlert("Unknown Classification");
        return;
    }
    m_stockOnly = classification->stockOnly;
    m_optionWriting = classification->optionWriting;
    if (!classification->moneyParameters)
        m_moneyParamCount = 0;

    ZSyData* block = m_block->data();
    std::int16_t count = 0;
    ZStratParam* params = nullptr;
    m_library.functions().init(block, &count, &params, &m_handle);
    m_strategyParamCount = params ? std::max<std::int16_t>(count, 0) : 0;
    m_strategyParams = params;
    block->strategyParamCount = m_strategyParamCount;
    block->strategyParams = m_strategyParams;
    block->moneyParamCount = m_moneyParamCount;
    block->moneyParams = m_moneyParams.data();
    m_bound = true;
}

std::string ZSy::GetName()
{
    if (!m_bound)
        return {};
    const char* name = m_library.functions().name(m_block->data());
    return name ? name : "";
}

std::int32_t ZSy::GetSignal(std::int32_t dayNumber)
{
    if (!m_bound)
        return ZSIGNAL_NOTHING;
    RefreshData();
    return m_library.functions().signal(m_block->data(), m_block->IndexOf(dayNumber), &m_handle);
}

void ZSy::GetSignals(std::int32_t startDay, std::int32_t endDay,
                     std::vector<std::int32_t>& days, std::vector<std::int32_t>& codes)
{
    days.clear();
    codes.clear();
    if (!m_bound)
        return;
    RefreshData();
    std::vector<std::int32_t> dayBuffer(kSignalCapacity);
    std::vector<std::int32_t> codeBuffer(kSignalCapacity);
    ZSyIntList dayList{dayBuffer.data(), 0, kSignalCapacity, kSignalCapacity};
    ZSyIntList codeList{codeBuffer.data(), 0, kSignalCapacity, kSignalCapacity};
    m_library.functions().signals(m_block->data(), startDay, endDay, &dayList, &codeList, &m_handle);
    // A plug-in that claims more than it was given room for is cut back.
    const std::int32_t size = std::clamp(std::min(dayList.size, codeList.size), 0, kSignalCapacity);
    days.assign(dayBuffer.begin(), dayBuffer.begin() + size);
    codes.assign(codeBuffer.begin(), codeBuffer.begin() + size);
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

void ZSy::RefreshData()
{
    ZSyData* block = m_block->data();
    block->days = m_days;
    if (!m_filledStock.empty() && m_filledStock == m_stockName && m_filledStart == m_startDay &&
        m_filledEnd == m_endDay)
        return;
    m_filledStock = m_stockName;
    m_filledStart = m_startDay;
    m_filledEnd = m_endDay;

    std::vector<ZSyClose> closes;
    if (m_document && !m_stockName.empty())
        m_document->GetCloses(m_stockName, closes);
    m_block->SetCloses(closes);
    const std::int32_t count = block->count;
    const std::int32_t start = m_block->IndexOf(m_startDay);
    const std::int32_t end = m_block->IndexOf(m_endDay);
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
    if (auto it = m_stockBlocks.find(name); it != m_stockBlocks.end())
        return it->second->data();

    std::vector<ZSyClose> closes;
    if (!m_document->GetCloses(name, closes))
        return nullptr;
    auto block = std::make_unique<SyDataBlock>('\0', "000");
    FillStockBlock(name, *block, closes);
    return m_stockBlocks.emplace(name, std::move(block)).first->second->data();
}

void ZSy::FillStockBlock(const std::string& stockName, SyDataBlock& block,
                         const std::vector<ZSyClose>& closes)
{
    block.SetCloses(closes);
    ZSyData* data = block.data();
    const std::int32_t today = block.IndexOf(m_document->TodayDayNumber());
    data->startIndex = 0;  // the first day of the calendar, or the first entry
    data->endIndex = today < data->count ? today : std::max(data->count - 1, 0);
    block.SetStockName(stockName);
}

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

extern "C" std::int32_t QuorinInfo(ZSyHandle* handle, std::int32_t command, ...)
{
    ZSy* strategy = handle ? static_cast<ZSy*>(handle->hostPrivate) : nullptr;
    if (!strategy)
        return -1;
    std::va_list args;
    va_start(args, command);
    std::int32_t result = 0;
    switch (command) {
    case SY_INFO_APPLICATION: {
        void** out = va_arg(args, void**);
        if (out)
            *out = ZSy::Application();
        break;
    }
    case SY_INFO_STOCK_BLOCK: {
        const char* name = va_arg(args, const char*);
        ZSyData** out = va_arg(args, ZSyData**);
        if (out)
            *out = strategy->StockBlock(name);
        break;
    }
    case SY_INFO_STOCK_NAMES: {
        const ZSyNameList** out = va_arg(args, const ZSyNameList**);
        if (out)
            *out = strategy->StockNames();
        break;
    }
    default:
        StrategyAlert("Unknown command for QuorinInfo: " + std::to_string(command));
        result = -1;
    }
    va_end(args);
    return result;
}

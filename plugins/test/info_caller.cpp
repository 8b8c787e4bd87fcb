// A strategy for the binder's tests that asks the host through QuorinInfo.
// Its specification names two stocks, "first,second"; its information text
// reports what each command gave.
#include "sy_plugin.h"

#include <cstdio>
#include <map>
#include <string>

// SyInformation calls the host back with each known command and joins the answers into one text of
// key=value fields. SyInit has to run before SyPrepare: SyPrepare gets no handle and takes the one
// SyInit stored for the block. SyExit drops what both maps hold for that block, and no signals are
// ever given.
SY_VERSION_INFO("FileVersion=7.0.0.0\nInternalName=TestInfo\n");

namespace {

// Owns the texts SyInformation returns: a pointer it gave out holds until the next call for that
// block or SyExit.
std::map<const ZSyData*, std::string> g_texts;
std::map<const ZSyData*, ZSyHandle*> g_handles;

// Null is spelled out because what %p prints for it differs between C libraries.
std::string pointer(const void* p)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return p ? text : "null";
}

// Fields are parted by slashes. The classification goes in as a number: for another stock's block
// it is 0, and as a character that would end the text early for a reader of the C string.
std::string describe(const ZSyData* block)
{
    if (!block)
        return "null";
    return std::string(block->stockName) + "/" + std::to_string(block->count) + "/" +
           std::to_string(block->startIndex) + "/" + std::to_string(block->endIndex) + "/" +
           std::to_string(static_cast<int>(block->classification)) + "/" + block->specification +
           "/" + std::to_string(block->days) + "/" + std::to_string(block->strategyParamCount);
}

} // namespace

SY_EXPORT void SyInit(ZSyData* block, int16_t* strategyParamCount, ZStratParam** strategyParams,
                      ZSyHandle* handle)
{
    g_handles[block] = handle;
    *strategyParamCount = 0;
    *strategyParams = nullptr;
}

SY_EXPORT void SyExit(ZSyData* block)
{
    g_texts.erase(block);
    g_handles.erase(block);
}

SY_EXPORT int32_t SySignal(ZSyData*, int32_t, ZSyHandle*)
{
    return ZSIGNAL_NOTHING;
}

SY_EXPORT void SySignals(ZSyData*, int32_t, int32_t, ZSyIntList* days, ZSyIntList* codes,
                         ZSyHandle*)
{
    days->size = 0;
    codes->size = 0;
}

SY_EXPORT int32_t SyDrawChart(ZSyData*, IChartservChart*, ZSyHandle*)
{
    return 0;
}

SY_EXPORT const char* SyInformation(ZSyData* block, ZSyHandle* handle)
{
    const std::string spec = block->specification;
    const std::size_t comma = spec.find(',');
    // Without a comma, substr up to npos takes the whole specification as the first name and the
    // second stays empty.
    const std::string first = spec.substr(0, comma);
    const std::string second = comma == std::string::npos ? "" : spec.substr(comma + 1);

    void* application = nullptr;
    ZSyData* a1 = nullptr;
    ZSyData* a2 = nullptr;
    ZSyData* b = nullptr;
    // Starts as a non-null value, so "null" in the text proves that the host wrote the result for
    // the null name.
    ZSyData* none = reinterpret_cast<ZSyData*>(1);
    const ZSyNameList* names = nullptr;
    handle->quorinInfo(handle, SY_INFO_APPLICATION, &application);
    handle->quorinInfo(handle, SY_INFO_STOCK_BLOCK, first.c_str(), &a1);
    handle->quorinInfo(handle, SY_INFO_STOCK_BLOCK, second.c_str(), &b);
    // Asked again after the other stock, so that a1 and a2 show whether the same name still gives
    // the same block.
    handle->quorinInfo(handle, SY_INFO_STOCK_BLOCK, first.c_str(), &a2);
    handle->quorinInfo(handle, SY_INFO_STOCK_BLOCK, static_cast<const char*>(nullptr), &none);
    handle->quorinInfo(handle, SY_INFO_STOCK_NAMES, &names);

    std::string nameText = names ? "" : "null";
    for (int32_t i = 0; names && i < names->count; ++i)
        nameText += (i ? "," : "") + std::string(names->names[i]);

    std::string& text = g_texts[block];
    text = "app=" + pointer(application) + ";a1=" + pointer(a1) + ";a2=" + pointer(a2) +
           ";b=" + pointer(b) + ";none=" + pointer(none) + ";names=" + nameText +
           ";first=" + describe(a1) + ";second=" + describe(b);
    // An empty history has no first or last day to read.
    if (a1 && a1->count > 0)
        text += ";a1days=" + std::to_string(a1->dayNumbers[0]) + ".." +
                std::to_string(a1->dayNumbers[a1->count - 1]);
    return text.c_str();
}

// Asks an unknown command, so the host's answer to it can be seen.
SY_EXPORT int32_t SyPrepare(ZSyData* block)
{
    ZSyHandle* handle = g_handles[block];
    return handle->quorinInfo(handle, 42);
}

SY_EXPORT const char* SyName(ZSyData*)
{
    return "Info-A";
}

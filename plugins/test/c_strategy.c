/* A strategy written in C, so that the contract header stays usable from C:
 * it never signals and has no parameters. */
#include "sy_plugin.h"

/* Gives every entry point the contract requires a fixed answer and keeps no state of its own, so
   SyExit has nothing to release and no call depends on an earlier one. */
SY_VERSION_INFO("FileVersion=7.0.0.0\nInternalName=TestC\n");

void SyInit(ZSyData* block, int16_t* strategyParamCount, ZStratParam** strategyParams,
            ZSyHandle* handle)
{
    (void)block;
    (void)handle;
    *strategyParamCount = 0;
    *strategyParams = NULL;
}

void SyExit(ZSyData* block)
{
    (void)block;
}

int32_t SySignal(ZSyData* block, int32_t index, ZSyHandle* handle)
{
    (void)block;
    (void)index;
    (void)handle;
    return ZSIGNAL_NOTHING;
}

void SySignals(ZSyData* block, int32_t startDay, int32_t endDay, ZSyIntList* days,
               ZSyIntList* codes, ZSyHandle* handle)
{
    (void)block;
    (void)startDay;
    (void)endDay;
    (void)handle;
    /* Both sizes are set, since the contract wants the two lists equally long; data is left alone. */
    days->size = 0;
    codes->size = 0;
}

int32_t SyDrawChart(ZSyData* block, IChartservChart* chart, ZSyHandle* handle)
{
    (void)block;
    (void)chart;
    (void)handle;
    return 0;
}

const char* SyInformation(ZSyData* block, ZSyHandle* handle)
{
    (void)handle;
    /* Points into the block itself, so the text changes when the host fills in another stock. */
    return block->stockName;
}

int32_t SyPrepare(ZSyData* block)
{
    (void)block;
    return 0;
}

const char* SyName(ZSyData* block)
{
    (void)block;
    return "In C-A";
}

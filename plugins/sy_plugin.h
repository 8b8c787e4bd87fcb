/*
 * Quorin strategy plug-in contract.
 *
 * A strategy plug-in is a shared library named "<name>.sy" in the strategy
 * directory. It carries its version information as data (SY_VERSION_INFO)
 * and exports the C functions declared below. Build it with
 *   g++ -shared -fPIC -o mystrategy.sy mystrategy.cpp
 *
 * Memory: whatever the host allocates (data blocks, their arrays, the
 * specification, signal lists, name lists, money parameters) the host frees;
 * plug-ins never free or reallocate it. Whatever a plug-in returns (its
 * parameter table, its name, its information text) stays the plug-in's and
 * must stay valid as documented per function. Texts are UTF-8.
 *
 * The host may load one plug-in file for several strategies at once; they
 * share the library's globals, so keep per-strategy state keyed by the block.
 * An optimisation runs its strategies on several threads and writes each
 * one's parameter table at every step: keep a strategy's table and state on
 * cache lines of their own (an allocation aligned to 64 bytes, as the
 * examples do), or the other threads' lookups slow down with every write.
 */
#ifndef QUORIN_SY_PLUGIN_H
#define QUORIN_SY_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

/* The chart component's interface (chartserv_interfaces.h), opaque here. */
typedef struct IChartservChart IChartservChart;

#ifdef __cplusplus
#define SY_EXTERN_C extern "C"
#else
#define SY_EXTERN_C
#endif

#define SY_EXPORT SY_EXTERN_C __attribute__((visibility("default")))

/* ---- Version information --------------------------------------------------
 * One text in the ELF section ".sy_version": lines "Key=Value" separated by
 * '\n'. Keys:
 *   FileVersion   "major.minor.build.revision"; the major number must exceed 6
 *   InternalName  the plug-in's internal name (required)
 *   NrSpecs       decimal count of specifications (optional, 0 when absent)
 *   Spec0 ...     one text per specification, Spec0 to Spec<NrSpecs-1>
 * The host reads it from the file without loading the library.
 * Example:
 *   SY_VERSION_INFO("FileVersion=7.0.0.0\nInternalName=MACross\n"
 *                   "NrSpecs=2\nSpec0=Aandelen\nSpec1=Opties\n");
 */
#define SY_VERSION_SECTION ".sy_version"
#define SY_VERSION_INFO(text)                                                  \
    __attribute__((used, section(SY_VERSION_SECTION))) static const char       \
        sy_version_info_[] = text

/* ---- Signal codes (ZSignal) ---------------------------------------------- */
enum {
    ZSIGNAL_NOTHING = 0,
    ZSIGNAL_STOP_SHORT = 1,
    ZSIGNAL_STOP_LONG = 2,
    ZSIGNAL_GO_LONG = 3,
    ZSIGNAL_GO_SHORT = 4,
    ZSIGNAL_STOP_ALL = 5,
    ZSIGNAL_BUY_STOCK = 6,
    ZSIGNAL_SELL_STOCK = 7
};

/* ---- Parameter record -----------------------------------------------------
 * step > 0: additive step; step < 0: the value moves over the multiples of
 * |step| by the factors 1, 2, 3, 5, 8, 13, 21. lowestBest != 0: of two
 * otherwise equal results the lower value of this parameter wins.
 * The host optimises by writing `value`; plug-ins read it on every call. */
typedef struct ZStratParam {
    int32_t value;
    int32_t lower;
    int32_t upper;
    int32_t step;
    int16_t lowestBest;
    const char* name;
} ZStratParam;

/* ---- Data block shared with the plug-in ------------------------------------
 * Own block: the host fills it with the current stock before every call that
 * needs prices (not before SyName, SyPrepare, SyInit, SyExit). The arrays may
 * move when a longer price history is filled in: read the pointers from the
 * block on every call, never keep them.
 * Other-stock blocks (QuorinInfo command 1): classification 0, specification
 * "000", days and parameter fields 0; they never move or change until the
 * strategy is destroyed. */
typedef struct ZSyData {
    int32_t* dayNumbers;   /* ascending day numbers (0 = 1996-03-01) with a close */
    int32_t* prices;       /* close in cents for each of those days */
    int32_t count;         /* entries used */
    int32_t startIndex;    /* index of the period's first day */
    int32_t endIndex;      /* index of the period's last day */
    int32_t days;          /* the period length setting, calendar days */
    int16_t strategyParamCount;
    int16_t moneyParamCount;       /* 4 for S, O, P; 0 for A, F, W */
    ZStratParam* strategyParams;   /* the plug-in's table (from SyInit) */
    ZStratParam* moneyParams;      /* the host's table */
    char classification;           /* A, S, F, O, W or P */
    const char* specification;     /* the chosen specification, "" when none */
    char stockName[20];            /* at most 19 bytes of the name, NUL-terminated */
} ZSyData;

/* Growable int32 list; the host passes it empty with `capacity` free slots.
 * Write at most `capacity` entries to `data` and set `size`. */
typedef struct ZSyIntList {
    int32_t* data;
    int32_t size;
    int32_t growBy;
    int32_t capacity;
} ZSyIntList;

/* Stock names of the price document (QuorinInfo command 2). */
typedef struct ZSyNameList {
    int32_t count;
    const char* const* names;
} ZSyNameList;

/* ---- Host callback ---------------------------------------------------------
 * Every call receives the strategy handle; its first field is the host
 * callback, the rest is private to the host:
 *   handle->quorinInfo(handle, command, ...)
 * Commands (the result is 0 when the command is known, -1 otherwise):
 *   0  void** out                      *out = the application (opaque)
 *   1  const char* name, ZSyData** out *out = the full price history of that
 *      stock (same block for the same name), NULL when there is none
 *   2  const ZSyNameList** out         *out = all stock names in the order of
 *      the stock list, NULL without a price document; the list stays valid
 *      until the strategy is destroyed */
typedef struct ZSyHandle ZSyHandle;
typedef int32_t (*ZSyQuorinInfo)(ZSyHandle* handle, int32_t command, ...);
struct ZSyHandle {
    ZSyQuorinInfo quorinInfo;
    void* hostPrivate;
};

enum { SY_INFO_APPLICATION = 0, SY_INFO_STOCK_BLOCK = 1, SY_INFO_STOCK_NAMES = 2 };

/* ---- Entry points, looked up in this order --------------------------------
 * All are required except SyReserved. */

/* 1: fill the parameter count and table; the table stays valid until SyExit. */
typedef void (*SyInitFn)(ZSyData* block, int16_t* strategyParamCount,
                         ZStratParam** strategyParams, ZSyHandle* handle);
/* 2: the strategy is being destroyed; release what belongs to this block. */
typedef void (*SyExitFn)(ZSyData* block);
/* 3: the ZSignal code of the day at `index` (== count for a day without price). */
typedef int32_t (*SySignalFn)(ZSyData* block, int32_t index, ZSyHandle* handle);
/* 88: the signals of days startDay..endDay: ascending day numbers in `days`,
 * their codes in `codes`, both with the same size. */
typedef void (*SySignalsFn)(ZSyData* block, int32_t startDay, int32_t endDay,
                            ZSyIntList* days, ZSyIntList* codes, ZSyHandle* handle);
/* 99: draw the strategy's own lines into the chart; returns 0 when it drew nothing. */
typedef int32_t (*SyDrawChartFn)(ZSyData* block, IChartservChart* chart,
                                 ZSyHandle* handle);
/* 5: a text about the current state; valid until the next call for this block. */
typedef const char* (*SyInformationFn)(ZSyData* block, ZSyHandle* handle);
/* 6: prepare the parameters before an optimisation; the result is not used. */
typedef int32_t (*SyPrepareFn)(ZSyData* block);
/* 7: the strategy's name ending in a two-character suffix whose last
 * character is the classification letter, e.g. "Gemiddelden-A"; valid
 * until SyExit. */
typedef const char* (*SyNameFn)(ZSyData* block);
/* 8: reserved; looked up, never called. */
typedef void (*SyReservedFn)(void);

/* Declarations for plug-in writers: define these with the same signatures. */
SY_EXPORT void SyInit(ZSyData* block, int16_t* strategyParamCount,
                      ZStratParam** strategyParams, ZSyHandle* handle);
SY_EXPORT void SyExit(ZSyData* block);
SY_EXPORT int32_t SySignal(ZSyData* block, int32_t index, ZSyHandle* handle);
SY_EXPORT void SySignals(ZSyData* block, int32_t startDay, int32_t endDay,
                         ZSyIntList* days, ZSyIntList* codes, ZSyHandle* handle);
SY_EXPORT int32_t SyDrawChart(ZSyData* block, IChartservChart* chart, ZSyHandle* handle);
SY_EXPORT const char* SyInformation(ZSyData* block, ZSyHandle* handle);
SY_EXPORT int32_t SyPrepare(ZSyData* block);
SY_EXPORT const char* SyName(ZSyData* block);
SY_EXPORT void SyReserved(void);

#define SY_NAME_INIT "SyInit"
#define SY_NAME_EXIT "SyExit"
#define SY_NAME_SIGNAL "SySignal"
#define SY_NAME_SIGNALS "SySignals"
#define SY_NAME_DRAW_CHART "SyDrawChart"
#define SY_NAME_INFORMATION "SyInformation"
#define SY_NAME_PREPARE "SyPrepare"
#define SY_NAME_NAME "SyName"
#define SY_NAME_RESERVED "SyReserved"

#ifdef __cplusplus
static_assert(sizeof(void*) == 8, "the plug-in contract is 64-bit");
static_assert(sizeof(ZStratParam) == 32 && offsetof(ZStratParam, lowestBest) == 16 &&
                  offsetof(ZStratParam, name) == 24,
              "ZStratParam layout");
static_assert(sizeof(ZSyData) == 96 && offsetof(ZSyData, count) == 16 &&
                  offsetof(ZSyData, days) == 28 &&
                  offsetof(ZSyData, strategyParamCount) == 32 &&
                  offsetof(ZSyData, strategyParams) == 40 &&
                  offsetof(ZSyData, moneyParams) == 48 &&
                  offsetof(ZSyData, classification) == 56 &&
                  offsetof(ZSyData, specification) == 64 &&
                  offsetof(ZSyData, stockName) == 72,
              "ZSyData layout");
static_assert(sizeof(ZSyIntList) == 24 && offsetof(ZSyIntList, capacity) == 16,
              "ZSyIntList layout");
static_assert(sizeof(ZSyNameList) == 16 && offsetof(ZSyNameList, names) == 8,
              "ZSyNameList layout");
static_assert(sizeof(ZSyHandle) == 16 && offsetof(ZSyHandle, quorinInfo) == 0,
              "ZSyHandle layout");
#else
_Static_assert(sizeof(ZSyData) == 96, "ZSyData layout");
_Static_assert(sizeof(ZStratParam) == 32, "ZStratParam layout");
#endif

#endif /* QUORIN_SY_PLUGIN_H */

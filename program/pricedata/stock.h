#pragma once
// ZStock: one stock, index, currency or commodity of a price document, with
// its import and option settings, daily closes, dividends, option series and
// the per-day cache of its implied volatility.
#include "dated_series.h"
#include "day_cache.h"
#include "day_series.h"
#include "option_series.h"
#include "pool.h"
#include "zlist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Archive;
class CQuorinDoc;

enum ZStockLoadType : std::int16_t {
    kLoadImport = 0,             // "import fonds"
    kLoadStandardOption = 1,     // "standaard optiefonds"
    kLoadOptionHighLow = 2,      // "optiefonds met hoog/laag melding"
    kLoadOptionHighLowLists = 3, // "... en aparte call/put lijst"
    kLoadStandardNoOption = 4,   // "standaard niet-optiefonds"
    kLoadSingleValue = 5,        // "enkelwaardig fonds"
};

class ZStock final : public ZPooled<ZPoolStock> {
public:
    static constexpr int kCurrentVersion = 11;

    ZStock();
    explicit ZStock(std::string stockName);
    ~ZStock();
    ZStock(const ZStock&) = delete;
    ZStock& operator=(const ZStock&) = delete;

    std::string GetName() const { return name; }
    std::string GetTariffName() const { return tariffName; }

    // The contract of the document's stock lists: names compare byte-wise.
    bool IsEqual(const ZStock* other) const { return name == other->name; }
    bool Differs(const ZStock* key) const { return name != key->name; }
    bool IsLess(const ZStock* other) const { return name < other->name; }

    void SetPriceAt(const ZDate& date, int cents) { prices->SetValueAt(date, cents); }
    void SetPrice(unsigned day, int cents) { prices->SetValue(day, cents); }

    // Reads (on a fresh stock) or writes one record; the writer always writes
    // the current layout. A read that finds no name leaves the name empty,
    // which ends the list of stocks; a name cut off by damage throws.
    void Serialize(Archive& ar, short version);
    // The settings of the stocks that files before version 5 carried implicitly.
    void SetLegacyDefaults();

    // Implied volatility (per year) from the stock's own option quotes, cached per day.
    void AttachDocument(CQuorinDoc* doc);
    double GetImpliedVolatility(unsigned day);
    double ComputeImpliedVolatility(const CQuorinDoc* doc, unsigned day) const;
    double OptionImpliedVolatility(const CQuorinDoc* doc, const ZOptionSeries* series, unsigned day,
                                   bool isCall) const;

    std::vector<std::string> importNames;    // "Naam in bestand"
    std::vector<std::string> abbreviations;  // "Afkorting"
    std::int16_t autoImport = 0;
    std::int16_t hasOptions = 0;
    std::int16_t teletextPage = 0;
    std::int16_t loadType = kLoadImport;
    std::int16_t firstTerms[3] = {0, 0, 0};   // months of the first option cycle, 0 = none
    std::int16_t secondTerms[3] = {3, 6, 0};
    std::int16_t startMonth = 1;
    std::int16_t strikeStep = 250;            // cents
    std::int32_t categoryMask = 0;            // bit i: category i of the document
    std::int32_t marginPercent = 50;
    std::string name;
    std::unique_ptr<ZDaySeries> prices;
    std::unique_ptr<ZDayCache> volatilityCache;  // volatility x 1,000,000 per day; null until attached
    std::unique_ptr<ZDatedSeries> dividends;
    std::unique_ptr<ZList<ZOptionSeries>> calls;  // ascending by expiry and strike
    std::unique_ptr<ZList<ZOptionSeries>> puts;
    std::string tariffName;                       // empty: the document's default schema
    CQuorinDoc* document = nullptr;

private:
    void ReadRecord(Archive& ar, short version);
    void WriteRecord(Archive& ar) const;
};

// A stock from the block pool; throws std::bad_alloc when the pool is exhausted.
ZStock* NewStock(std::string name = {});

#pragma once
// The strategy records that sector documents keep per sector and module
// documents build for optimisation: ZStratInfo, a chosen strategy with its
// parameter values, its result and the signals it computed, and
// ZSignalSeries, the per-day store of those signals. ZStratSchema lives in
// strategy_schema.h.
//
// ZStratInfo's stored form: GUID, framework-string name and second name,
// int32 date (yyyymmdd), counted-string strategy key, schema GUID, int32
// value, int32 n, then n times a counted-string parameter name and an int32
// value. Signals and the current signal are never stored.
#include "com_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Archive;
class CQuorinDoc;
class ZDaySeries;
class ZStock;
struct ZStratSchema;

// One int32 per day number in [FirstDay, LastDay], 0 where nothing was set.
class ZSignalSeries {
public:
    bool IsEmpty() const { return m_values.empty(); }
    std::int32_t FirstDay() const { return m_firstDay; }
    std::int32_t LastDay() const { return m_lastDay; }

    // 0 outside the window or when empty. Inline: engines read it for every entry and day.
    std::int32_t Get(std::int32_t day) const
    {
        if (m_values.empty() || day < m_firstDay || day > m_lastDay)
            return 0;
        return m_values[static_cast<std::size_t>(day - m_firstDay)];
    }
    // Grows the window by 100 days beyond the day (not below day 0) where
    // needed; negative days are ignored.
    void Set(std::int32_t day, std::int32_t value);

private:
    static constexpr std::int32_t kMargin = 100;

    std::vector<std::int32_t> m_values;
    std::int32_t m_firstDay = 0;
    std::int32_t m_lastDay = 0;
};

// What ComputeSignals needs of the document that owns the record (the
// sector document): its price document and its schemas.
class ZStratInfoOwner {
public:
    virtual ~ZStratInfoOwner() = default;
    virtual CQuorinDoc* PriceDocument() = 0;
    // The schema with that GUID, or null.
    virtual const ZStratSchema* FindSchema(const GUID& guid) = 0;
};

class ZStratInfo {
public:
    static constexpr std::int32_t kDefaultDate = 20000101;
    static constexpr int kNoSignal = 8;

    // Empty names and key, a new GUID, date 20000101, value -1.
    ZStratInfo();
    // Everything but the signals (and the current signal, which follows them).
    ZStratInfo(const ZStratInfo& other);
    ZStratInfo& operator=(const ZStratInfo& other);
    virtual ~ZStratInfo();

    // Reads or writes the record; reading appends the parameters. A read
    // throws ArchiveException on damage and then leaves the record as it was.
    virtual void Serialize(Archive& ar);

    // The key's classification letter: W or P writes options, A or S trades shares only.
    bool IsWriting() const;
    bool IsStockOnly() const;

    // Fills the signals of the period of the record's schema up to today
    // with the stored strategy and parameters on stock. A record without a
    // value (0 or less) gets an empty series and binds nothing; one whose
    // strategy or schema cannot be found keeps its signals.
    void ComputeSignals(ZStock* stock, ZStratInfoOwner& owner);

    // A new stock named after a sector whose closes are the sector's index;
    // for option classifications (F, O, P, W) with a made-up call per day,
    // valued at the members' mean implied volatility. The caller owns it.
    std::unique_ptr<ZStock> BuildSectorStock(const std::string& sectorName, const ZDaySeries& index,
                                             const std::vector<std::string>& memberNames, CQuorinDoc* doc) const;

    std::string name;
    std::string secondName;
    GUID guid{};
    std::int32_t date = kDefaultDate;
    std::string key;
    GUID schemaGuid{};
    std::int32_t value = -1;  // -1 or 0: none
    std::vector<std::string> paramNames;
    std::vector<std::int32_t> paramValues;
    std::unique_ptr<ZSignalSeries> signals;
    int currentSignal = kNoSignal;  // the sector views' signal of today; never stored

private:
    char ClassificationLetter() const { return key.empty() ? '\0' : key.back(); }
};

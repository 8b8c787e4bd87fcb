/*
 * Stores and loads strategy schemas and chosen strategies, and turns a chosen strategy into a
 * signal per day. Loading gathers every field before it touches the record, so an exception
 * halfway changes nothing. ComputeSignals finds the strategy through the host and the schema and
 * prices through the owner, runs the strategy over the schema's period and replaces the old series
 * only at the end. BuildSectorStock makes a stock from a sector's index, with calls where the
 * strategy's classification needs options.
 */
#include "strat_records.h"

#include "archive.h"
#include "counted_string.h"
#include "framework_string.h"
#include "quorin_doc.h"
#include "record_guid.h"
#include "strategy_host.h"
#include "strategy_schema.h"
#include "sy_binding.h"

#include <algorithm>

// ---- ZStratSchema ---------------------------------------------------------------

ZStratSchema::ZStratSchema() : guid(NewGuid()) {}

void ZStratSchema::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        WriteGuid(ar, guid);
        WriteFrameworkString(ar, name);
        ar.writeDouble(maxTransaction);
        ar.writeInt32(initialDeposit);
        ar.writeInt32(period);
        ar.writeInt32(consistency);
        ar.writeInt32(evaluation);
        return;
    }
    // Reading goes into a separate object, so a throw from the archive leaves this schema intact.
    // The GUID its constructor draws is overwritten at once.
    ZStratSchema read;
    read.guid = ReadGuid(ar);
    read.name = ReadFrameworkString(ar);
    read.maxTransaction = ar.readDouble();
    read.initialDeposit = ar.readInt32();
    read.period = ar.readInt32();
    read.consistency = ar.readInt32();
    read.evaluation = ar.readInt32();
    *this = read;
}

// ---- ZSignalSeries --------------------------------------------------------------

void ZSignalSeries::Set(std::int32_t day, std::int32_t value)
{
    if (day < 0)
        return;
    if (m_values.empty()) {
        // A first day of 50 gives the window 0 to 150, which is 151 values.
        m_firstDay = std::max(0, day - kMargin);
        m_lastDay = day + kMargin;
        m_values.assign(static_cast<std::size_t>(m_lastDay - m_firstDay + 1), 0);
    } else if (day < m_firstDay) {
        // With a window that starts at 500, day 300 moves the start to 200 and puts 300 zeros in
        // front. The count needs the old m_firstDay, so that is updated last.
        const std::int32_t first = std::max(0, day - kMargin);
        m_values.insert(m_values.begin(), static_cast<std::size_t>(m_firstDay - first), 0);
        m_firstDay = first;
    } else if (day > m_lastDay) {
        m_lastDay = day + kMargin;
        m_values.resize(static_cast<std::size_t>(m_lastDay - m_firstDay + 1), 0);
    }
    m_values[static_cast<std::size_t>(day - m_firstDay)] = value;
}

// ---- ZStratInfo -----------------------------------------------------------------

ZStratInfo::ZStratInfo() : guid(NewGuid()) {}

// The copy keeps the GUID instead of drawing a new one, so it still names the same record.
ZStratInfo::ZStratInfo(const ZStratInfo& other)
    : name(other.name),
      secondName(other.secondName),
      guid(other.guid),
      date(other.date),
      key(other.key),
      schemaGuid(other.schemaGuid),
      value(other.value),
      paramNames(other.paramNames),
      paramValues(other.paramValues)
{
}

ZStratInfo& ZStratInfo::operator=(const ZStratInfo& other)
{
    if (this != &other) {
        // Everything that can run out of memory happens in this copy; the moves after it cannot
        // leave the record half assigned.
        ZStratInfo copy(other);
        name = std::move(copy.name);
        secondName = std::move(copy.secondName);
        guid = copy.guid;
        date = copy.date;
        key = std::move(copy.key);
        schemaGuid = copy.schemaGuid;
        value = copy.value;
        paramNames = std::move(copy.paramNames);
        paramValues = std::move(copy.paramValues);
        // The old signals were computed with the replaced strategy and parameters, so they no
        // longer apply.
        signals.reset();
        currentSignal = kNoSignal;
    }
    return *this;
}

ZStratInfo::~ZStratInfo() = default;

namespace {

std::string readCounted(Archive& ar)
{
    std::string text;
    if (ReadCountedString(ar, &text) != 0)
        throw ArchiveException(ArchiveException::EndOfFile, "counted string runs past the end of the data");
    return text;
}

} // namespace

void ZStratInfo::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        WriteGuid(ar, guid);
        WriteFrameworkString(ar, name);
        WriteFrameworkString(ar, secondName);
        ar.writeInt32(date);
        WriteCountedString(ar, key);
        WriteGuid(ar, schemaGuid);
        ar.writeInt32(value);
        ar.writeInt32(static_cast<std::int32_t>(paramNames.size()));
        for (std::size_t i = 0; i < paramNames.size(); ++i) {
            WriteCountedString(ar, paramNames[i]);
            // The number of names decides the count: a name without a value is stored as 0, and
            // values beyond the last name are dropped.
            ar.writeInt32(i < paramValues.size() ? paramValues[i] : 0);
        }
        return;
    }
    const GUID readGuid = ReadGuid(ar);
    std::string readName = ReadFrameworkString(ar);
    std::string readSecond = ReadFrameworkString(ar);
    const std::int32_t readDate = ar.readInt32();
    std::string readKey = readCounted(ar);
    const GUID readSchema = ReadGuid(ar);
    const std::int32_t readValue = ar.readInt32();
    const std::int32_t count = ar.readInt32();
    // Each parameter takes at least a length and a value.
    constexpr std::size_t kSmallestParameter = 2 + 4;
    // Checked before reserving, so a damaged count cannot ask for huge memory: 60 remaining bytes
    // allow at most 10 parameters. Dividing the remainder avoids an overflow that multiplying the
    // count could cause.
    if (count < 0 || static_cast<std::size_t>(count) > ar.remaining() / kSmallestParameter)
        throw ArchiveException(ArchiveException::BadFormat, "parameter count does not fit the data");
    std::vector<std::string> names;
    std::vector<std::int32_t> values;
    names.reserve(static_cast<std::size_t>(count));
    values.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        names.push_back(readCounted(ar));
        values.push_back(ar.readInt32());
    }
    guid = readGuid;
    name = std::move(readName);
    secondName = std::move(readSecond);
    date = readDate;
    key = std::move(readKey);
    schemaGuid = readSchema;
    value = readValue;
    // Parameters are appended while other fields are replaced: a record that holds two and reads
    // three ends with five. Load into a fresh record to get just the stored ones.
    paramNames.insert(paramNames.end(), names.begin(), names.end());
    paramValues.insert(paramValues.end(), values.begin(), values.end());
}

bool ZStratInfo::IsWriting() const
{
    // An empty key gives '\0', so both this and IsStockOnly return false for it.
    const char letter = ClassificationLetter();
    return letter == 'W' || letter == 'P';
}

bool ZStratInfo::IsStockOnly() const
{
    const char letter = ClassificationLetter();
    return letter == 'A' || letter == 'S';
}

void ZStratInfo::ComputeSignals(ZStock* stock, ZStratInfoOwner& owner)
{
    if (value <= 0 || !stock) {
        signals = std::make_unique<ZSignalSeries>();
        return;
    }
    const std::string descriptor = GetStrategyHost().FindStrategyDescriptor(key);
    // From here on a missing descriptor, schema or price document returns early and keeps the
    // earlier signals, whereas a strategy that does not bind or select its stock replaces them
    // with an empty series.
    if (descriptor.empty())
        return;
    const ZStratSchema* schema = owner.FindSchema(schemaGuid);
    CQuorinDoc* doc = owner.PriceDocument();
    if (!schema || !doc)
        return;

    ZSy strategy(doc, descriptor);
    auto computed = std::make_unique<ZSignalSeries>();
    if (strategy.IsBound()) {
        strategy.ApplySchema(schema);
        // SelectStock receives only a name, so the stock is handed to the document first.
        doc->AddDerivedStock(stock);
        if (strategy.SelectStock(stock->name.c_str(), ZDate()) == 0) {
            for (std::size_t i = 0; i < paramNames.size() && i < paramValues.size(); ++i)
                strategy.SetParameter(paramNames[i].c_str(), paramValues[i]);
            const std::int32_t today = ZCalendar::Today().GetDayNumber();
            // Both ends are included: with today at day 20000 and a period of 365, days 19635 to
            // 20000 are computed, 366 in all.
            for (std::int32_t day = std::max(0, today - schema->period); day <= today; ++day) {
                // A negative price means the day has no close; it gets 0 without asking the
                // strategy.
                const bool priced = stock->prices->GetValue(static_cast<unsigned>(day)) >= 0;
                computed->Set(day, priced ? strategy.GetSignal(*ZCalendar::GetDate(day)) : 0);
            }
        }
    }
    signals = std::move(computed);
}

namespace {

bool hasOptionClassification(char letter)
{
    return letter == 'F' || letter == 'O' || letter == 'P' || letter == 'W';
}

// The expiry of the made-up call of a day: the first quarter month at or
// after the day's month, three months on, as the first of that month.
ZDate sectorCallExpiry(ZDate day)
{
    int year = day.Year();
    // Quarter months are January, April, July and October. January gives 4 and February 7;
    // November gives 16, which wraps to April of the next year.
    int month = (day.Month() + 1) / 3 * 3 + 1 + 3;  // quarter month at or after, plus three
    if (month > 12) {
        month -= 12;
        ++year;
    }
    ZDate expiry;
    expiry.Set(year, month, 1, false);
    return expiry;
}

double meanImpliedVolatility(const std::vector<ZStock*>& members, unsigned day)
{
    double sum = 0;
    int count = 0;
    // A volatility of 0 counts as unknown and stays out of the mean: 0.2, 0 and 0.4 give 0.3.
    // Without any known value the result is 0.
    for (ZStock* member : members)
        if (const double volatility = member->GetImpliedVolatility(day); volatility != 0) {
            sum += volatility;
            ++count;
        }
    return count ? sum / count : 0.0;
}

} // namespace

std::unique_ptr<ZStock> ZStratInfo::BuildSectorStock(const std::string& sectorName, const ZDaySeries& index,
                                                     const std::vector<std::string>& memberNames,
                                                     CQuorinDoc* doc) const
{
    auto stock = std::make_unique<ZStock>(sectorName);
    if (index.IsEmpty())
        return stock;
    for (unsigned day = index.GetFirstDay(); day <= index.GetLastDay(); ++day)
        if (const int close = index.GetValue(day); close >= 0)
            stock->SetPrice(day, close);
    // Other classifications need only the closes, and without a document the calls cannot be
    // valued.
    if (!hasOptionClassification(ClassificationLetter()) || !doc)
        return stock;

    doc->ResetStockCaches();
    std::vector<ZStock*> members;
    // Members that are not found or have no options are skipped without notice; if none remain,
    // the calls are valued at volatility 0.
    for (const std::string& member : memberNames)
        if (ZStock* found = doc->FindStock(member); found && found->hasOptions)
            members.push_back(found);
    for (unsigned day = index.GetFirstDay(); day <= index.GetLastDay(); ++day) {
        // A day without a close has nothing to value the call on.
        const int close = index.GetValue(day);
        if (close < 0)
            continue;
        const ZDate date = *ZCalendar::GetDate(static_cast<int>(day));
        // Integer division puts the strike at the next multiple of 1000 strictly above the close:
        // 45678 and 45000 both give 46000.
        const ZOptionSeries key(sectorCallExpiry(date), close / 1000 * 1000 + 1000);
        // Days with the same expiry and strike share one series, so a new one is added only when
        // the close or the quarter moves on.
        ZOptionSeries* series = stock->calls->Find(&key);
        if (!series) {
            series = new ZOptionSeries(key.expiry, key.strike);
            stock->calls->Add(series);
        }
        series->SetPrice(day, doc->OptionValue(close, series, date, meanImpliedVolatility(members, day), 1, nullptr));
    }
    return stock;
}

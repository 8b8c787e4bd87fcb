/*
 * Holds the sectors with their member stocks and strategy entries, and computes how closely the
 * members move together. ComputeIndex lets each member scale its closes to a common mean, averages
 * those series into the sector's index and correlates the members with it through the document.
 * Prices are looked up by stock name in the price document, so a stock it does not know leaves its
 * member without a series. Copying a sector or a member takes its settings but not its computed
 * series. Members and sectors are put in their sorted place on insertion, while strategy entries
 * stay in the order in which they were added.
 */
#include "sector.h"

#include "archive.h"
#include "quorin_doc.h"
#include "sector_doc.h"
#include "stored_counts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

// ---- colours -----------------------------------------------------------------

namespace {

// A static inside a function is constructed on first use, so the draw can be set or asked for
// whatever the order in which other globals are initialised.
ColourDraw& colourDraw()
{
    static ColourDraw draw;
    return draw;
}

// A draw that has been set goes first. Otherwise one generator, seeded from the clock at its first
// use, serves all later calls.
unsigned nextDraw()
{
    if (ColourDraw& draw = colourDraw())
        return draw();
    static std::minstd_rand engine(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    return static_cast<unsigned>(engine());
}

} // namespace

// Setting an empty draw brings back the built-in generator.
void SetColourDraw(ColourDraw draw)
{
    colourDraw() = std::move(draw);
}

// Each channel becomes 0, 85, 170 or 255, red in the lowest byte. Draws of 1, 0 and 3 give
// 0xFF0055. The draws are separate statements so that their order is fixed, which matters when a
// set draw supplies a known sequence.
COLORREF RandomColour()
{
    const unsigned r = nextDraw() % 4;
    const unsigned g = nextDraw() % 4;
    const unsigned b = nextDraw() % 4;
    const COLORREF colour = (85 * r) | (85 * g) << 8 | (85 * b) << 16;
    // Pure black is replaced by a nearly black colour, so 0 does not come out of this function.
    return colour == 0 ? 0x010101 : colour;
}

// ---- correlation ---------------------------------------------------------------

namespace {

// The days of the common window on which both series have a value.
template <class Visit>
int forEachCommonDay(const ZDaySeries& x, const ZDaySeries& y, Visit visit)
{
    if (x.IsEmpty() || y.IsEmpty())
        return 0;  // an empty series spans day 0 alone, where neither has a value
    // The window runs from the later start to the earlier end, so both series can be read by
    // pointer over its whole length. Within it, a day on which either value is negative has no
    // value there and is passed over.
    const unsigned first = std::max(x.GetFirstDay(), y.GetFirstDay());
    const unsigned last = std::min(x.GetLastDay(), y.GetLastDay());
    if (last < first)
        return 0;
    const std::int32_t* xs = x.ValuesFrom(first);
    const std::int32_t* ys = y.ValuesFrom(first);
    int count = 0;
    for (unsigned i = 0; i <= last - first; ++i)
        if (xs[i] >= 0 && ys[i] >= 0) {
            visit(double(xs[i]), double(ys[i]));
            ++count;
        }
    return count;
}

struct Means {
    double x = 0;
    double y = 0;
    int count = 0;
};

// Means are taken over the common days alone, so they fit the sums that the callers gather in a
// second pass over the same days.
Means commonMeans(const ZDaySeries& x, const ZDaySeries& y)
{
    Means means;
    means.count = forEachCommonDay(x, y, [&](double a, double b) {
        means.x += a;
        means.y += b;
    });
    if (means.count > 0) {
        means.x /= means.count;
        means.y /= means.count;
    }
    return means;
}

} // namespace

// The ordinary correlation coefficient, in two passes: means first, then the products of the
// deviations. For 1, 2, 3 against 2, 4, 6 the sums are 4, 2 and 8, and the result is 1. Fewer than
// two common days, or a series that does not move, gives 0.
double StandardChi(const ZDaySeries& x, const ZDaySeries& y)
{
    const Means means = commonMeans(x, y);
    if (means.count < 2)
        return 0;
    double sxy = 0, sxx = 0, syy = 0;
    forEachCommonDay(x, y, [&](double a, double b) {
        sxy += (a - means.x) * (b - means.y);
        sxx += (a - means.x) * (a - means.x);
        syy += (b - means.y) * (b - means.y);
    });
    const double m = means.count;
    const double divisor = std::sqrt(sxx / m) * std::sqrt(syy / m);
    return divisor > 0 ? (sxy / m) / divisor : 0.0;
}

double SurfaceChi(const ZDaySeries& x, const ZDaySeries& y)
{
    const Means means = commonMeans(x, y);
    if (means.count < 2 || means.x == 0 || means.y == 0)
        return 0;
    double difference = 0, su = 0, sv = 0;
    forEachCommonDay(x, y, [&](double a, double b) {
        const double u = a / means.x;
        const double v = b / means.y;
        difference += (u - v) * (u - v);
        su += (u - 1) * (u - 1);
        sv += (v - 1) * (v - 1);
    });
    const double divisor = std::sqrt(su) * std::sqrt(sv);
    // Written as a negation so that a NaN also ends here.
    if (!(divisor > 0))
        return 0;
    return std::max(0.0, 1 - difference / divisor);
}

// ---- ZSectorStock ------------------------------------------------------------------

ZSectorStock::ZSectorStock(const ZSectorStock& other)
    : name(other.name), selected(other.selected), colour(other.colour)
{
}

// A colour is drawn when the stock is switched on while it still has the default one; a colour it
// already has survives switching off and on. The old flag is needed for that test, so it is
// overwritten last.
void ZSectorStock::SetSelected(std::uint8_t flag)
{
    if (selected == 0 && flag != 0 && colour == kDefaultSectorColour)
        colour = RandomColour();
    selected = flag;
}

// Both branches must keep the order name, flag, colour. The computed series and the correlation
// are not stored and have to be computed again after loading.
void ZSectorStock::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        WriteCountedString(ar, name);
        ar.writeByte(selected);
        ar.writeInt32(static_cast<std::int32_t>(colour));
        return;
    }
    name = stored_counts::ReadText(ar, "sector stock");
    selected = ar.readByte();
    colour = static_cast<COLORREF>(ar.readInt32());
}

// Scales the closes of the last numberOfDays days so that their mean is 10000: closes of 2000 and
// 3000 have mean 2500 and factor 4, giving 8000 and 12000. Without a stock or prices relative
// stays null; without usable closes it is an empty series.
void ZSectorStock::ComputeSeries(const ZSectorDoc& doc)
{
    relative.reset();
    const CQuorinDoc* priceDoc = doc.PriceDocument();
    const ZStock* stock = name.empty() || !priceDoc ? nullptr : priceDoc->FindStock(name);
    if (!stock || !stock->prices)
        return;
    const unsigned today = ZCalendar::TodayNumber();
    const unsigned days = static_cast<unsigned>(std::max(1, doc.numberOfDays));
    // The window includes today: on day 100 with 30 days it starts at 71. A window longer than the
    // calendar starts at 0 instead of wrapping below it.
    const unsigned first = today + 1 > days ? today + 1 - days : 0;

    double sum = 0;
    int count = 0;
    for (unsigned day = first; day <= today; ++day)
        if (const std::int32_t close = stock->prices->GetValue(day); close >= 0) {
            sum += close;
            ++count;
        }
    auto series = std::make_unique<ZDaySeries>();
    // A sum of 0 would make the factor a division by zero.
    if (count > 0 && sum > 0) {
        const double factor = 10000.0 / (sum / count);
        for (unsigned day = first; day <= today; ++day)
            if (const std::int32_t close = stock->prices->GetValue(day); close >= 0)
                series->SetValue(day, static_cast<int>(close * factor));
    }
    relative = std::move(series);
}

void ZSectorStock::UpdateOptionCandidates(const ZSectorDoc& doc, unsigned day)
{
    const CQuorinDoc* priceDoc = doc.PriceDocument();
    UpdateOptionCandidates(priceDoc ? priceDoc->FindStock(name) : nullptr, day);
}

// The candidates are created at the first update of a stock that has options and prices, so other
// members keep a null pointer. The overload that looks the stock up by name may pass null, which
// ends here.
void ZSectorStock::UpdateOptionCandidates(const ZStock* stock, unsigned day)
{
    if (!stock || !stock->hasOptions || !stock->prices)
        return;
    if (!optionCandidates)
        optionCandidates = std::make_unique<ZOptionCandidates>();
    optionCandidates->Update(*stock, day);
}

void ZSectorStock::UpdateOptionCandidates(const ZStock* stock, unsigned first, unsigned last)
{
    if (!stock || !stock->hasOptions || !stock->prices || last < first)
        return;
    if (!optionCandidates)
        optionCandidates = std::make_unique<ZOptionCandidates>();
    optionCandidates->Update(*stock, first, last);
}

// ---- ZSector -------------------------------------------------------------------------

ZSector::ZSector(const ZSector& other) : name(other.name), selected(other.selected), colour(other.colour)
{
    // Members and entries are copied as new objects, so the two sectors share nothing. The index
    // is left out, and the copy needs its own ComputeIndex.
    members.reserve(other.members.size());
    for (const auto& member : other.members)
        members.push_back(std::make_unique<ZSectorStock>(*member));
    entries.reserve(other.entries.size());
    for (const auto& entry : other.entries)
        entries.push_back(std::make_unique<ZStratInfo>(*entry));
}

void ZSector::SetSelected(std::uint8_t flag)
{
    if (selected == 0 && flag != 0 && colour == kDefaultSectorColour)
        colour = RandomColour();
    selected = flag;
}

void ZSector::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        WriteCountedString(ar, name);
        ar.writeByte(selected);
        ar.writeInt32(static_cast<std::int32_t>(colour));
        ar.writeInt32(static_cast<std::int32_t>(members.size()));
        for (const auto& member : members)
            member->Serialize(ar);
        ar.writeInt32(static_cast<std::int32_t>(entries.size()));
        for (const auto& entry : entries)
            entry->Serialize(ar);
        return;
    }
    // A member is at least a string length, a flag and a colour; an entry at
    // least two GUIDs, three strings and four numbers.
    constexpr std::size_t kSmallestMember = 2 + 1 + 4;
    // These sums follow the stored fields, 7 bytes for a member and 48 for an entry, so a change
    // to either stored form has to be carried over here.
    constexpr std::size_t kSmallestEntry = 16 + 1 + 1 + 4 + 2 + 16 + 4 + 4;
    name = stored_counts::ReadText(ar, "sector");
    selected = ar.readByte();
    colour = static_cast<COLORREF>(ar.readInt32());
    const std::int32_t memberCount = stored_counts::Check(ar, ar.readInt32(), kSmallestMember, "sector members");
    Members readMembers;
    for (std::int32_t i = 0; i < memberCount; ++i) {
        auto member = std::make_unique<ZSectorStock>();
        member->Serialize(ar);
        readMembers.push_back(std::move(member));
    }
    const std::int32_t entryCount = stored_counts::Check(ar, ar.readInt32(), kSmallestEntry, "sector strategies");
    Entries readEntries;
    for (std::int32_t i = 0; i < entryCount; ++i) {
        auto entry = std::make_unique<ZStratInfo>();
        entry->Serialize(ar);
        readEntries.push_back(std::move(entry));
    }
    // The lists are replaced after the last entry has been read, so an exception halfway through
    // leaves the old members and entries in place.
    members = std::move(readMembers);
    entries = std::move(readEntries);
}

// Inserts before the first name that is not smaller, which keeps members sorted; an equal name is
// not refused and the new one comes first. The reference is to the object and not to its slot, so
// later insertions do not invalidate it.
ZSectorStock& ZSector::AddStock(std::unique_ptr<ZSectorStock> member)
{
    const auto place = std::find_if(members.begin(), members.end(),
                                    [&](const auto& other) { return !(other->name < member->name); });
    return **members.insert(place, std::move(member));
}

ZSectorStock& ZSector::AddStock(const std::string& stockName)
{
    return AddStock(std::make_unique<ZSectorStock>(stockName));
}

ZSectorStock* ZSector::FindStock(const std::string& stockName) const
{
    for (const auto& member : members)
        if (member->IsEqual(stockName))
            return member.get();
    return nullptr;
}

std::vector<std::string> ZSector::StockNames() const
{
    std::vector<std::string> names;
    names.reserve(members.size());
    for (const auto& member : members)
        names.push_back(member->name);
    return names;
}

// Recomputes the series of the members, the index as their mean and then each member's correlation
// with it. The series must come first, since both the common window and the index are made from
// them.
void ZSector::ComputeIndex(const ZSectorDoc& doc)
{
    index = std::make_unique<ZDaySeries>();
    if (members.empty())
        return;
    unsigned first = 0;
    unsigned last = ZCalendar::TodayNumber();
    for (const auto& member : members) {
        member->ComputeSeries(doc);
        const ZDaySeries* series = member->relative.get();
        const bool empty = !series || series->IsEmpty();
        // The window is the overlap of all members. A member without a series counts as day 0
        // alone, which pulls the end of the window down to 0.
        first = std::max(first, empty ? 0u : series->GetFirstDay());
        last = std::min(last, empty ? 0u : series->GetLastDay());
    }
    if (last < first)
        return;
    const bool anyEmpty = std::any_of(members.begin(), members.end(),
                                      [](const auto& m) { return !m->relative || m->relative->IsEmpty(); });
    // One member without values is enough to leave the index empty, because no day could then be
    // complete.
    if (!anyEmpty) {
        const auto n = static_cast<std::int64_t>(members.size());
        // A day counts when all members have a value. Averaging the rest would make the index jump
        // whenever one member is missing. The sum is 64 bits wide and the mean drops its fraction:
        // 9000, 10000 and 11001 give 10000.
        for (unsigned day = first; day <= last; ++day) {
            std::int64_t sum = 0;
            bool complete = true;
            for (const auto& member : members) {
                const std::int32_t value = member->relative->GetValue(day);
                if (value < 0) {
                    complete = false;
                    break;
                }
                sum += value;
            }
            if (complete)
                index->SetValue(day, static_cast<int>(sum / n));
        }
    }
    // The index must be finished by now. A member without a series is compared through an empty
    // one, so Correlation receives two series in either case.
    for (const auto& member : members)
        member->correlation =
            member->relative ? doc.Correlation(*index, *member->relative) : doc.Correlation(*index, ZDaySeries());
}

// The plain mean of the values ComputeIndex left in the members; a sector without members gives 0
// and avoids the division.
double ZSector::GetMeanCorrelation() const
{
    if (members.empty())
        return 0;
    double sum = 0;
    for (const auto& member : members)
        sum += member->correlation;
    return sum / static_cast<double>(members.size());
}

void ZSector::AddStratInfo(const ZStratInfo& entry)
{
    entries.push_back(std::make_unique<ZStratInfo>(entry));
}

// The group is matched against secondName. The first match goes and later doubles stay; without a
// match nothing happens.
void ZSector::RemoveStratInfo(const std::string& group, const std::string& entryName)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
        return entry->secondName == group && entry->name == entryName;
    });
    if (found != entries.end())
        entries.erase(found);
}

// Returns the first match or null. The sector keeps ownership, so the pointer ends with the
// entry's removal.
ZStratInfo* ZSector::FindStratInfo(const std::string& group, const std::string& entryName) const
{
    for (const auto& entry : entries)
        if (entry->secondName == group && entry->name == entryName)
            return entry.get();
    return nullptr;
}

// Expects a list already sorted by IsLess and puts the sector before its equals. The place is
// found in a separate statement because the comparison reads the sector before it is moved away.
ZSector& InsertSector(ZSectorList& list, std::unique_ptr<ZSector> sector)
{
    const auto place =
        std::find_if(list.begin(), list.end(), [&](const auto& other) { return !other->IsLess(*sector); });
    return **list.insert(place, std::move(sector));
}

// Copies in the same order, so the result is sorted whenever the source is and needs no
// InsertSector.
ZSectorList CopySectors(const ZSectorList& source)
{
    ZSectorList copy;
    copy.reserve(source.size());
    for (const auto& sector : source)
        copy.push_back(std::make_unique<ZSector>(*sector));
    return copy;
}

/*
 * Reads and writes one stock record of the price file, in which the fields present depend on the
 * file's version. Serialize sends a storing archive to WriteRecord and a loading one to
 * ReadRecord. The reader accepts older layouts and leaves fields they lack at their defaults, so
 * it needs a fresh stock; the writer knows only the current layout. Nothing in a record marks
 * where a field starts, so both must handle the fields in the same order.
 */
#include "stock.h"

#include "archive.h"
#include "counted_string.h"
#include "stored_counts.h"

#include <new>

namespace {

constexpr short kFirstPriceVersion = 8;

void ReadOptionList(Archive& ar, short version, ZList<ZOptionSeries>& list)
{
    // The least a series can take: 6 bytes before version 8, 10 from then on. Checking the count
    // against it catches a damaged count before any series is created.
    const std::size_t minSeriesSize = 2 + 4 + (version >= kFirstPriceVersion ? 4 : 0);
    const std::int32_t count = stored_counts::Check(ar, ar.readInt32(), minSeriesSize, "option series");
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<ZOptionSeries> series(new ZOptionSeries);
        if (!series)
            throw std::bad_alloc();
        series->Serialize(ar, version);
        // The list owns the series from here on; if Serialize throws before this, the unique_ptr
        // frees it.
        list.Add(series.release());
    }
}

void WriteOptionList(Archive& ar, const ZList<ZOptionSeries>& list)
{
    ar.writeInt32(list.GetCount());
    ZListIter<ZOptionSeries> it(&list);
    for (ZOptionSeries* series = it.First(); series; series = it.Next())
        series->Serialize(ar, ZStock::kCurrentVersion);
}

// Version 10 on: a count and every string, empty ones too. Before: one
// string, taken only when it is not empty.
void ReadNames(Archive& ar, short version, std::vector<std::string>& names)
{
    names.clear();
    if (version >= 10) {
        const std::int32_t count = stored_counts::Check(ar, ar.readInt32(), stored_counts::kMinStringSize, "names");
        names.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            names.push_back(stored_counts::ReadText(ar, "names"));
    } else if (std::string text = stored_counts::ReadText(ar, "name"); !text.empty()) {
        names.push_back(std::move(text));
    }
}

void WriteNames(Archive& ar, const std::vector<std::string>& names)
{
    ar.writeInt32(static_cast<std::int32_t>(names.size()));
    for (const std::string& text : names)
        WriteCountedString(ar, text);
}

} // namespace

ZStock* NewStock(std::string name)
{
    ZStock* stock = new ZStock(std::move(name));
    // Stocks come from a block pool, so a null result is checked here and turned into the
    // exception callers expect.
    if (!stock)
        throw std::bad_alloc();
    return stock;
}

ZStock::ZStock() : ZStock(std::string()) {}

ZStock::ZStock(std::string stockName)
    : name(std::move(stockName)),
      prices(std::make_unique<ZDaySeries>()),
      dividends(std::make_unique<ZDatedSeries>()),
      calls(new ZList<ZOptionSeries>),
      puts(new ZList<ZOptionSeries>)
{
}

ZStock::~ZStock() = default;

void ZStock::Serialize(Archive& ar, short version)
{
    if (ar.IsStoring())
        WriteRecord(ar);
    else
        ReadRecord(ar, version);
}

void ZStock::ReadRecord(Archive& ar, short version)
{
    // Files before version 11 store no margin, so they end up with 50.
    marginPercent = 50;
    // Taken before the name is read, to tell two failures apart: an archive already at its end
    // simply has no more stocks, while a name that breaks off with bytes left is damage and
    // throws.
    const bool dataLeft = !ar.atEnd();
    if (ReadCountedString(ar, &name) != 0 && dataLeft)
        throw ArchiveException(ArchiveException::EndOfFile, "stock name runs past the end");
    // An empty name ends the list of stocks, and no further fields follow it.
    if (name.empty())
        return;

    prices->Serialize(ar, version);
    if (version > 1)
        dividends->Serialize(ar, version);
    ReadOptionList(ar, version, *calls);
    ReadOptionList(ar, version, *puts);
    // Records up to version 4 stop after the option lists, so the settings are filled in instead
    // of read.
    if (version <= 4) {
        SetLegacyDefaults();
        return;
    }

    ReadNames(ar, version, importNames);
    ReadNames(ar, version, abbreviations);
    autoImport = ar.readInt16();
    hasOptions = ar.readInt16();
    teletextPage = ar.readInt16();
    loadType = ar.readInt16();
    // Only 0 to 5 are known load types; a stored 6 or -1 becomes kLoadImport instead of failing
    // the whole file.
    if (loadType < 0 || loadType > kLoadSingleValue)
        loadType = kLoadImport;
    // Each test matches the version that added the fields. A version 7 file supplies the terms,
    // start month and strike step, but keeps an empty tariff name, category mask 0 and margin 50.
    if (version >= 6) {
        for (std::int16_t& term : firstTerms)
            term = ar.readInt16();
        for (std::int16_t& term : secondTerms)
            term = ar.readInt16();
        startMonth = ar.readInt16();
        strikeStep = ar.readInt16();
    }
    if (version >= 8)
        tariffName = stored_counts::ReadText(ar, "tariff name");
    if (version >= 9)
        categoryMask = ar.readInt32();
    if (version >= 11)
        marginPercent = ar.readInt32();
}

// Must mirror ReadRecord as it runs for kCurrentVersion. A new field goes at the end of both, with
// a higher kCurrentVersion and a version test in the reader, or existing files are misread.
void ZStock::WriteRecord(Archive& ar) const
{
    WriteCountedString(ar, name);
    prices->Serialize(ar, kCurrentVersion);
    dividends->Serialize(ar, kCurrentVersion);
    WriteOptionList(ar, *calls);
    WriteOptionList(ar, *puts);
    WriteNames(ar, importNames);
    WriteNames(ar, abbreviations);
    ar.writeInt16(autoImport);
    ar.writeInt16(hasOptions);
    ar.writeInt16(teletextPage);
    ar.writeInt16(loadType);
    for (std::int16_t term : firstTerms)
        ar.writeInt16(term);
    for (std::int16_t term : secondTerms)
        ar.writeInt16(term);
    ar.writeInt16(startMonth);
    ar.writeInt16(strikeStep);
    WriteCountedString(ar, tariffName);
    ar.writeInt32(categoryMask);
    ar.writeInt32(marginPercent);
}

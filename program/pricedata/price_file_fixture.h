/*
 * Builds price files in memory for the tests. A FileWriter starts with the file header and, from
 * version 7, a stamp; the caller then adds the sections in file order: Header, Tariffs,
 * Categories, and one Record per stock. The section methods do not check the version, so the
 * caller leaves out those that a version lacks, while Record drops the fields that its version
 * does not have. Load and Save pass such bytes through a document.
 */
#pragma once
// Test helpers: price files of any version written field by field from the
// record layouts, so the reader is checked against the format and not
// against its own writer.
#include "archive.h"
#include "counted_string.h"
#include "date.h"
#include "file_header.h"
#include "quorin_doc.h"
#include "tariff.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace price_fixture {

using Pairs = std::vector<std::pair<ZDate, std::int32_t>>;

// The prices are written from version 8 on; for an older file they are silently left out.
struct Series {
    ZDate expiry;
    std::int32_t strike = 0;
    Pairs prices;
};

// Plain input for Record, holding the fields of every version at once. The defaults are distinct
// where order matters, such as terms 1 to 6, so that swapped fields would show.
struct Stock {
    std::string name;
    Pairs prices;
    Pairs dividends;
    std::vector<Series> calls;
    std::vector<Series> puts;
    std::vector<std::string> importNames;    // one string for versions 5-9
    std::vector<std::string> abbreviations;
    std::int16_t autoImport = 0, hasOptions = 0, teletextPage = 0, loadType = 0;
    std::int16_t firstTerms[3] = {1, 2, 3};
    std::int16_t secondTerms[3] = {4, 5, 6};
    std::int16_t startMonth = 2, strikeStep = 500;
    std::string tariffName;
    std::int32_t categoryMask = 0;
    std::int32_t marginPercent = 50;
};

class FileWriter {
public:
    // A stamp given for version 6 or older is dropped, because those files have no place for it.
    explicit FileWriter(int version, std::int32_t stamp = 0) : m_version(version)
    {
        WriteFileHeader(m_ar, version);
        if (version > 6)
            m_ar.writeInt32(stamp);
    }

    // Versions 5 and later.
    void Header(const std::vector<std::int16_t>& days, const std::vector<std::string>& order)
    {
        // Both counts are 16 bits wide here, unlike the 32-bit counts of tariffs, price pairs and
        // series.
        m_ar.writeInt16(static_cast<std::int16_t>(days.size()));
        for (std::int16_t day : days)
            m_ar.writeInt16(day);
        m_ar.writeInt16(static_cast<std::int16_t>(order.size()));
        for (const std::string& name : order)
            WriteCountedString(m_ar, name);
    }

    // Versions 8 and later.
    void Tariffs(std::vector<ZTariff> schemas, const std::string& defaultName)
    {
        // The vector is the method's own copy, so serializing works on that and leaves the
        // caller's schemas alone. The schemas are written in their version 8 form whatever the
        // file version.
        m_ar.writeInt32(static_cast<std::int32_t>(schemas.size()));
        for (ZTariff& schema : schemas)
            schema.Serialize(m_ar, 8);
        WriteCountedString(m_ar, defaultName);
    }

    // Versions 9 and later.
    void Categories(const std::vector<std::string>& names)
    {
        // The table has 32 fixed slots and no count. Missing names become empty strings, and names
        // past the 32nd are not written.
        for (int i = 0; i < 32; ++i)
            WriteCountedString(m_ar, i < static_cast<int>(names.size()) ? names[i] : std::string());
    }

    // The order of the writes is the record layout, and each version test marks where a field came
    // in. Moving a line shifts everything after it for the reader.
    void Record(const Stock& stock)
    {
        WriteCountedString(m_ar, stock.name);
        if (m_version >= 8)
            WritePairs(stock.prices);
        if (m_version >= 2)
            WritePairs(stock.dividends);
        WriteSeriesList(stock.calls);
        WriteSeriesList(stock.puts);
        // Records up to version 4 end after the two option lists.
        if (m_version <= 4)
            return;
        WriteNames(stock.importNames);
        WriteNames(stock.abbreviations);
        for (std::int16_t v : {stock.autoImport, stock.hasOptions, stock.teletextPage, stock.loadType})
            m_ar.writeInt16(v);
        if (m_version >= 6) {
            for (std::int16_t v : stock.firstTerms)
                m_ar.writeInt16(v);
            for (std::int16_t v : stock.secondTerms)
                m_ar.writeInt16(v);
            m_ar.writeInt16(stock.startMonth);
            m_ar.writeInt16(stock.strikeStep);
        }
        if (m_version >= 8)
            WriteCountedString(m_ar, stock.tariffName);
        if (m_version >= 9)
            m_ar.writeInt32(stock.categoryMask);
        if (m_version >= 11)
            m_ar.writeInt32(stock.marginPercent);
    }

    void EmptyName() { WriteCountedString(m_ar, std::string()); }
    Archive& archive() { return m_ar; }
    std::vector<std::uint8_t> Bytes() const { return m_ar.bytes(); }

private:
    void WritePairs(const Pairs& pairs)
    {
        // A pair takes 6 bytes, 2 for the date and 4 for the value, after a 32-bit count. Two
        // pairs thus take 4 + 12 = 16 bytes.
        m_ar.writeInt32(static_cast<std::int32_t>(pairs.size()));
        for (const auto& [date, value] : pairs) {
            WriteDate(m_ar, date);
            m_ar.writeInt32(value);
        }
    }

    void WriteSeriesList(const std::vector<Series>& list)
    {
        m_ar.writeInt32(static_cast<std::int32_t>(list.size()));
        for (const Series& series : list) {
            WriteDate(m_ar, series.expiry);
            m_ar.writeInt32(series.strike);
            if (m_version >= 8)
                WritePairs(series.prices);
        }
    }

    void WriteNames(const std::vector<std::string>& names)
    {
        // From version 10 the names are a counted list. Before that there is room for one string,
        // so the first name is written, or an empty string when there is none; {"AEX", ""} becomes
        // just "AEX" in version 9.
        if (m_version >= 10) {
            m_ar.writeInt32(static_cast<std::int32_t>(names.size()));
            for (const std::string& name : names)
                WriteCountedString(m_ar, name);
        } else {
            WriteCountedString(m_ar, names.empty() ? std::string() : names.front());
        }
    }

    int m_version;
    Archive m_ar;
};

// Loads bytes into doc as opening a file does.
inline void Load(CQuorinDoc& doc, const std::vector<std::uint8_t>& bytes)
{
    Archive ar(bytes);
    doc.Serialize(ar);
}

// An archive made without bytes is a storing one, so the same Serialize call writes here and reads
// in Load.
inline std::vector<std::uint8_t> Save(CQuorinDoc& doc)
{
    Archive ar;
    doc.Serialize(ar);
    return ar.bytes();
}

} // namespace price_fixture

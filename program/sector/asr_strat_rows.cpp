/*
 * Flattens the strategy entries of a sector document into rows of plain text, lets the caller edit
 * a second copy of them, and writes the difference back. The constructor fills both copies from
 * the document; Add and Remove change the new rows alone. Apply compares those rows with the
 * document as it stands at that moment. Rows hold names instead of pointers, so sectors and
 * schemas are looked up again by name when they are applied.
 */
#include "asr_strat_rows.h"

#include "sector_doc.h"

#include <algorithm>

namespace {

std::string schemaName(const ZSectorDoc& doc, const ZStratInfo& entry)
{
    const ZStratSchema* schema = doc.FindSchema(entry.schemaGuid);
    return schema ? schema->name : std::string();
}

} // namespace

std::string SectorStrategyKey(const std::string& displayName, bool options, bool writing, bool systemParameters)
{
    // The writing flag counts only for options: with options false it is ignored. Options true,
    // writing false and system parameters true give "-O".
    const char* suffix = !options ? (systemParameters ? "-S" : "-A")
                         : writing ? (systemParameters ? "-P" : "-W")
                                   : (systemParameters ? "-O" : "-F");
    return displayName + suffix;
}

ZAsrStratRows::ZAsrStratRows(const ZSectorDoc& doc)
{
    for (const auto& sector : doc.sectors)
        for (const auto& entry : sector->entries)
            m_current.push_back({sector->name, entry->secondName, entry->name, entry->key, schemaName(doc, *entry)});
    m_new = m_current;
}

void ZAsrStratRows::Add(const std::vector<std::string>& sectors, const std::string& group, const std::string& name,
                        const std::string& key, const std::string& schema)
{
    for (const std::string& sector : sectors) {
        // Looks in m_new, which also holds the rows pushed earlier in this call, so a sector
        // listed twice gets a second, numbered row. With "Trend" and "Trend (1)" taken, the next
        // one is "Trend (2)".
        auto taken = [&](const std::string& candidate) {
            return std::any_of(m_new.begin(), m_new.end(), [&](const ZAsrStratRow& row) {
                return row.sector == sector && row.group == group && row.name == candidate;
            });
        };
        std::string unique = name;
        for (int number = 1; taken(unique); ++number)
            unique = name + " (" + std::to_string(number) + ")";
        m_new.push_back({sector, group, unique, key, schema});
    }
}

void ZAsrStratRows::Remove(const std::vector<ZAsrStratRow>& rows)
{
    // Each given row removes at most one match, so two equal rows go only when the row is given
    // twice.
    for (const ZAsrStratRow& row : rows)
        if (const auto found = std::find(m_new.begin(), m_new.end(), row); found != m_new.end())
            m_new.erase(found);
}

void ZAsrStratRows::Apply(ZSectorDoc& doc, const ParameterSource& parameters) const
{
    for (const auto& sector : doc.sectors) {
        // Removal has to come before the adding loop. An entry whose key or schema differs from
        // its row is dropped here and made anew below; left in place, it would be found there by
        // group and name, and the row would be skipped.
        auto& entries = sector->entries;
        // An entry whose schema is gone matches only a row without a schema name.
        std::erase_if(entries, [&](const std::unique_ptr<ZStratInfo>& entry) {
            const ZAsrStratRow row{sector->name, entry->secondName, entry->name, entry->key, schemaName(doc, *entry)};
            return std::find(m_new.begin(), m_new.end(), row) == m_new.end();
        });
    }
    for (const ZAsrStratRow& row : m_new) {
        ZSector* sector = doc.FindSector(row.sector);
        if (!sector || sector->FindStratInfo(row.group, row.name))
            continue;
        ZStratInfo entry;
        entry.secondName = row.group;
        entry.name = row.name;
        entry.date = 20030101;
        entry.key = row.strategy;
        if (const ZStratSchema* schema = doc.FindSchemaByName(row.schema))
            entry.schemaGuid = schema->guid;
        entry.value = 0;
        // The source may be empty, and its result is not looked at: the entry is added either way.
        if (parameters)
            parameters(row.strategy, &entry.paramNames, &entry.paramValues);
        sector->AddStratInfo(entry);
    }
}

#pragma once
// ZAsrStratRows: the strategy entries of a sector document as rows of five
// texts (sector, group, name, strategy key, schema name): the current rows
// as the document has them, and the new rows the user builds from them.
// Apply brings the document's sectors in line with the new rows.
#include <functional>
#include <string>
#include <vector>

class ZSectorDoc;

struct ZAsrStratRow {
    std::string sector;
    std::string group;
    std::string name;
    std::string strategy;
    std::string schema;

    bool operator==(const ZAsrStratRow&) const = default;
};

// The key of a catalogue entry as the sector strategies dialog forms it:
// the display name and "-A"/"-S" (shares), "-F"/"-O" (options), "-W"/"-P"
// (writing options), the second of each with system parameters.
std::string SectorStrategyKey(const std::string& displayName, bool options, bool writing, bool systemParameters);

class ZAsrStratRows {
public:
    // The parameter names and current values of a strategy key's strategy;
    // false when it cannot be made.
    using ParameterSource =
        std::function<bool(const std::string& key, std::vector<std::string>* names, std::vector<int>* values)>;

    explicit ZAsrStratRows(const ZSectorDoc& doc);

    const std::vector<ZAsrStratRow>& Current() const { return m_current; }
    const std::vector<ZAsrStratRow>& New() const { return m_new; }

    // One new row per sector; a name already used for the sector and group
    // becomes "name (1)", "name (2)", ...
    void Add(const std::vector<std::string>& sectors, const std::string& group, const std::string& name,
             const std::string& key, const std::string& schema);
    // Removes the first new row equal to each given row.
    void Remove(const std::vector<ZAsrStratRow>& rows);

    // Removes every entry without a matching new row and adds one entry per
    // new row that its sector lacks (date 20030101, value 0, the strategy's
    // current parameters).
    void Apply(ZSectorDoc& doc, const ParameterSource& parameters) const;

private:
    std::vector<ZAsrStratRow> m_current;
    std::vector<ZAsrStratRow> m_new;
};

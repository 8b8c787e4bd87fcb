#pragma once
// ZTotals: a strategy's totals file "<strategy name>.tot" in the data
// directory, per stock the best parameter values found and their evaluation.
// Records follow one another until one with an empty name:
//   counted stock name, 2-byte ZDate, int32 result,
//   moneyParamCount x int32, strategyParamCount x int32.
// The file does not hold the two counts; the strategy gives them.
#include "date.h"

#include <cstdint>
#include <string>
#include <vector>

class CQuorinDoc;

struct ZTotalsRow {
    std::string stockName;
    ZDate date;
    std::int32_t result = 0;
    std::vector<std::int32_t> moneyValues;
    std::vector<std::int32_t> strategyValues;
};

class ZTotals {
public:
    enum WriteResult { kWritten = 0, kNotCreated = 1, kRefused = 2 };

    // An empty table.
    ZTotals(std::int16_t moneyParamCount, std::int16_t strategyParamCount);
    // Reads the file. Unknown stock names are mapped through the document's
    // rename table or, when the user agrees, the stock chooser; a user who
    // refuses, or a damaged record, ends the reading (reported) and leaves
    // the table incomplete. A file that cannot be opened gives an empty
    // table with the failed flag.
    ZTotals(const std::string& path, std::int16_t moneyParamCount, std::int16_t strategyParamCount,
            CQuorinDoc* doc);

    bool Failed() const { return m_failed; }
    // The table lacks rows of its file; writing it would lose them.
    bool IsIncomplete() const { return m_incomplete; }

    int GetCount() const { return static_cast<int>(m_rows.size()); }
    ZTotalsRow& Row(int index) { return m_rows[static_cast<std::size_t>(index)]; }
    const ZTotalsRow& Row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    std::string GetStockName(int row) const { return Row(row).stockName; }
    // The index of the first row of that stock (exact name), or -1.
    int FindRow(const std::string& stockName) const;
    // A new row at the end with both value lists sized to the counts.
    int AddRow();

    // Writes the whole table safely over path. An incomplete table is refused.
    int Write(const std::string& path) const;
    // The file's bytes as Write writes them.
    std::vector<std::uint8_t> Encode() const;

    // 1 accept (name may now be the stock's current name), 0 stop reading.
    static int CheckStockName(CQuorinDoc* doc, std::string& name);

private:
    void Read(const std::string& path, CQuorinDoc* doc);

    std::vector<ZTotalsRow> m_rows;
    bool m_failed = false;
    bool m_incomplete = false;
    std::int16_t m_moneyParamCount;
    std::int16_t m_strategyParamCount;
};

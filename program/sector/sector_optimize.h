#pragma once
// ZCBSectorOptimize: strategy entries of a sector document as the rows of
// the multi-optimisation dialog: per entry the strategy, a stock of its
// sector's index, the entry itself and its schema; a better result is kept
// by recalculating and saving the document.
#include "callbacks.h"

#include <functional>
#include <string>
#include <vector>

class ZSectorDoc;
class ZStratInfo;

class ZCBSectorOptimize final : public ZCBOptimize {
public:
    struct Row {
        std::string sector;
        ZStratInfo* entry;
    };
    // The descriptor of a strategy key in the application's catalogue; empty when unknown.
    using Describe = std::function<std::string(const std::string& key)>;

    ZCBSectorOptimize(ZSectorDoc& doc, std::vector<Row> rows, Describe describe);

    CQuorinDoc* GetDocument() override;
    std::string GetStrategy() override;
    int GetCount() override { return static_cast<int>(m_rows.size()); }
    // A new stock of the row's sector index; the optimisation owns it.
    ZStock* GetStock() override;
    ZStratInfo* GetStratInfo() override;
    ZStratSchema* GetSchema() override;
    void Next() override { ++m_cursor; }
    bool StoreResult() override;

private:
    const Row* Current() const { return m_cursor < m_rows.size() ? &m_rows[m_cursor] : nullptr; }

    ZSectorDoc& m_doc;
    std::vector<Row> m_rows;
    Describe m_describe;
    std::size_t m_cursor = 0;
};

// The sort key of a row to optimise: the oldest first, equal dates lowest value first.
std::int32_t OptimizeOrderKey(std::int32_t date, std::int32_t value);
// yyyymmdd of the last day at or before today on which the sector's index has a value; 0 without one.
std::int32_t SectorCutOff(const ZSectorDoc& doc, const std::string& sector);

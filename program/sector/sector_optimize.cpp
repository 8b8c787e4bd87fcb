/*
 * Walks a list of strategy entries with one cursor: the strategy, stock, entry and schema getters
 * describe the same row until Next moves on, and past the end they give an empty string or null.
 * Sectors are looked up by name at each call, but entries are held by pointer and must outlive the
 * walk. The two free functions supply a sort key and a cut-off date.
 */
#include "sector_optimize.h"

#include "quorin_doc.h"
#include "sector_doc.h"
#include "stock.h"

ZCBSectorOptimize::ZCBSectorOptimize(ZSectorDoc& doc, std::vector<Row> rows, Describe describe)
    : m_doc(doc), m_rows(std::move(rows)), m_describe(std::move(describe))
{
}

CQuorinDoc* ZCBSectorOptimize::GetDocument()
{
    return m_doc.PriceDocument();
}

std::string ZCBSectorOptimize::GetStrategy()
{
    const Row* row = Current();
    return row && m_describe ? m_describe(row->entry->key) : std::string();
}

ZStock* ZCBSectorOptimize::GetStock()
{
    const Row* row = Current();
    const ZSector* sector = row ? m_doc.FindSector(row->sector) : nullptr;
    if (!sector || !sector->index)
        return nullptr;
    return row->entry->BuildSectorStock(sector->name, *sector->index, sector->StockNames(), m_doc.PriceDocument())
        .release();
}

ZStratInfo* ZCBSectorOptimize::GetStratInfo()
{
    const Row* row = Current();
    return row ? row->entry : nullptr;
}

ZStratSchema* ZCBSectorOptimize::GetSchema()
{
    const Row* row = Current();
    return row ? const_cast<ZStratSchema*>(m_doc.FindSchema(row->entry->schemaGuid)) : nullptr;
}

bool ZCBSectorOptimize::StoreResult()
{
    m_doc.Recalculate();
    return m_doc.DoFileSave();
}

// One day weighs as much as 50 of value: 20240115 with value 300 gives 240115 * 50 + 300 =
// 12006050.
std::int32_t OptimizeOrderKey(std::int32_t date, std::int32_t value)
{
    // 32-bit arithmetic as stored; dates of this century keep the key in range.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(date - 20000000) * 50u);
}

std::int32_t SectorCutOff(const ZSectorDoc& doc, const std::string& name)
{
    const ZSector* sector = doc.FindSector(name);
    if (!sector || !sector->index)
        return 0;
    ZDate date = ZCalendar::Today();
    // The lookup moves date back to the day it found, which the return then packs.
    if (sector->index->GetValueAtOrBefore(date) < 0)
        return 0;
    return date.Year() * 10000 + date.Month() * 100 + date.Day();
}

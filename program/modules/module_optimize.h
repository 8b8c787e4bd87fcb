#pragma once
// ZCBModuleOptimize: the rows of a module's optimisation as the
// multi-optimisation dialog asks for them: per stock module its strategy,
// stock, stored result and schema, and the road back for a better result.
#include "callbacks.h"
#include "strat_records.h"
#include "strategy_schema.h"

#include <vector>

class ZModuleDoc;
class ZStockModule;

class ZCBModuleOptimize final : public ZCBOptimize {
public:
    ZCBModuleOptimize(ZModuleDoc& doc, std::vector<ZStockModule*> rows);

    CQuorinDoc* GetDocument() override;
    std::string GetStrategy() override;
    int GetCount() override;
    ZStock* GetStock() override;
    ZStratInfo* GetStratInfo() override;
    ZStratSchema* GetSchema() override;
    void Next() override;
    bool StoreResult() override;

private:
    ZStockModule* Row() const;

    ZModuleDoc& m_doc;
    std::vector<ZStockModule*> m_rows;
    std::size_t m_cursor = 0;
    ZStratInfo m_info;
    ZStratSchema m_schema;
};

// A stored whole number read as atol reads it, without the C locale.
long ReadStoredLong(const std::string& text);

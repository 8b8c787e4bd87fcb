/*
 * Checks that a consumer can drive an optimisation provider through the ZCBOptimize interface
 * alone. The provider keeps a cursor that Next moves, and the strategy, info and store calls work
 * on the row under it, so a consumer must finish with a row before it moves on.
 */
#include "callbacks.h"

#include "strat_records.h"
#include "strategy_schema.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A provider over rows of its own, walked as the multi-optimisation dialog walks them.
class RowsProvider : public ZCBOptimize {
public:
    struct Row {
        std::string descriptor;
        ZStratInfo info;
    };
    explicit RowsProvider(std::vector<Row>& rows) : m_rows(rows) {}

    CQuorinDoc* GetDocument() override { return nullptr; }
    std::string GetStrategy() override { return m_rows[m_cursor].descriptor; }
    int GetCount() override { return static_cast<int>(m_rows.size()); }
    ZStock* GetStock() override { return nullptr; }
    ZStratInfo* GetStratInfo() override { return &m_rows[m_cursor].info; }
    ZStratSchema* GetSchema() override { return &m_schema; }
    void Next() override { ++m_cursor; }
    bool StoreResult() override
    {
        stored.push_back(static_cast<int>(m_cursor));
        return true;
    }

    std::vector<int> stored;

private:
    // A reference, so results written through GetStratInfo land in the test's own vector, which
    // has to outlive the provider.
    std::vector<Row>& m_rows;
    std::size_t m_cursor = 0;
    ZStratSchema m_schema;
};

TEST(Callbacks, ConsumerWorksRowByRowThroughTheInterface)
{
    std::vector<RowsProvider::Row> rows(3);
    rows[1].descriptor = "strategy.sy|A|";
    std::unique_ptr<ZCBOptimize> provider = std::make_unique<RowsProvider>(rows);
    // The count is read once and bounds the loop, as GetStrategy has no range check of its own.
    const int count = provider->GetCount();
    for (int job = 0; job < count; ++job) {
        if (!provider->GetStrategy().empty()) {
            provider->GetStratInfo()->value = 10 + job;
            EXPECT_TRUE(provider->StoreResult());
        }
        provider->Next();
    }
    // Row 1 alone has a descriptor, so it is stored once, with 10 + 1 = 11.
    EXPECT_EQ(static_cast<RowsProvider&>(*provider).stored, std::vector<int>{1});
    EXPECT_EQ(rows[1].info.value, 11);
    EXPECT_EQ(rows[0].info.value, -1);
}

} // namespace

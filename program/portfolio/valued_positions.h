#pragma once
// The open positions as the daily valuation reads them: each with its stock,
// looked up once for a run of closed days instead of on every day; the share
// positions with their stock's closes; and whether an option is held. The
// pointers lead into the price document and the position list, so the
// engine refreshes them whenever the positions change.
#include <climits>
#include <cstdint>
#include <vector>

class ZDaySeries;
class ZStock;
class ZTransaction;

class ZValuedPositions {
public:
    struct Position {
        const ZTransaction* position;
        ZStock* stock;  // null: not in the price document
    };
    struct HeldShares {
        const ZDaySeries* closes;
        const ZTransaction* position;
    };

    // Whether the lookups stand for the positions of that revision.
    bool IsCurrent(std::uint64_t revision) const { return m_revision == revision; }
    // Whether the lookups stand for some revision: none since Forget.
    bool IsKnown() const { return m_revision != UINT64_MAX; }
    void Forget() { m_revision = UINT64_MAX; }

    // Starts the lookups for the positions of revision; Add each position next.
    void Begin(std::uint64_t revision);
    void Add(const ZTransaction* position, ZStock* stock);

    const std::vector<Position>& Positions() const { return m_positions; }
    const std::vector<HeldShares>& Shares() const { return m_shares; }
    // The cost of the share positions at their prices.
    std::int32_t SharesCost() const;
    bool HoldsOptions() const { return m_holdsOptions; }

private:
    std::vector<Position> m_positions;
    std::vector<HeldShares> m_shares;
    std::int64_t m_sharesCost = 0;
    bool m_holdsOptions = false;
    std::uint64_t m_revision = UINT64_MAX;
};

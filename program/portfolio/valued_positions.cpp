/*
 * Fills the lookups in one pass: Begin empties them for a revision, then each Add appends one
 * position and updates the option flag and the running share cost.
 */
#include "valued_positions.h"

#include "portfolio.h"
#include "saturating.h"
#include "stock.h"

void ZValuedPositions::Begin(std::uint64_t revision)
{
    m_revision = revision;
    m_positions.clear();
    m_shares.clear();
    m_sharesCost = 0;
    m_holdsOptions = false;
}

void ZValuedPositions::Add(const ZTransaction* position, ZStock* stock)
{
    m_positions.push_back({position, stock});
    m_holdsOptions = m_holdsOptions || position->action == kOpenBuy || position->action == kOpenSell;
    // Without a stock the position stays in m_positions only, so m_sharesCost covers exactly the
    // entries of m_shares.
    if (stock && position->action == kBuyStock) {
        m_shares.push_back({stock->prices.get(), position});
        m_sharesCost = AddSaturated(m_sharesCost, position->ShareValue(position->price));
    }
}

std::int32_t ZValuedPositions::SharesCost() const
{
    return ClampCents(m_sharesCost);
}

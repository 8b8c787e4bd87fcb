/*
 * Shows the systems of a sector document to the advice dialog as rows. Row() turns the fixed
 * number or the cursor into a system, and the per-row methods answer neutrally when it yields
 * null.
 */
#include "sector_advice.h"

#include "portfolio.h"
#include "sector_doc.h"

CQuorinDoc* ZCBSectorAdvice::GetDocument()
{
    return m_doc.PriceDocument();
}

int ZCBSectorAdvice::SystemCount() const
{
    return static_cast<int>(m_doc.systems.size());
}

int ZCBSectorAdvice::GetCount()
{
    return m_fixedRow ? 1 : SystemCount();
}

void ZCBSectorAdvice::SetCursor(int row)
{
    m_cursor = !m_fixedRow && row >= 0 && row < SystemCount() ? row : 0;
}

ZAsrSystem* ZCBSectorAdvice::Row() const
{
    // A fixed row counts from 1, so 3 means systems[2]. The cursor can run past the end through
    // Next(), hence the range check below.
    const int row = m_fixedRow ? m_fixedRow - 1 : m_cursor;
    return row >= 0 && row < SystemCount() ? &m_doc.systems[static_cast<std::size_t>(row)] : nullptr;
}

int ZCBSectorAdvice::IsAutomatic()
{
    const ZAsrSystem* system = Row();
    return system && system->automatic == 1 ? 1 : 0;
}

std::string ZCBSectorAdvice::GetPortfolioFile()
{
    const ZAsrSystem* system = Row();
    return system ? system->portfolioFile : std::string();
}

void ZCBSectorAdvice::ComputeAdvice(ZList<ZTransaction>* closeList, ZList<ZTransaction>* openList,
                                    ZPortfolio* portfolio)
{
    if (ZAsrSystem* system = Row(); system && portfolio)
        system->ComputeAdvice(m_doc, closeList, openList, *portfolio);
}

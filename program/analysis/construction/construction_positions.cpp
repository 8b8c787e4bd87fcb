// The position commands' engine side: the single-stock rule and loading a
// portfolio file into the construction.
#include "construction.h"

#include "construction_text.h"
#include "log_file.h"
#include "message_box.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "quorin_doc.h"
#include "stock.h"
#include "strings_construction.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// The first day that the rebuilt construction's deposit is dated.
ZDate FirstDepositDay()
{
    return ZDate().Set(1996, 3, 1, false);
}

std::vector<std::string> StockNamesOf(const ZPortfolio& portfolio)
{
    std::vector<std::string> names;
    ZListIter<ZTransaction> it(portfolio.positions.get());
    for (const ZTransaction* position = it.First(); position; position = it.Next())
        if (std::find(names.begin(), names.end(), position->stock) == names.end())
            names.push_back(position->stock);
    return names;
}

}  // namespace

bool ZConstruction::ReduceToOneStock(const StockChoice& choose)
{
    if (!m_portfolio || ZList<ZTransaction>::CountOf(m_portfolio->positions.get()) == 0)
        return m_portfolio != nullptr;
    // The choice and the document's broadcast below may discard the
    // construction itself: the rule works from this copy.
    const auto copy = std::make_unique<ZPortfolio>(*m_portfolio);
    const std::vector<std::string> names = StockNamesOf(*copy);
    std::optional<std::string> chosen;
    if (names.empty())
        Alert("%s", ConstructionText(res_ids::IDS_CN_NO_POSITION).c_str());
    else if (names.size() == 1)
        chosen = names.front();
    else
        chosen = choose(names);
    if (!chosen) {
        Discard();
        return false;
    }

    if (m_document)
        m_document->SelectStock(*chosen);
    m_stock = m_document ? m_document->FindStock(*chosen) : nullptr;
    ZDate lastClose = ZCalendar::Today();
    if (m_stock)
        m_stock->prices->GetValueAtOrBefore(lastClose);

    ZPortfolio& rebuilt = StartNew(FirstDepositDay());
    ZListIter<ZTransaction> it(copy->transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next()) {
        if (t->action < kBuyStock || t->action > kExpiration || t->stock != *chosen)
            continue;
        // A trade after the last close moves to it, its costs computed again.
        if (lastClose < t->date)
            rebuilt.AddTransaction(new ZTransaction(lastClose, t->action, t->amount, t->fraction, m_stock, t->isCall,
                                                    t->expiry, t->strike, t->price));
        else
            rebuilt.AddTransaction(new ZTransaction(*t));
    }
    return true;
}

bool ZConstruction::LoadPortfolioFile(const std::string& path)
{
    if (!std::ifstream(path, std::ios::binary) || !std::filesystem::is_regular_file(path)) {
        Alert("%s", ConstructionText(res_ids::IDS_CN_CANNOT_OPEN, {path}).c_str());
        return false;
    }
    auto loaded = std::make_unique<ZPortfolio>(m_document);
    try {
        ZPortfolioFile(*loaded).Load(path, false);
    } catch (const ArchiveException& e) {
        Log("Construction: %s: %s", path.c_str(), e.what());
        Alert("%s", ConstructionText(res_ids::IDS_CN_DAMAGED, {path}).c_str());
        return false;
    }
    // A stopped load has said what it left out; half a construction would mislead.
    if (loaded->IsPartial())
        return false;
    Replace(std::move(loaded));
    return true;
}

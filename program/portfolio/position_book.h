#pragma once
// The open positions of a portfolio: a trade merges into, reduces or closes
// the position of its stock (or option series), and yields the result it
// realises. One position per stock for shares and per series and side for
// options.
#include "transaction.h"
#include "zlist.h"

#include <cstdint>

class ZPositionBook {
public:
    explicit ZPositionBook(ZList<ZTransaction>& positions) : m_positions(positions) {}

    // Applies t to the positions and adds what it realises to realisedResult;
    // 0 or a ZPortfolioError, which leaves the positions as they were.
    int Apply(const ZTransaction& t, std::int64_t* realisedResult);

private:
    int BuyShares(const ZTransaction& t);
    int SellShares(const ZTransaction& t, std::int64_t* realisedResult);
    int OpenOptions(const ZTransaction& t);
    int CloseOptions(const ZTransaction& t, std::int64_t* realisedResult);
    void ExpireOptions(const ZTransaction& t, std::int64_t* realisedResult);
    ZTransaction* FindPosition(int action, const ZTransaction& t) const;
    void ReplacePosition(ZTransaction* old, const ZTransaction& replacement);

    ZList<ZTransaction>& m_positions;
};

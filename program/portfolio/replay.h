#pragma once
// Replays transactions into an engine in date order. A transaction that fails
// waits in a pending list and is tried once more when the replay has passed
// its date, since a later transaction of its own day may supply the cash or
// the position it needs; what fails then is reported and left out.
#include "portfolio.h"
#include "strings_engine_messages.h"

#include <memory>
#include <vector>

class ZReplay {
public:
    explicit ZReplay(ZPortfolio& engine) : m_engine(engine) {}

    // Applies a copy of t, first retrying the pending records dated before it.
    // A transaction that fails for good is reported with message (its text, the reason).
    void Feed(const ZTransaction& t, unsigned message = res_ids::IDS_EN_PF_READD_FAILED);
    // Retries what is still pending.
    void Finish(unsigned message = res_ids::IDS_EN_PF_READD_FAILED);
    bool HasPending() const { return !m_pending.empty(); }
    // The first code of a transaction that failed for good; 0 when none did.
    int FirstError() const { return m_firstError; }

private:
    ZPortfolio& m_engine;
    std::vector<ZTransaction> m_pending;
    int m_firstError = 0;
};

// Holds the price document's margin block off while recorded history is
// replayed, so no recorded transaction is refused for margin.
class ZMarginBlockHold {
public:
    explicit ZMarginBlockHold(CQuorinDoc* document);
    ~ZMarginBlockHold();
    ZMarginBlockHold(const ZMarginBlockHold&) = delete;
    ZMarginBlockHold& operator=(const ZMarginBlockHold&) = delete;

private:
    CQuorinDoc* m_document;
    bool m_block = false;
};

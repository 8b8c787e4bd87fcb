#pragma once
// Replays transactions into an engine in date order. A transaction that fails
// waits in a pending list and is tried once more when the replay has passed
// its date, since a later transaction of its own day may supply the cash or
// the position it needs; what fails then is reported and left out.
#include "portfolio.h"

#include <memory>
#include <vector>

class ZReplay {
public:
    explicit ZReplay(ZPortfolio& engine) : m_engine(engine) {}

    // Applies a copy of t, first retrying the pending records dated before it.
    void Feed(const ZTransaction& t, const char* retryFormat = kRetryFormat);
    // Retries what is still pending.
    void Finish(const char* retryFormat = kRetryFormat);
    bool HasPending() const { return !m_pending.empty(); }
    // The first code of a transaction that failed for good; 0 when none did.
    int FirstError() const { return m_firstError; }

    static constexpr const char* kRetryFormat = "Fout bij opnieuw toevoegen %s\n  %s";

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

#pragma once
// ZMoneyGenModel: Money Generator. Writes puts against the cash; once puts
// are exercised and the shares are held, writes calls against the shares
// (and puts while the holding is unchanged); at every roll date settles the
// options that expired and writes new ones for the option period.
#include "option_model.h"

class ZMoneyGenModel final : public ZOptionModel {
public:
    // Cents of cash per cent of option price that one written contract needs.
    static constexpr int kCashPerContract = 210;

    explicit ZMoneyGenModel(CQuorinDoc* document) : ZOptionModel(document) {}

    // The writing states of a run.
    enum State { kWritePuts = 1, kAfterPuts = 2, kHoldingShares = 3, kCallsOnly = 4 };
    State GetState() const { return m_state; }

    // The shares of the first share position, 0 without one.
    int GetSharesHeld() const;
    // Writes calls or puts on the roll date against the shares held, or
    // against the cash when none are; the contracts written.
    int WriteOptions(int price, bool isCall);
    void SettleExpiry(ZDate date, int price) override;

protected:
    void StartRun() override { m_state = kWritePuts; }
    void OnRollDate(int price) override;

private:
    bool HasOpenPositions() const;

    State m_state = kWritePuts;
};

#pragma once
// ZStraddleModel: writes a call and a put of one month near the price at
// every roll date, against the cash; options in the money are settled by
// buying and selling the shares at once. An optional stop loss buys every
// option back on the first close after the roll date on which the
// portfolio has lost more than the stop since that roll date.
#include "option_model.h"

// An exercise whose bridging deposit could not be withdrawn again: the
// deposit and its share trades were taken back.
struct ZUnfinancedExercise {
    ZDate date;
    std::string option;  // the option's code, "name|cJAN2001-25.00 "
};

class ZStraddleModel final : public ZOptionModel {
public:
    // Cents of cash per cent of option price that one written contract needs.
    static constexpr int kCashPerContract = 250;

    explicit ZStraddleModel(CQuorinDoc* document) : ZOptionModel(document) {}

    // The loss in cents since a roll date that closes every option; 0: none.
    void SetStopLoss(std::int64_t cents) { m_stopLoss = cents; }

    // Writes one side on the roll date against the cash; the contracts written.
    int WriteOption(int price, bool isCall);
    void SettleExpiry(ZDate date, int price) override;
    // Buys back (or sells) every open option position on date.
    void StopOut(ZDate date);
    // The day of the last stop-out of a run (null: none).
    ZDate LastStopOut() const { return m_lastStopOut; }
    const std::vector<ZUnfinancedExercise>& UnfinancedExercises() const { return m_unfinanced; }

protected:
    void StartRun() override
    {
        m_lastStopOut = ZDate();
        m_unfinanced.clear();
    }
    void OnRollDate(int price) override;
    void AfterRollDate() override;
    void BetweenRollDates(ZDate previousRoll) override;

private:
    // Books the exercise's purchase, bridged by a deposit that is withdrawn
    // the next day when the cash does not cover it; then its sale.
    void Exercise(ZDate date, const ZTransaction& option, int buyPrice, int sellPrice);
    std::int64_t ValueOn(ZDate date) const;

    std::int64_t m_stopLoss = 0;
    std::int64_t m_base = 0;  // the value right after the last roll date
    ZDate m_lastStopOut;
    std::vector<ZUnfinancedExercise> m_unfinanced;
};

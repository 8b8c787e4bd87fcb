#pragma once
// One strategy's back-test run: the replay of the plug-in's signals, day by
// day, into a simulated portfolio, with the model of listed option series the
// option trades choose from. It keeps the portfolio and the signal lists from
// one run to the next, so a long optimisation allocates neither again.
#include "date.h"
#include "dated_series.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CQuorinDoc;
class ZPortfolio;
class ZStock;

// What one run replays: the stock of a price document over a period, with
// the strategy's settings that decide the trades.
struct ZBacktestSetup {
    CQuorinDoc* document = nullptr;
    ZStock* stock = nullptr;
    ZDate start;
    ZDate end;
    int deposit = 0;  // cents
    double maxTransaction = 0;
    int strikeStep = 0;
    bool stockOnly = false;
    bool optionWriting = false;
};

class ZBacktestRun {
public:
    // The most signals a plug-in hands over for one back-test.
    static constexpr int kSignalCapacity = 1000;
    // Fills the lists with the signals between the two day numbers.
    using SignalSource = std::function<void(std::int32_t firstDay, std::int32_t lastDay,
                                            std::vector<std::int32_t>& days, std::vector<std::int32_t>& codes)>;

    ZBacktestRun();
    ~ZBacktestRun();
    ZBacktestRun(const ZBacktestRun&) = delete;
    ZBacktestRun& operator=(const ZBacktestRun&) = delete;

    // A new back-test: the deposit on the start day, then every signal carried out.
    void Run(const ZBacktestSetup& setup, const SignalSource& fetchSignals);
    // Lists that hold kSignalCapacity signals may have lost the later ones.
    static bool IsFull(const std::vector<std::int32_t>& days, const std::vector<std::int32_t>& codes);
    // The last run's signal list was full: it may end short of the period.
    bool SignalListFull() const { return m_signalListFull; }

    // The simulated portfolio of the last run; null before one.
    ZPortfolio* Portfolio() const { return m_portfolio.get(); }
    // Lets go of the portfolio, whose transactions point at the document's
    // stocks, when a stock or the document goes.
    void ForgetPortfolio();

    // The listed option series of the running back-test: (first of month, strike).
    const ZDatedSeries& OptionModel() const { return m_optionModel; }
    // The option model's step for day d.
    void UpdateOptionSeries(ZDate d, const ZStock* stock, int strikeStep);

private:
    enum Direction { kShort = 0, kLong = 1 };

    static bool HasDividends(const ZStock& stock);
    void ReplaySignalDays(unsigned startDay, unsigned endDay);
    void ReplayEveryDay(unsigned startDay, unsigned endDay);
    void CarryOut(std::int32_t code, ZDate d);
    std::int32_t CloseOn(ZDate d) const;
    bool IsCallFor(Direction direction) const;

    void BuyStock(ZDate d);
    void SellStock(ZDate d);
    void OpenOptions(ZDate d, Direction direction);
    void CloseOptions(ZDate d, Direction direction);
    void HandleExpiries(ZDate d);
    void BookDividends(ZDate d);
    int OptionPriceOf(ZDate d, bool isCall, ZDate expiry, int strike);
    void AddModelPairs(ZDate expiry, int base, int interval);

    ZBacktestSetup m_setup;
    std::unique_ptr<ZPortfolio> m_portfolio;
    ZDatedSeries m_optionModel;
    std::vector<std::int32_t> m_signalDays;
    std::vector<std::int32_t> m_signalCodes;
    bool m_signalListFull = false;
};

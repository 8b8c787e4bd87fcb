#pragma once
// ZOptionModel: what the option-writing models (Money Generator, straddle)
// share: a fresh engine per run with the start capital deposited on the
// stock's first close, the simulated series list, the walk from expiry to
// expiry of the stock's quarterly cycle, and the choice and pricing of the
// series to write. A model says what happens on a roll date.
#include "date.h"
#include "option_series.h"
#include "portfolio.h"
#include "simulated_series.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class ZStock;

class ZOptionModel {
public:
    // Options are sold at 90 % of their price and bought back at 110 %.
    static int SellPrice(int optionPrice) { return static_cast<int>(std::int64_t(optionPrice) * 9 / 10); }
    static int BuyPrice(int optionPrice) { return static_cast<int>(std::int64_t(optionPrice) * 11 / 10); }

    explicit ZOptionModel(CQuorinDoc* document);
    virtual ~ZOptionModel();
    ZOptionModel(const ZOptionModel&) = delete;
    ZOptionModel& operator=(const ZOptionModel&) = delete;

    // One run on stock over its whole history with an option period of 3, 6
    // or 9 months and the start capital in cents. False, with nothing run,
    // when the stock's strike step cannot simulate series.
    bool Run(ZStock& stock, int period, std::int64_t startCents);

    // The engine of the last run (null before the first); its error list is
    // the model's only during a run.
    ZPortfolio* Engine() const { return m_engine.get(); }
    // The engine's reports of the last run.
    const std::vector<std::string>& EngineErrors() const { return m_engineErrors; }

    // The first day of the stock's closes (day 0 for none).
    static ZDate FindStartDate(const ZStock& stock);
    // The roll date moves to the first cycle expiry of the document's table
    // strictly after it; false when the table holds none.
    bool NextExpiry();
    // The series to write: the simulated strike nearest to price in the month
    // `period` months after the roll date, or a listed strike close to it.
    // Null when that month lists nothing.
    std::unique_ptr<ZOptionSeries> SelectSeries(int price, bool isCall) const;
    // The stock's listed series of the same expiry and strike, else series itself.
    const ZOptionSeries* PricedSeries(const ZOptionSeries& series, bool isCall) const;
    // The system's option price of series on date.
    int OptionPriceOf(const ZOptionSeries& series, ZDate date, bool isCall) const;

    ZDate RollDate() const { return m_roll; }
    void SetRollDate(ZDate roll) { m_roll = roll; }
    ZDate StartDate() const { return m_start; }
    const ZSimulatedSeriesList& SeriesList() const { return m_series; }

protected:
    // Before a run: the model's own state as at the start.
    virtual void StartRun() {}
    // What the model does on a roll date that has a close above 0.
    virtual void OnRollDate(int price) = 0;
    // Settles the written options that expired by the roll date's month, on
    // date (the roll date, or the next close when it had none) at price.
    virtual void SettleExpiry(ZDate date, int price) = 0;
    // After a roll date, before the roll date moves on.
    virtual void AfterRollDate() {}
    // Between the past roll date (exclusive) and the new one.
    virtual void BetweenRollDates(ZDate /*previousRoll*/) {}

    // The written options (OpenSell positions) whose expiry month is not after the roll date's.
    std::vector<ZTransaction> ExpiredWrittenOptions() const;
    std::int64_t CashOn(ZDate date) const { return m_engine->GetCash(date); }
    int Book(ZTransaction* t) { return m_engine->AddTransaction(t); }

    CQuorinDoc* m_document;
    ZStock* m_stock = nullptr;
    int m_period = 3;
    ZDate m_start;
    ZDate m_roll;
    std::unique_ptr<ZPortfolio> m_engine;

private:
    void RunModel();

    ZSimulatedSeriesList m_series;
    std::vector<std::string> m_engineErrors;
};

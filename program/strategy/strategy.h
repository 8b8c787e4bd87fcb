#pragma once
// ZStrategy: one trading strategy applied to one stock of a price document
// over a period. This part holds what every strategy shares with its
// plug-in binding: the parameter tables, the classification flags, the
// current stock and period; the plug-in operations are its virtual slots.
#include "date.h"
#include "strategy_document.h"
#include "sy_plugin.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ZStrategy {
public:
    virtual ~ZStrategy() = default;
    ZStrategy(const ZStrategy&) = delete;
    ZStrategy& operator=(const ZStrategy&) = delete;

    // The strategy's name with its two-character classification suffix.
    virtual std::string GetName() = 0;
    // The ZSignal code for a date.
    virtual std::int32_t GetSignal(ZDate date) = 0;
    // The signals of a period: ascending day numbers and their codes.
    virtual void GetSignals(std::int32_t startDay, std::int32_t endDay,
                            std::vector<std::int32_t>& days, std::vector<std::int32_t>& codes) = 0;
    virtual std::int32_t DrawChart(IChartservChart* chart) = 0;
    virtual std::string GetInformation() = 0;
    virtual void PrepareParameters() = 0;

    ZStrategyDocument* Document() const { return m_document; }

    std::int16_t StrategyParamCount() const { return m_strategyParamCount; }
    ZStratParam* StrategyParams() const { return m_strategyParams; }
    std::int16_t MoneyParamCount() const { return m_moneyParamCount; }
    ZStratParam* MoneyParams() { return m_moneyParams.data(); }

    bool IsStockOnly() const { return m_stockOnly; }
    bool IsOptionWriting() const { return m_optionWriting; }

    const std::string& StockName() const { return m_stockName; }
    ZDate StartDate() const { return m_start; }
    ZDate EndDate() const { return m_end; }
    std::int32_t Days() const { return m_days; }
    // The stock and the period that the plug-in is asked about.
    void SetPeriod(std::string stockName, ZDate start, ZDate end);
    void SetDays(std::int32_t days) { m_days = days; }

protected:
    explicit ZStrategy(ZStrategyDocument* document);

    ZStrategyDocument* m_document;
    std::int16_t m_strategyParamCount = 0;
    ZStratParam* m_strategyParams = nullptr;
    std::int16_t m_moneyParamCount;
    std::array<ZStratParam, 4> m_moneyParams;
    bool m_stockOnly = false;
    bool m_optionWriting = false;
    std::string m_stockName;
    ZDate m_start = ZCalendar::Today();
    ZDate m_end = ZCalendar::Today();
    std::int32_t m_days = 100;
};

#pragma once
// ZStrategy: one trading strategy applied to one stock of a price document
// over a period. It holds the parameter tables, the money and evaluation
// settings, the period and the simulated portfolio of its last back-test,
// and runs the back-test, the evaluation and the optimiser's steps. The
// plug-in operations are its virtual slots.
#include "date.h"
#include "dated_series.h"
#include "document_ref.h"
#include "result_table.h"
#include "strategy_document.h"
#include "sy_plugin.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CQuorinDoc;
class ZPortfolio;
class ZStock;
struct ZStratSchema;
struct ZTotalsRow;
struct IChartservChart;

class ZStrategy {
public:
    virtual ~ZStrategy();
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
    // A strategy of the same kind on the same price document, for a worker
    // thread to evaluate candidates on; null when it cannot be made.
    // MirrorInto gives it this strategy's settings, stock and period.
    virtual std::unique_ptr<ZStrategy> NewEngine() const = 0;
    void MirrorInto(ZStrategy& engine) const;

    ZStrategyDocument* Document() const { return m_document; }
    CQuorinDoc* PriceDocument() const { return m_priceDoc; }

    std::int16_t StrategyParamCount() const { return m_strategyParamCount; }
    ZStratParam* StrategyParams() const { return m_strategyParams; }
    std::int16_t MoneyParamCount() const { return m_moneyParamCount; }
    ZStratParam* MoneyParams() { return m_moneyParams.data(); }
    // The money parameter of that name, else the strategy parameter of that
    // name; unknown names are ignored.
    void SetParameter(const char* name, int value);

    bool IsStockOnly() const { return m_stockOnly; }
    bool IsOptionWriting() const { return m_optionWriting; }

    // ---- stock and period
    const std::string& StockName() const { return m_stockName; }
    ZStock* Stock() const { return m_stock; }
    ZDate StartDate() const { return m_start; }
    ZDate EndDate() const { return m_end; }
    std::int32_t Days() const { return m_days; }
    // The stock and the period that the plug-in is asked about.
    void SetPeriod(std::string stockName, ZDate start, ZDate end);
    void SetDays(std::int32_t days) { m_days = days; }
    // 1 when the price document has no stock of that name (nothing changes), else 0.
    int SelectStock(const char* name, ZDate end);
    // The stock, the end snapped back to its last priced day at or before
    // it (null: today) and the start Days earlier, snapped to a priced day.
    void SetStock(ZStock* stock, ZDate end);

    // ---- settings
    void SetEvaluation(int criterion, double maxTransaction, int amountStart, int days, int consistency);
    void ApplySchema(const ZStratSchema* schema);
    int EvaluationCriterion() const { return m_criterion; }
    double MaxTransaction() const { return m_maxTransaction; }
    int AmountStart() const { return m_amountStart; }
    int Consistency() const { return m_consistency; }
    // The deposit of the next back-test in cents; 0 asks the user.
    int Deposit() const { return m_deposit; }
    void SetDeposit(int cents) { m_deposit = cents; }
    int StrikeStep() const { return m_strikeStep; }

    // ---- back-test and evaluation
    // The most signals a plug-in hands over for one back-test.
    static constexpr int kSignalCapacity = 1000;
    void RunBacktest(int showWaitCursor);
    // The last back-test's signal list was full: signals after its last day
    // may have been dropped, so the back-test may end short of the period.
    bool SignalListFull() const { return m_signalListFull; }
    // The simulated portfolio of the last back-test; null before one.
    ZPortfolio* Portfolio() const { return m_portfolio.get(); }
    // The listed option series of the running back-test: (first of month, strike).
    const ZDatedSeries& OptionModel() const { return m_optionModel; }
    int GetMeasure();
    int Evaluate();
    int Recalculate();
    void DrawSignalChart(IChartservChart* chart);
    void DrawConsistencyChart(IChartservChart* chart);

    // ---- optimiser
    // Attaches a fresh table of 1000 rows for the current parameter tables.
    void AttachResultTable();
    StrategyResultTable* ResultTable() const { return m_results.get(); }
    // The values 0 to 32767 the optimiser draws from; std::rand by default. Returns the previous source.
    std::function<int()> SetRandomSource(std::function<int()> random)
    {
        return std::exchange(m_random, std::move(random));
    }
    // Money parameters followed by strategy parameters, as a result row holds them after its value.
    int ParamCount() const { return m_moneyParamCount + m_strategyParamCount; }
    void GetParameterValues(std::span<std::int32_t> values);
    void SetParameterValues(std::span<const std::int32_t> values);
    // The dialog's line of a step: the value, then every parameter value.
    std::string StepLine(int value);
    // Empty when every parameter can be optimised, else what is wrong with the first that cannot.
    std::string CheckParameters() const;
    // Empty when the optimiser can draw from the parameter, else what is wrong with it.
    static std::string CheckParameter(const ZStratParam& param);
    int OptimizeStep(std::string* line);
    int NextCandidate();
    int StepParameter(ZStratParam* param);
    void RandomizeParameter(ZStratParam* param);
    int IsTried();
    int StoreResultRow(int value);

    // The option model's step for day d (public for its tests).
    void UpdateOptionSeries(ZDate d);

    // ---- automatic optimisation file strategy.aut
    // -1 no usable file; 0 bounds taken (narrowed by the kept rows); else the
    // converged value, its parameters set. Either pointer may be null.
    int ReadAutoState(short* round, short* rowsLeft);
    // Merges row 0 of the result table into the file as one more round;
    // 0 written, 1 not (told to the user when the file cannot be written).
    int WriteAutoState();
    void DeleteAutoState();

    // ---- totals file "<name>.tot"
    // 0 the stock's row taken, 1 no stock or no row for it, 2 no readable file.
    int LoadFromTotals(int silent, ZDate* date, int* result);
    // 0 stored as the stock's row, 1 not (told to the user).
    int StoreInTotals(int result);
    // Recomputes every row with the current settings.
    void RecalculateTotals();
    std::string TotalsPath();

protected:
    explicit ZStrategy(ZStrategyDocument* document);
    explicit ZStrategy(CQuorinDoc* priceDoc);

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

private:
    enum Direction { kShort = 0, kLong = 1 };

    void ReadSettings();
    bool EnsureDeposit();
    static bool HasDividends(const ZStock& stock);
    // The replay of the signals between the two days into the portfolio.
    void ReplaySignalDays(unsigned startDay, unsigned endDay);
    void ReplayEveryDay(unsigned startDay, unsigned endDay);
    void ReportFullSignalList();
    void CarryOut(std::int32_t code, ZDate d);
    std::int32_t CloseOn(ZDate d) const;
    bool IsCallFor(Direction direction) const;
    int RunAt(ZDate end);

    void BuyStock(ZDate d);
    void SellStock(ZDate d);
    void OpenOptions(ZDate d, Direction direction);
    void CloseOptions(ZDate d, Direction direction);
    void HandleExpiries(ZDate d);
    void BookDividends(ZDate d);
    int OptionPriceOf(ZDate d, bool isCall, ZDate expiry, int strike);
    void AddModelPairs(ZDate expiry, int base, int interval);

    // Parameter i over the money parameters followed by the strategy parameters.
    ZStratParam& ParamAt(int index);
    void LoadBestRow();
    int Random() { return m_random(); }
    std::string AutoStatePath();
    void TakeTotalsValues(const ZTotalsRow& row);
    void GiveTotalsValues(ZTotalsRow& row) const;

    std::unique_ptr<ZStrategyDocument> m_ownedSource;
    // Null once the price document closes; the stock, the document source and
    // the back-test's portfolio (which point into it) go with it.
    DocumentRef<CQuorinDoc> m_priceDoc;
    // Null also once the stock is deleted from the price document.
    ZStock* m_stock = nullptr;
    int m_stockListener = 0;
    int m_consistency = 1;
    std::unique_ptr<ZPortfolio> m_portfolio;
    std::unique_ptr<StrategyResultTable> m_results;
    ZDatedSeries m_optionModel;
    int m_criterion = 0;
    double m_maxTransaction = 500.0;
    int m_amountStart = 2500;
    int m_deposit = 0;
    int m_strikeStep = 0;
    std::function<int()> m_random;
    // The signal lists keep their memory from one back-test to the next.
    std::vector<std::int32_t> m_signalDays;
    std::vector<std::int32_t> m_signalCodes;
    bool m_signalListFull = false;
    bool m_fullListLogged = false;
};

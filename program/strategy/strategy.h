#pragma once
// ZStrategy: one trading strategy applied to one stock of a price document
// over a period. Its parameter tables, its evaluation settings, its
// optimiser and its back-test run are parts of their own. The plug-in
// operations are its virtual slots.
#include "backtest_run.h"
#include "date.h"
#include "dated_series.h"
#include "document_ref.h"
#include "evaluation_settings.h"
#include "result_table.h"
#include "strategy_document.h"
#include "strategy_optimizer.h"
#include "strategy_parameters.h"
#include "sy_plugin.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct AutoState;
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

    std::int16_t StrategyParamCount() const { return m_params.StrategyCount(); }
    ZStratParam* StrategyParams() const { return m_params.Strategy(); }
    std::int16_t MoneyParamCount() const { return m_params.MoneyCount(); }
    ZStratParam* MoneyParams() { return m_params.Money(); }
    // The money parameter of that name, else the strategy parameter of that
    // name; unknown names are ignored.
    void SetParameter(const char* name, int value) { m_params.Set(name, value); }

    bool IsStockOnly() const { return m_stockOnly; }
    bool IsOptionWriting() const { return m_optionWriting; }

    // ---- stock and period
    const std::string& StockName() const { return m_stockName; }
    ZStock* Stock() const { return m_stock; }
    ZDate StartDate() const { return m_start; }
    ZDate EndDate() const { return m_end; }
    std::int32_t Days() const { return m_evaluation.days; }
    // The stock and the period that the plug-in is asked about.
    void SetPeriod(std::string stockName, ZDate start, ZDate end);
    void SetDays(std::int32_t days) { m_evaluation.days = days; }
    // 1 when the price document has no stock of that name (nothing changes), else 0.
    int SelectStock(const char* name, ZDate end);
    // The stock, the end snapped back to its last priced day at or before
    // it (null: today) and the start Days earlier, snapped to a priced day.
    void SetStock(ZStock* stock, ZDate end);

    // ---- settings
    void SetEvaluation(int criterion, double maxTransaction, int amountStart, int days, int consistency)
    {
        m_evaluation.Set(criterion, maxTransaction, amountStart, days, consistency);
    }
    void ApplySchema(const ZStratSchema* schema);
    int EvaluationCriterion() const { return m_evaluation.criterion; }
    double MaxTransaction() const { return m_evaluation.maxTransaction; }
    int AmountStart() const { return m_evaluation.amountStart; }
    int Consistency() const { return m_evaluation.consistency; }
    // The deposit of the next back-test in cents; 0 asks the user.
    int Deposit() const { return m_evaluation.deposit; }
    void SetDeposit(int cents) { m_evaluation.deposit = cents; }
    int StrikeStep() const { return m_strikeStep; }

    // ---- back-test and evaluation
    // The most signals a plug-in hands over for one back-test.
    static constexpr int kSignalCapacity = ZBacktestRun::kSignalCapacity;
    void RunBacktest(int showWaitCursor);
    // The last back-test's signal list was full: signals after its last day
    // may have been dropped, so the back-test may end short of the period.
    bool SignalListFull() const { return m_backtest.SignalListFull(); }
    // The simulated portfolio of the last back-test; null before one.
    ZPortfolio* Portfolio() const { return m_backtest.Portfolio(); }
    // The listed option series of the running back-test: (first of month, strike).
    const ZDatedSeries& OptionModel() const { return m_backtest.OptionModel(); }
    int GetMeasure();
    int Evaluate();
    int Recalculate();
    void DrawSignalChart(IChartservChart* chart);
    void DrawConsistencyChart(IChartservChart* chart);

    // ---- optimiser
    ZStrategyOptimizer& Optimizer() { return m_optimizer; }
    // Attaches a fresh table of 1000 rows for the current parameter tables.
    void AttachResultTable() { m_optimizer.AttachResultTable(); }
    StrategyResultTable* ResultTable() const { return m_optimizer.ResultTable(); }
    // The values 0 to 32767 the optimiser draws from; std::rand by default. Returns the previous source.
    std::function<int()> SetRandomSource(std::function<int()> random)
    {
        return m_optimizer.SetRandomSource(std::move(random));
    }
    // Money parameters followed by strategy parameters, as a result row holds them after its value.
    int ParamCount() const { return m_params.Count(); }
    void GetParameterValues(std::span<std::int32_t> values) { m_params.GetValues(values); }
    void SetParameterValues(std::span<const std::int32_t> values) { m_params.SetValues(values); }
    // The dialog's line of a step: the value, then every parameter value.
    std::string StepLine(int value) { return m_optimizer.StepLine(value); }
    // Empty when every parameter can be optimised, else what is wrong with the first that cannot.
    std::string CheckParameters() const { return m_params.Check(); }
    // Empty when the optimiser can draw from the parameter, else what is wrong with it.
    static std::string CheckParameter(const ZStratParam& param) { return ZStrategyParameters::Check(param); }
    int OptimizeStep(std::string* line) { return m_optimizer.Step(line); }
    int NextCandidate() { return m_optimizer.NextCandidate(); }
    int StepParameter(ZStratParam* param) { return m_optimizer.StepParameter(param); }
    void RandomizeParameter(ZStratParam* param) { m_optimizer.RandomizeParameter(param); }
    int IsTried() { return m_optimizer.IsTried(); }
    int StoreResultRow(int value) { return m_optimizer.StoreResultRow(value); }

    // The option model's step for day d (public for its tests).
    void UpdateOptionSeries(ZDate d) { m_backtest.UpdateOptionSeries(d, m_stock, m_strikeStep); }

    // ---- automatic optimisation file strategy.aut
    // -1 no usable file; 0 bounds taken (narrowed by the kept rows); else the
    // converged value, its parameters set. Either pointer may be null.
    int ReadAutoState(short* round, short* rowsLeft);
    // Merges row 0 of the result table into the file as one more round;
    // 0 written, 1 not (told to the user when the file cannot be written).
    int WriteAutoState();
    // WriteAutoState in halves, so that a run can start its next round before
    // the file is on disk. NextAutoState gives the file's next contents (empty
    // when the table has no row); valueElsewhere, when given, values the kept
    // rows (each its value, then every parameter's) in place as their
    // candidates were valued, or returns false to leave them to the strategy.
    // ReadAutoState reads contents as it reads the file (contents that are not
    // this strategy's give -1 and remove no file). SaveAutoState writes them
    // (false when it cannot, nobody told yet); TellAutoStateNotWritten says so.
    using AutoRowValuer = std::function<bool(std::span<std::vector<std::int32_t>> rows)>;
    std::vector<std::uint8_t> NextAutoState(const AutoRowValuer& valueElsewhere = {});
    int ReadAutoState(std::span<const std::uint8_t> contents, short* round, short* rowsLeft);
    bool SaveAutoState(std::span<const std::uint8_t> contents);
    void TellAutoStateNotWritten();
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
    ZStrategyParameters m_params;
    ZEvaluationSettings m_evaluation = ZEvaluationSettings::Read();
    bool m_stockOnly = false;
    bool m_optionWriting = false;
    std::string m_stockName;
    ZDate m_start = ZCalendar::Today();
    ZDate m_end = ZCalendar::Today();

private:
    bool EnsureDeposit();
    void ReportFullSignalList(const std::vector<std::int32_t>& days, const std::vector<std::int32_t>& codes);
    int RunAt(ZDate end);

    std::string AutoStatePath();
    int TakeAutoState(const AutoState& state, short* round, short* rowsLeft);
    void ValueKeptRows(std::vector<std::vector<std::int32_t>>& rows, const AutoRowValuer& valueElsewhere);
    void TakeTotalsValues(const ZTotalsRow& row);
    void GiveTotalsValues(ZTotalsRow& row) const;

    std::unique_ptr<ZStrategyDocument> m_ownedSource;
    // Null once the price document closes; the stock, the document source and
    // the back-test's portfolio (which point into it) go with it.
    DocumentRef<CQuorinDoc> m_priceDoc;
    // Null also once the stock is deleted from the price document.
    ZStock* m_stock = nullptr;
    int m_stockListener = 0;
    ZStrategyOptimizer m_optimizer{*this, m_params};
    ZBacktestRun m_backtest;
    int m_strikeStep = 0;
    bool m_fullListLogged = false;
};

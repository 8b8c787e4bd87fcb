#pragma once
// The random-search optimiser of one strategy: it draws candidate parameter
// values (at random, near the best row or a step from it), leaves out those
// already tried, has the strategy evaluate each and keeps the results in a
// table whose row 0 is the best.
#include "result_table.h"
#include "sy_plugin.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

class ZStrategy;
class ZStrategyParameters;

class ZStrategyOptimizer {
public:
    ZStrategyOptimizer(ZStrategy& strategy, ZStrategyParameters& params);

    // Attaches a fresh table of 1000 rows for the current parameter tables.
    void AttachResultTable();
    StrategyResultTable* ResultTable() const { return m_results.get(); }
    // The values 0 to 32767 the optimiser draws from; std::rand by default. Returns the previous source.
    std::function<int()> SetRandomSource(std::function<int()> random)
    {
        return std::exchange(m_random, std::move(random));
    }

    // One candidate drawn, evaluated and stored; line receives its result and
    // values. 1 when the run ends (no candidate left, table full, or a
    // parameter that cannot be drawn from).
    int Step(std::string* line);
    int NextCandidate();
    int StepParameter(ZStratParam* param);
    void RandomizeParameter(ZStratParam* param);
    int IsTried();
    int StoreResultRow(int value);
    // The dialog's line of a step: the value, then every parameter value.
    std::string StepLine(int value);
    static std::string StepLine(int value, std::span<const std::int32_t> parameters);

private:
    void LoadBestRow();
    // The current parameter values into the table's candidate row.
    void FillCandidate();
    int Random() { return m_random(); }

    ZStrategy& m_strategy;
    ZStrategyParameters& m_params;
    std::unique_ptr<StrategyResultTable> m_results;
    std::function<int()> m_random;
};

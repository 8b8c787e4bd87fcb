/*
 * Searches for better strategy parameters by drawing untried combinations, evaluating each one and
 * storing the outcome in a result table. Step drives the search: NextCandidate leaves a new
 * combination in m_params, Evaluate scores it, and StoreResultRow files it and keeps the best row
 * at index 0. That row feeds back into the search, since later candidates are variations of it.
 * Step, NextCandidate and StoreResultRow return 1 to end a run, while IsTried and StepParameter
 * return 1 for yes.
 */
#include "strategy_optimizer.h"

#include "message_box.h"
#include "strategy.h"
#include "strategy_parameters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Factors for a negative step: step -10 gives the values 10, 20, 30, 50, 80, 130 and 210.
constexpr int kFibonacci[] = {1, 2, 3, 5, 8, 13, 21};
constexpr int kFibonacciCount = 7;

} // namespace

ZStrategyOptimizer::ZStrategyOptimizer(ZStrategy& strategy, ZStrategyParameters& params)
    : m_strategy(strategy), m_params(params), m_random([] { return std::rand(); })
{
}

void ZStrategyOptimizer::AttachResultTable()
{
    m_results = std::make_unique<StrategyResultTable>(m_params.Count());
}

void ZStrategyOptimizer::FillCandidate()
{
    const std::span<std::int32_t> candidate = m_results->Candidate();
    m_params.ForEach([candidate](const ZStratParam& p, std::size_t i) { candidate[i] = p.value; });
}

int ZStrategyOptimizer::Step(std::string* line)
{
    if (!m_results)
        AttachResultTable();
    // A run starts on an empty table: a parameter that cannot be drawn ends it there.
    if (m_results->RowsInUse() == 0) {
        if (const std::string problem = m_params.Check(); !problem.empty()) {
            Alert("%s", problem.c_str());
            return 1;
        }
    }
    if (NextCandidate() == 1)
        return 1;
    const int value = m_strategy.Evaluate();
    // Filled before storing, so the caller gets the line even when a full table ends the run.
    if (line)
        *line = StepLine(value);
    return StoreResultRow(value);
}

std::string ZStrategyOptimizer::StepLine(int value)
{
    std::vector<std::int32_t> parameters(static_cast<std::size_t>(m_params.Count()));
    m_params.GetValues(parameters);
    return StepLine(value, parameters);
}

std::string ZStrategyOptimizer::StepLine(int value, std::span<const std::int32_t> parameters)
{
    char text[16];
    std::snprintf(text, sizeof text, "%6d", value);
    std::string line = text;
    for (const std::int32_t parameter : parameters) {
        std::snprintf(text, sizeof text, "%8d", parameter);
        line += text;
    }
    return line;
}

void ZStrategyOptimizer::LoadBestRow()
{
    // Needs at least one row in use. Column 0 holds the evaluation, hence i + 1 for parameter i.
    const std::span<const std::int32_t> best = m_results->Row(0);
    m_params.ForEach([best](ZStratParam& p, std::size_t i) { p.value = best[i + 1]; });
}

int ZStrategyOptimizer::NextCandidate()
{
    if (!m_results)
        AttachResultTable();
    const int count = m_params.Count();
    // Up to 4 rows k is 1 and every draw is random; from 5 rows the best row can be varied, from
    // 10 a single parameter stepped. From 25 rows k stays 6, so modes 2 to 5 make stepping the
    // usual choice.
    const int k = std::min(m_results->RowsInUse() / 5 + 1, 6);
    const int mode = Random() % k;
    if (mode == 0) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            for (int i = 0; i < count; ++i)
                RandomizeParameter(&m_params.At(i));
            if (IsTried() == 0)
                return 0;
        }
    } else if (mode == 1) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::span<const std::int32_t> best = m_results->Row(0);
            for (int i = 0; i < count; ++i) {
                const int chance = m_params.IsMoney(i) ? 10 : 16;
                // Draws 0 to 10 redraw a money parameter, 0 to 16 another one. If none is redrawn
                // the candidate equals the best row and the attempt is lost.
                if (Random() % 100 <= chance)
                    RandomizeParameter(&m_params.At(i));
                else
                    m_params.At(i).value = best[static_cast<std::size_t>(i) + 1];
            }
            if (IsTried() == 0)
                return 0;
        }
    } else if (count > 0) {
        for (int attempt = 0; attempt < 200; ++attempt)
            if (StepParameter(&m_params.At(Random() % count)) == 1)
                return 0;
    }
    return 1;
}

int ZStrategyOptimizer::StepParameter(ZStratParam* p)
{
    const int direction = Random() % 2 == 1 ? 1 : -1;
    for (int attempt = 0; attempt < 9; ++attempt) {
        // Reloaded on each try, so a jump counts from the best value and not from the previous
        // try.
        LoadBestRow();
        if (p->step >= 0) {
            p->value += (Random() % 5 + 1) * direction * p->step;
        } else {
            const int multiple = -p->step;
            int index = 0;
            for (int j = 0; j < kFibonacciCount; ++j)
                if (p->value == multiple * kFibonacci[j]) {
                    index = j;
                    break;
                }
            // Moves one or two factors along the table. A value that is no listed multiple starts
            // from index 0, and the clamp keeps the index inside the array.
            index = std::clamp(index + (Random() % 2 + 1) * direction, 0, kFibonacciCount - 1);
            p->value = multiple * kFibonacci[index];
        }
        if (p->value < p->lower || p->value > p->upper) {
            p->value = p->lower;
            continue;
        }
        if (IsTried() == 0)
            return 1;
    }
    return 0;
}

void ZStrategyOptimizer::RandomizeParameter(ZStratParam* p)
{
    // CheckParameters reports a table that cannot be drawn from before a run.
    if (p->step < 0) {
        // The multiple is pulled to the nearest bound: with bounds 10 to 30 and step -10, factors
        // 5 and up all give 30.
        p->value = std::min(std::max(-p->step * kFibonacci[Random() % kFibonacciCount], p->lower), p->upper);
    } else if (p->step > 0 && p->lower <= p->upper) {
        // Computed in 64 bits, because the distance between two int bounds can overflow an int.
        const std::int64_t range = std::int64_t(p->upper) - p->lower + 1;
        // Dividing and multiplying rounds down to the grid: from 10 by 5, a draw of 7 gives 15.
        p->value = p->lower + static_cast<int>((Random() % range) / p->step * p->step);
    }
}

int ZStrategyOptimizer::IsTried()
{
    m_strategy.PrepareParameters();
    if (!m_results)
        return 0;
    FillCandidate();
    return m_results->Tried() ? 1 : 0;
}

int ZStrategyOptimizer::StoreResultRow(int value)
{
    if (!m_results)
        AttachResultTable();
    if (m_results->IsFull())
        return 1;
    FillCandidate();
    const int index = m_results->AppendCandidate(value);
    if (index > 0) {
        const std::span<const std::int32_t> row = m_results->Row(index);
        const std::span<const std::int32_t> best = m_results->Row(0);
        bool better = value > best[0];
        if (value == best[0]) {
            for (int i = 0; i < m_params.Count(); ++i) {
                const std::int32_t mine = row[static_cast<std::size_t>(i) + 1];
                const std::int32_t theirs = best[static_cast<std::size_t>(i) + 1];
                if (mine == theirs)
                    continue;
                // On equal evaluations the first parameter that differs decides; full equality
                // leaves the older row in place.
                better = m_params.At(i).lowestBest ? mine < theirs : mine > theirs;
                break;
            }
        }
        // Swapping keeps the former best in the table, so its combination still counts as tried.
        if (better)
            m_results->SwapRows(index, 0);
    }
    return 0;
}

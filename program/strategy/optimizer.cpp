// Evaluation with consistency runs, and the random-search optimiser over the
// money and strategy parameters with its table of results.
#include "strategy.h"

#include "message_box.h"
#include "portfolio.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFibonacci[] = {1, 2, 3, 5, 8, 13, 21};
constexpr int kFibonacciCount = 7;

ZDate daysBack(ZDate d, int days)
{
    for (int i = 0; i < days && d.PrevDay() == 0; ++i) {}
    return d;
}

ZDate daysForward(ZDate d, int days)
{
    for (int i = 0; i < days && d.NextDay() == 0; ++i) {}
    return d;
}

// Calls visit(parameter, i) for every parameter in the table's order: the
// money parameters, then the strategy parameters.
template <class Visit>
void ForEachParameter(ZStrategy& strategy, Visit visit)
{
    ZStratParam* const money = strategy.MoneyParams();
    const int moneyCount = strategy.MoneyParamCount();
    for (int i = 0; i < moneyCount; ++i)
        visit(money[i], std::size_t(i));
    ZStratParam* const own = strategy.StrategyParams();
    for (int i = 0; i < strategy.StrategyParamCount(); ++i)
        visit(own[i], std::size_t(moneyCount + i));
}

// The current parameter values into the table's candidate row.
void FillCandidate(ZStrategy& strategy, StrategyResultTable& table)
{
    const std::span<std::int32_t> candidate = table.Candidate();
    ForEachParameter(strategy, [candidate](const ZStratParam& p, std::size_t i) { candidate[i] = p.value; });
}

} // namespace

// ---- evaluation --------------------------------------------------------------

int ZStrategy::GetMeasure()
{
    if (!m_portfolio)
        return 0;
    const ZDate today = ZCalendar::Today();
    return m_portfolio->Evaluate(m_end < today ? m_end : today, m_criterion, 1);
}

int ZStrategy::RunAt(ZDate end)
{
    SetStock(m_stock, end);
    RunBacktest(0);
    return GetMeasure();
}

int ZStrategy::Evaluate()
{
    if (!m_stock)
        return 0;
    const ZDate end = m_end;
    const int n = m_consistency;
    if (n == 1)
        return RunAt(end);
    if (n == 2) {
        const int c = RunAt(daysBack(end, 1));
        const int e = RunAt(end);
        return (c + e) / 2;
    }
    const ZDate shifted = daysBack(end, n);
    const int c = RunAt(shifted);
    const int d = RunAt(daysForward(shifted, n / 2));
    const int e = RunAt(end);
    return c / 6 + d / 3 + e / 2;
}

int ZStrategy::Recalculate()
{
    m_deposit = m_amountStart * 100;
    return Evaluate();
}

// ---- optimiser -------------------------------------------------------------------

void ZStrategy::AttachResultTable()
{
    m_results = std::make_unique<StrategyResultTable>(ParamCount());
}

ZStratParam& ZStrategy::ParamAt(int index)
{
    return index < m_moneyParamCount ? m_moneyParams[static_cast<std::size_t>(index)]
                                     : m_strategyParams[index - m_moneyParamCount];
}

std::string ZStrategy::CheckParameter(const ZStratParam& p)
{
    const char* name = p.name ? p.name : "";
    char text[200];
    if (p.step == 0)
        std::snprintf(text, sizeof text, "Parameter \"%s\" heeft stapgrootte 0.", name);
    else if (p.lower > p.upper)
        std::snprintf(text, sizeof text, "Parameter \"%s\" heeft een ondergrens (%d) boven de bovengrens (%d).", name,
                      p.lower, p.upper);
    else
        return {};
    return text;
}

std::string ZStrategy::CheckParameters() const
{
    for (int i = 0; i < m_moneyParamCount; ++i)
        if (std::string text = CheckParameter(m_moneyParams[static_cast<std::size_t>(i)]); !text.empty())
            return text;
    for (int i = 0; i < m_strategyParamCount; ++i)
        if (std::string text = CheckParameter(m_strategyParams[i]); !text.empty())
            return text;
    return {};
}

int ZStrategy::OptimizeStep(std::string* line)
{
    if (!m_results)
        AttachResultTable();
    // A run starts on an empty table: a parameter that cannot be drawn ends it there.
    if (m_results->RowsInUse() == 0) {
        if (const std::string problem = CheckParameters(); !problem.empty()) {
            Alert("%s", problem.c_str());
            return 1;
        }
    }
    if (NextCandidate() == 1)
        return 1;
    const int value = Evaluate();
    if (line)
        *line = StepLine(value);
    return StoreResultRow(value);
}

std::string ZStrategy::StepLine(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%6d", value);
    std::string line = text;
    for (int i = 0; i < ParamCount(); ++i) {
        std::snprintf(text, sizeof text, "%8d", ParamAt(i).value);
        line += text;
    }
    return line;
}

void ZStrategy::GetParameterValues(std::span<std::int32_t> values)
{
    ForEachParameter(*this, [values](const ZStratParam& p, std::size_t i) { values[i] = p.value; });
}

void ZStrategy::SetParameterValues(std::span<const std::int32_t> values)
{
    ForEachParameter(*this, [values](ZStratParam& p, std::size_t i) { p.value = values[i]; });
}

void ZStrategy::MirrorInto(ZStrategy& engine) const
{
    engine.SetEvaluation(m_criterion, m_maxTransaction, m_amountStart, m_days, m_consistency);
    if (m_stock)
        engine.SetStock(m_stock, m_end);
    engine.m_deposit = m_deposit;
    engine.m_strikeStep = m_strikeStep;
}

void ZStrategy::LoadBestRow()
{
    const std::span<const std::int32_t> best = m_results->Row(0);
    ForEachParameter(*this, [best](ZStratParam& p, std::size_t i) { p.value = best[i + 1]; });
}

int ZStrategy::NextCandidate()
{
    if (!m_results)
        AttachResultTable();
    const int count = ParamCount();
    const int k = std::min(m_results->RowsInUse() / 5 + 1, 6);
    const int mode = Random() % k;
    if (mode == 0) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            for (int i = 0; i < count; ++i)
                RandomizeParameter(&ParamAt(i));
            if (IsTried() == 0)
                return 0;
        }
    } else if (mode == 1) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::span<const std::int32_t> best = m_results->Row(0);
            for (int i = 0; i < count; ++i) {
                const int chance = i < m_moneyParamCount ? 10 : 16;
                if (Random() % 100 <= chance)
                    RandomizeParameter(&ParamAt(i));
                else
                    ParamAt(i).value = best[static_cast<std::size_t>(i) + 1];
            }
            if (IsTried() == 0)
                return 0;
        }
    } else if (count > 0) {
        for (int attempt = 0; attempt < 200; ++attempt)
            if (StepParameter(&ParamAt(Random() % count)) == 1)
                return 0;
    }
    return 1;
}

int ZStrategy::StepParameter(ZStratParam* p)
{
    const int direction = Random() % 2 == 1 ? 1 : -1;
    for (int attempt = 0; attempt < 9; ++attempt) {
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

void ZStrategy::RandomizeParameter(ZStratParam* p)
{
    // CheckParameters reports a table that cannot be drawn from before a run.
    if (p->step < 0) {
        p->value = std::min(std::max(-p->step * kFibonacci[Random() % kFibonacciCount], p->lower), p->upper);
    } else if (p->step > 0 && p->lower <= p->upper) {
        const std::int64_t range = std::int64_t(p->upper) - p->lower + 1;
        p->value = p->lower + static_cast<int>((Random() % range) / p->step * p->step);
    }
}

int ZStrategy::IsTried()
{
    PrepareParameters();
    if (!m_results)
        return 0;
    FillCandidate(*this, *m_results);
    return m_results->Tried() ? 1 : 0;
}

int ZStrategy::StoreResultRow(int value)
{
    if (!m_results)
        AttachResultTable();
    if (m_results->IsFull())
        return 1;
    FillCandidate(*this, *m_results);
    const int index = m_results->AppendCandidate(value);
    if (index > 0) {
        const std::span<const std::int32_t> row = m_results->Row(index);
        const std::span<const std::int32_t> best = m_results->Row(0);
        bool better = value > best[0];
        if (value == best[0]) {
            for (int i = 0; i < ParamCount(); ++i) {
                const std::int32_t mine = row[static_cast<std::size_t>(i) + 1];
                const std::int32_t theirs = best[static_cast<std::size_t>(i) + 1];
                if (mine == theirs)
                    continue;
                better = ParamAt(i).lowestBest ? mine < theirs : mine > theirs;
                break;
            }
        }
        if (better)
            m_results->SwapRows(index, 0);
    }
    return 0;
}

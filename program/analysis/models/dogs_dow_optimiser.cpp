/*
 * Searches in small steps, with m_current as the hand-over between them: Step runs and stores the
 * point held there, then leaves the next one to run in its place. Start has to come first, since
 * it sets m_n, which the keys, the draws and the clamps rely on. The random choices come from one
 * seeded generator, so the same seed, prices and settings repeat the same path.
 */
#include "dogs_dow_optimiser.h"

#include <algorithm>

// Packs the point as digits in base m_n, unique because first and last stay below m_n: with 3
// names, days 5, first 1 and last 2 give (5 * 3 + 1) * 3 + 2 = 50.
std::uint64_t ZDogsDowOptimiser::Key(const ZDogsDowPoint& p) const
{
    const std::uint64_t n = std::uint64_t(std::max(m_n, 1));
    return (std::uint64_t(p.days) * n + std::uint64_t(p.first)) * n + std::uint64_t(p.last);
}

std::optional<int> ZDogsDowOptimiser::ValueAt(const ZDogsDowPoint& point) const
{
    const auto found = m_results.find(Key(point));
    return found == m_results.end() ? std::nullopt : std::optional<int>(found->second);
}

bool ZDogsDowOptimiser::Start(std::uint32_t seed, int minimumStocks)
{
    m_n = m_model.GetNameCount();
    if (m_n <= 0)
        return false;
    m_random.seed(seed);
    m_results.clear();
    m_best.reset();
    m_stable.reset();
    m_centre.reset();
    m_bestStableScore = 0.0;
    m_steps = 0;
    m_minimumStocks = minimumStocks;
    PickRandomPoint();
    return true;
}

void ZDogsDowOptimiser::Widen(ZDogsDowPoint* p) const
{
    if (p->last - p->first + 1 >= m_minimumStocks)
        return;
    p->last = p->first + m_minimumStocks - 1;
    // Without room at the end, the range grows at the front: 10 names, a minimum of 4 and ranks 8
    // to 9 give 6 to 9.
    if (p->last > m_n - 1) {
        p->last = m_n - 1;
        p->first = std::max(0, p->last - m_minimumStocks + 1);
    }
}

void ZDogsDowOptimiser::PickRandomPoint()
{
    // After ten draws that were all evaluated before, the last one stays in m_current and is run
    // again.
    for (int attempt = 0; attempt < kRandomTries; ++attempt) {
        ZDogsDowPoint p;
        p.days = int(Draw() % kDaysRange) + kMinDays;
        p.first = int(Draw() % unsigned(m_n));
        p.last = p.first + int(Draw() % unsigned(m_n - p.first));
        Widen(&p);
        m_current = p;
        if (!IsEvaluated(p))
            return;
    }
}

ZDogsDowOptimiser::StepOutcome ZDogsDowOptimiser::Step(const ZDogsDowSettings& settings, int criterion,
                                                       int minimumStocks)
{
    StepOutcome outcome;
    if (m_n <= 0)
        return outcome;
    m_minimumStocks = minimumStocks;
    ++m_steps;
    m_model.Run(settings, &m_current);
    const int v = m_model.Evaluate(criterion);
    m_results[Key(m_current)] = v;
    // Ties go to the range nearer the top of the ranking.
    const bool better = !m_best || v > m_best->value ||
                        (v == m_best->value && (m_current.first < m_best->point.first ||
                                                (m_current.first == m_best->point.first &&
                                                 m_current.last < m_best->point.last)));
    if (better) {
        m_best = Result{m_current, v, 0.0};
        outcome.newBest = true;
    }
    outcome.newStable = SearchStableMaximum();
    return outcome;
}

bool ZDogsDowOptimiser::SearchStableMaximum()
{
    if (!m_centre && Draw() % 2 == 1) {
        PickRandomPoint();
        return false;
    }
    if (Draw() % 3 != 0 && m_best) {
        m_centre = m_best->point;
    } else {
        PickRandomPoint();
        m_centre = m_current;
    }
    const ZDogsDowPoint centre = *m_centre;
    const std::optional<int> centreValue = ValueAt(centre);
    if (!centreValue) {
        m_current = centre;
        return false;
    }
    int lowest = *centreValue;
    bool stable = true;
    for (int dd = -1; dd <= 1 && stable; ++dd) {
        for (int df = -1; df <= 1 && stable; ++df) {
            for (int dl = -1; dl <= 1 && stable; ++dl) {
                ZDogsDowPoint p;
                p.days = std::clamp(centre.days + dd, kMinDays, kMaxNeighbourDays);
                p.first = std::clamp(centre.first + df, 0, m_n - 1);
                p.last = std::max(std::clamp(centre.last + dl, 0, m_n - 1), p.first);
                Widen(&p);
                // Set before the lookup, so that a neighbour without a value is the point the next
                // Step runs.
                m_current = p;
                const std::optional<int> value = ValueAt(p);
                if (!value)
                    return false;  // that neighbour is evaluated next, around the same centre
                if (*value < 0)
                    stable = false;
                lowest = std::min(lowest, *value);
            }
        }
    }
    bool improved = false;
    if (stable) {
        // A centre of 2000 with a lowest value of 1500 has stability 75 and score 150,000, in
        // effect the lowest value times 100. A centre of 0 gives 0/0, a NaN that fails the
        // comparison below.
        const double stability = lowest * 100.0 / *centreValue;
        const double score = *centreValue * stability;
        if (score > m_bestStableScore) {
            m_bestStableScore = score;
            m_stable = Result{centre, *centreValue, stability};
            improved = true;
        }
    }
    m_centre.reset();
    PickRandomPoint();
    return improved;
}

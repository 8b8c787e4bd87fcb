#pragma once
// ZDogsDowOptimiser: a random search over the period in days and the rank
// range of Dogs of the Dow. Every step runs the model at one point and
// remembers its result; besides the best point it looks for the best stable
// maximum, a point whose 27 neighbours (period, first and last rank each one
// step away) are all good too. Only evaluated points are stored, so the
// memory follows the steps taken, not the size of the parameter space.
#include "dogs_dow.h"

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>

class ZDogsDowOptimiser {
public:
    static constexpr int kMinDays = 5;
    static constexpr int kDaysRange = 295;     // random periods 5-299
    static constexpr int kMaxNeighbourDays = 295;
    static constexpr int kRandomTries = 10;

    struct Result {
        ZDogsDowPoint point;
        int value = 0;
        double stability = 0.0;  // percent, for the stable maximum
    };
    struct StepOutcome {
        bool newBest = false;
        bool newStable = false;
    };

    explicit ZDogsDowOptimiser(ZDogsDowModel& model) : m_model(model) {}

    // Forgets every result and picks the first point; false without stocks.
    bool Start(std::uint32_t seed, int minimumStocks);
    // One model run at the current point with settings (Start and Min as the
    // dialog holds them now), its evaluation by criterion, and the choice
    // of the next point.
    StepOutcome Step(const ZDogsDowSettings& settings, int criterion, int minimumStocks);

    const std::optional<Result>& Best() const { return m_best; }
    const std::optional<Result>& Stable() const { return m_stable; }
    const ZDogsDowPoint& Current() const { return m_current; }
    long StepCount() const { return m_steps; }
    std::size_t EvaluatedCount() const { return m_results.size(); }
    std::optional<int> ValueAt(const ZDogsDowPoint& point) const;

private:
    std::uint64_t Key(const ZDogsDowPoint& p) const;
    bool IsEvaluated(const ZDogsDowPoint& p) const { return m_results.count(Key(p)) != 0; }
    void PickRandomPoint();
    // The rank range widened to the minimum number of stocks, inside the names.
    void Widen(ZDogsDowPoint* point) const;
    bool SearchStableMaximum();
    std::uint32_t Draw() { return m_random(); }

    ZDogsDowModel& m_model;
    int m_n = 0;
    int m_minimumStocks = 0;
    std::mt19937 m_random;
    std::unordered_map<std::uint64_t, int> m_results;
    ZDogsDowPoint m_current;
    std::optional<ZDogsDowPoint> m_centre;
    std::optional<Result> m_best;
    std::optional<Result> m_stable;
    double m_bestStableScore = 0.0;
    long m_steps = 0;
};

#pragma once
// The cumulative standard normal distribution from a table of left-point sums
// of the density, built once per process. Option values and implied
// volatilities read it on every call, so a lookup is a few table reads and at
// most ten sub-steps of multiplication.
#include <array>

class NormalTable {
public:
    static constexpr int kEntries = 8010;
    static constexpr double kStep = 0.001;
    static constexpr double kLowest = -4.0;
    static constexpr double kSubStep = 0.0001;  // between the table's abscissae
    static constexpr int kCells = 8001;         // the entries a lookup reads

    // The process-wide table, built on first use; callers on several threads
    // (the optimiser's workers) wait for the one build.
    static const NormalTable& Shared();

    static double Density(double x);
    // N(x): 0 below -4, 1 above 4, else from the table. A NaN argument reads
    // entry 0, the value the sums give it.
    double Cumulative(double x) const;
    double Entry(int i) const { return m_sums[i]; }

    NormalTable();

private:
    std::array<double, kEntries> m_sums;
    std::array<double, kCells> m_cellDensity;  // the density at each cell's left edge
    std::array<double, kCells> m_cellRatio;    // the density ratio of its first sub-step
    double m_ratioStep;                         // how that ratio changes from one sub-step to the next
};

// Shorthands for NormalTable::Shared().
inline double CumNormal(double x)
{
    return NormalTable::Shared().Cumulative(x);
}
inline double NormalDensity(double x)
{
    return NormalTable::Density(x);
}

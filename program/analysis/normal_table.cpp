#include "normal_table.h"

#include <cmath>

namespace {
const double kInvSqrt2Pi = 1.0 / std::sqrt(8.0 * std::atan(1.0));
} // namespace

const NormalTable& NormalTable::Shared()
{
    static const NormalTable table;
    return table;
}

double NormalTable::Density(double x)
{
    return std::exp((-0.5 * x) * x) * kInvSqrt2Pi;
}

NormalTable::NormalTable() : m_ratioStep(std::exp(-kSubStep * kSubStep))
{
    // The abscissa advances by repeated addition and each entry holds the
    // running sum after its addition: the table is defined that way, rounding
    // included.
    double a = kLowest;
    double sum = 0.0;
    for (double& entry : m_sums) {
        sum = Density(a) * kStep + sum;
        entry = sum;
        a = a + kStep;
    }
    // The left edge of a lookup's cell is computed, not accumulated.
    for (int i = 0; i < kCells; ++i) {
        const double edge = i / 1000.0 - 4.0;
        m_cellDensity[i] = Density(edge);
        m_cellRatio[i] = std::exp(-kSubStep * edge - 0.5 * kSubStep * kSubStep);
    }
}

double NormalTable::Cumulative(double x) const
{
    if (std::isnan(x))
        return m_sums[0];
    if (x < -4.0)
        return 0.0;
    if (x > 4.0)
        return 1.0;
    const int offset = static_cast<int>((x + 4.0) * 1000.0);
    double xx = offset / 1000.0 - 4.0;
    double result = m_sums[offset];
    // Up to ten sub-steps of the density to x. Each next density follows
    // from the last by a ratio, phi(a + h) = phi(a) * exp(-a h - h^2 / 2),
    // and each next ratio from the last by exp(-h^2); the first density and
    // ratio of each cell come from tables, so no exponential is left.
    double density = m_cellDensity[offset];
    double ratio = m_cellRatio[offset];
    while (x > xx) {
        result = result + density * kSubStep;
        xx = xx + kSubStep;
        density *= ratio;
        ratio *= m_ratioStep;
    }
    return result;
}

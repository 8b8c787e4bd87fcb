#include "normal_table.h"

#include <cmath>

namespace {
const double kInvSqrt2Pi = 1.0 / std::sqrt(8.0 * std::atan(1.0));
}

const NormalTable& NormalTable::Shared()
{
    static const NormalTable table;
    return table;
}

double NormalTable::Density(double x)
{
    return std::exp((-0.5 * x) * x) * kInvSqrt2Pi;
}

NormalTable::NormalTable()
{
    // The abscissa advances by repeated addition and the sum is stored after
    // each addition, so the stored values match those of the original tables.
    double a = kLowest;
    double sum = 0.0;
    for (double& entry : m_sums) {
        sum = Density(a) * kStep + sum;
        entry = sum;
        a = a + kStep;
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
    if (!(x > xx))
        return result;
    // Up to ten sub-steps of the density to x. Each next density follows
    // from the last by a ratio, phi(a + h) = phi(a) * exp(-a h - h^2 / 2),
    // and each next ratio from the last by exp(-h^2): two exponentials per
    // call instead of ten.
    static const double kRatioStep = std::exp(-kSubStep * kSubStep);
    double density = Density(xx);
    double ratio = std::exp(-kSubStep * xx - 0.5 * kSubStep * kSubStep);
    while (x > xx) {
        result = result + density * kSubStep;
        xx = xx + kSubStep;
        density *= ratio;
        ratio *= kRatioStep;
    }
    return result;
}

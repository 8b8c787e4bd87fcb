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
    while (x > xx) {
        result = result + Density(xx) * 0.0001;
        xx = xx + 0.0001;
    }
    return result;
}

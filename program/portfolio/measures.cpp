#include "measures.h"

#include <algorithm>
#include <cmath>

namespace {

struct DrawdownState {
    std::vector<double> drawdowns;  // largest first
    double maximum = -9999999999.0;
};

DrawdownState& Drawdowns()
{
    static DrawdownState state;
    return state;
}

constexpr int kGrowBy = 1000;

} // namespace

double DrawdownQuantile(double value)
{
    DrawdownState& state = Drawdowns();
    if (value == kResetDrawdowns) {
        state.drawdowns.clear();
        state.maximum = -9999999999.0;
        return 0;
    }
    state.maximum = std::max(state.maximum, value);
    const double drawdown = state.maximum - value;
    // After the equal ones: the first stored drawdown that is smaller.
    const auto at = std::upper_bound(state.drawdowns.begin(), state.drawdowns.end(), drawdown, std::greater<double>());
    state.drawdowns.insert(at, drawdown);
    const std::size_t count = state.drawdowns.size();
    return count >= 20 ? state.drawdowns[count / 20] : 0;
}

ZRegression::ZRegression(int window) : capacity(window > 0 ? window : kGrowBy), window(std::max(window, 0))
{
    xs.resize(static_cast<std::size_t>(capacity));
    ys.resize(static_cast<std::size_t>(capacity));
}

void ZRegression::AddPoint(double x, double y)
{
    if (count >= capacity) {
        if (window > 0) {
            full = true;
            count = 0;
        } else {
            capacity += kGrowBy;
            xs.resize(static_cast<std::size_t>(capacity));
            ys.resize(static_cast<std::size_t>(capacity));
        }
    }
    xs[static_cast<std::size_t>(count)] = x;
    ys[static_cast<std::size_t>(count)] = y;
    ++count;
}

double ZRegression::Compute(double* slope, double* intercept) const
{
    const int n = full ? capacity : count;
    if (n <= 0) {
        *slope = 0;
        *intercept = 0;
        return 1.0;
    }
    double mx = 0, my = 0;
    for (int i = 0; i < n; ++i) {
        mx += xs[std::size_t(i)];
        my += ys[std::size_t(i)];
    }
    mx /= n;
    my /= n;
    double sxx = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const double dx = xs[std::size_t(i)] - mx;
        sxx += dx * dx;
        sxy += dx * ys[std::size_t(i)];
    }
    *slope = sxx == 0 ? 0 : sxy / sxx;
    *intercept = my - *slope * mx;
    double sff = 0, syy = 0, sfy = 0;
    for (int i = 0; i < n; ++i) {
        const double f = (xs[std::size_t(i)] - mx) * *slope;
        const double dy = ys[std::size_t(i)] - my;
        sff += f * f;
        syy += dy * dy;
        sfy += f * dy;
    }
    const double sf = std::sqrt(sff / n);
    const double sy = std::sqrt(syy / n);
    if (sf < 1e-10 || sy < 1e-10)
        return 1.0;
    return (sfy / n) / (sf * sy);
}

#pragma once
// 64-bit cent arithmetic that saturates instead of wrapping: sums over many
// positions and legs of a damaged file or price document must not turn into
// undefined behaviour.
#include <climits>
#include <cmath>
#include <cstdint>

inline std::int64_t AddSaturated(std::int64_t a, std::int64_t b)
{
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

inline std::int64_t SubSaturated(std::int64_t a, std::int64_t b)
{
    std::int64_t difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? INT64_MAX : INT64_MIN;
    return difference;
}

inline std::int64_t MulSaturated(std::int64_t a, std::int64_t b)
{
    std::int64_t product;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return product;
}

// trunc(x) as 64 bits; beyond the range (or NaN) it saturates.
inline std::int64_t TruncSaturated(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 9.2e18)
        return INT64_MAX;
    if (x <= -9.2e18)
        return INT64_MIN;
    return static_cast<std::int64_t>(x);
}

/*
 * Checks the cumulative normal table against its own entries, the exact distribution and a direct
 * summation, and checks that threads share one instance. Exact comparisons are used where a lookup
 * must return a stored value unchanged.
 */
#include "normal_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

TEST(NormalTable, BoundsAndTableEntries)
{
    const NormalTable& table = NormalTable::Shared();
    EXPECT_EQ(CumNormal(-4.0001), 0.0);
    EXPECT_EQ(CumNormal(4.0001), 1.0);
    EXPECT_EQ(CumNormal(-4.0), table.Entry(0));
    EXPECT_NEAR(table.Entry(0), 1.338e-7, 1e-9);
    EXPECT_EQ(CumNormal(0.0), table.Entry(4000));
    // The sum includes the whole step at 0, about 0.0002 too much, and lacks the tail below -4,
    // about 0.00003; hence 0.500168 and not 0.5.
    EXPECT_NEAR(CumNormal(0.0), 0.500168, 1e-6);
    EXPECT_EQ(CumNormal(4.0), table.Entry(8000));
    EXPECT_NEAR(CumNormal(4.0), 0.999937, 1e-6);
}

TEST(NormalTable, NotANumberReadsTheFirstEntry)
{
    EXPECT_EQ(CumNormal(std::numeric_limits<double>::quiet_NaN()), NormalTable::Shared().Entry(0));
}

TEST(NormalTable, StaysCloseToTheExactDistributionAndRises)
{
    double previous = 0.0;
    // The stride is no multiple of the table's step, so the points fall at varying places within
    // the cells.
    for (double x = -4.0; x <= 4.0; x += 0.00037) {
        const double exact = 0.5 * std::erfc(-x / std::sqrt(2.0));
        const double table = CumNormal(x);
        EXPECT_NEAR(table, exact, 3e-4) << x;
        EXPECT_GE(table, previous) << x;
        previous = table;
    }
}

TEST(NormalTable, ThreadsThatAskAtOnceShareOneTable)
{
    constexpr int kThreads = 8;
    std::array<const NormalTable*, kThreads> seen{};
    std::array<double, kThreads> values{};
    {
        // The jthreads join at the end of this block, before the results are read. Each thread
        // writes only its own slots.
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&seen, &values, i] {
                seen[i] = &NormalTable::Shared();
                values[i] = CumNormal(0.5);
            });
    }
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(values[i], values[0]);
    }
}

TEST(NormalTable, SubStepsMatchDirectDensityEvaluation)
{
    const NormalTable& table = NormalTable::Shared();
    for (double x = -3.99995; x < 4.0; x += 0.0123457) {
        const int offset = static_cast<int>((x + 4.0) * 1000.0);
        double xx = offset / 1000.0 - 4.0;
        // Repeats the lookup with a fresh exponential per sub-step, to bound the drift of the
        // ratio method.
        double direct = table.Entry(offset);
        while (x > xx) {
            direct = direct + NormalTable::Density(xx) * 0.0001;
            xx = xx + 0.0001;
        }
        EXPECT_NEAR(CumNormal(x), direct, 1e-14) << x;
    }
}

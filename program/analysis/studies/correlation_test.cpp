/*
 * Checks alignment, correlation, scale factor and the all-pairs run on short series with
 * hand-worked results, and on long random ones against Python's statistics module. Most tests add
 * series to the fixture, align two of them and pass the aligned closes on to the function under
 * test. A close of -1 stands for a day without a price. The comparison with Python needs python3
 * on the path, in a version that has statistics.correlation.
 */
#include "correlation.h"

#include "studies_fixture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryFile>
#include <QTextStream>

#include <cmath>
#include <random>

using studies_testing::DayOf;

namespace {

class Correlation : public studies_testing::StudiesTest {};

// Python's statistics.correlation over the two columns of the aligned closes.
double PythonCorrelation(const ZAlignedSeries& aligned)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    {
        // The inner scope destroys the stream, which flushes its buffer into the file before the
        // file is closed.
        QTextStream out(&file);
        for (int i = 0; i < aligned.Count(); ++i)
            out << aligned.valuesA[i] << ' ' << aligned.valuesB[i] << '\n';
    }
    // Closing keeps the file on disk for Python to open by name; it is removed when the
    // QTemporaryFile is destroyed.
    file.close();
    QProcess python;
    python.start("python3", {"-c",
                             "import statistics,sys\n"
                             "rows=[l.split() for l in open(sys.argv[1])]\n"
                             "x=[int(a)/100 for a,b in rows]; y=[int(b)/100 for a,b in rows]\n"
                             "print(repr(statistics.correlation(x,y)))",
                             file.fileName()});
    EXPECT_TRUE(python.waitForFinished(30000));
    return python.readAllStandardOutput().trimmed().toDouble();
}

}  // namespace

TEST_F(Correlation, AlignsTheSecondStockShiftedOntoTheFirstsDays)
{
    const unsigned first = DayOf(2026, 1, 5);
    // Counted from first, A covers days 0 to 5 with a gap on 1, and B covers days 2 to 7 with a
    // gap on 4. Unshifted, days 2, 3 and 5 remain. With shift 3, A's day 0 meets B's day 3, and
    // A's day 5 drops out because B has no day 8.
    const ZStock* a = AddSeries("A", first, {100, -1, 102, 103, 104, 105});
    const ZStock* b = AddSeries("B", first + 2, {200, 201, -1, 203, 204, 205});
    ZAlignedSeries aligned;
    AlignSeries(*a->prices, *b->prices, 0, aligned);
    EXPECT_EQ(aligned.days, (std::vector<unsigned>{first + 2, first + 3, first + 5}));
    EXPECT_EQ(aligned.valuesA, (std::vector<std::int32_t>{102, 103, 105}));
    EXPECT_EQ(aligned.valuesB, (std::vector<std::int32_t>{200, 201, 203}));

    AlignSeries(*a->prices, *b->prices, 3, aligned);  // a's day d with b's day d + 3
    EXPECT_EQ(aligned.days, (std::vector<unsigned>{first, first + 2, first + 3, first + 4}));
    EXPECT_EQ(aligned.valuesB, (std::vector<std::int32_t>{201, 203, 204, 205}));

    AlignSeries(*a->prices, *b->prices, 100, aligned);
    EXPECT_EQ(aligned.Count(), 0) << "a shift past the history leaves no common days";
    EXPECT_EQ(CorrelationText(CorrelationOf(aligned)), "0.0000");
}

TEST_F(Correlation, AgreesWithPythonsStatisticsModule)
{
    // The fixed seed gives the same series on every run, as the standard prescribes the output of
    // mt19937.
    std::mt19937 random(52);
    std::vector<int> x(3000);
    std::vector<int> y(3000);
    int level = 5000;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The level moves by at most 100 a step and never falls below 1, so a negative close can
        // only come from the deliberate gaps. The second series is half the level plus noise,
        // which makes it related but not perfectly correlated.
        level = std::max(1, level + int(random() % 201) - 100);
        x[i] = random() % 13 == 0 ? -1 : level;
        y[i] = random() % 11 == 0 ? -1 : level / 2 + int(random() % 400);
    }
    // The second series starts 56 days after the first, so the overlap changes with the shift.
    const ZStock* a = AddSeries("A", DayOf(2010, 1, 4), x);
    const ZStock* b = AddSeries("B", DayOf(2010, 3, 1), y);
    for (int shift : {0, 7, -30}) {
        ZAlignedSeries aligned;
        AlignSeries(*a->prices, *b->prices, shift, aligned);
        ASSERT_GT(aligned.Count(), 1000);
        // Dividing by the count cancels out of the coefficient, so only rounding separates the two
        // computations.
        EXPECT_NEAR(CorrelationOf(aligned), PythonCorrelation(aligned), 1e-9) << "shift " << shift;
    }
}

TEST_F(Correlation, TextsOfTheGrid)
{
    const unsigned first = DayOf(2026, 1, 5);
    const ZStock* flat = AddSeries("Flat", first, {500, 500, 500});
    const ZStock* rising = AddSeries("Rising", first, {100, 200, 300});
    const ZStock* falling = AddSeries("Falling", first, {900, 700, 500});
    ZAlignedSeries aligned;
    AlignSeries(*flat->prices, *rising->prices, 0, aligned);
    EXPECT_EQ(CorrelationText(CorrelationOf(aligned)), "n/a") << "a constant series has no coefficient";
    AlignSeries(*rising->prices, *falling->prices, 0, aligned);
    EXPECT_EQ(CorrelationText(CorrelationOf(aligned)), "-1.0000");
    AlignSeries(*rising->prices, *rising->prices, 0, aligned);
    EXPECT_EQ(CorrelationText(CorrelationOf(aligned)), "1.0000");
    // The double nearest to 0.12345 lies slightly above it, so the fourth decimal rounds up.
    EXPECT_EQ(CorrelationText(0.12345), "0.1235");
    EXPECT_EQ(CorrelationText(0), "0.0000");
    EXPECT_EQ(ShiftText(0), "");
    EXPECT_EQ(ShiftText(-5), "-5");
}

TEST_F(Correlation, ScaleFactorFitsTheSecondOntoTheFirst)
{
    const unsigned first = DayOf(2026, 1, 5);
    const ZStock* a = AddSeries("A", first, {400, 600, 800});
    const ZStock* b = AddSeries("B", first, {200, 300, 400});
    const ZStock* none = AddSeries("Zero", first, {0, 0, 0});
    ZAlignedSeries aligned;
    AlignSeries(*a->prices, *b->prices, 0, aligned);
    // (4 * 2 + 6 * 3 + 8 * 4) / (4 + 9 + 16) = 58 / 29 = 2.
    EXPECT_DOUBLE_EQ(ScaleFactor(aligned), 2.0);
    AlignSeries(*a->prices, *none->prices, 0, aligned);
    EXPECT_DOUBLE_EQ(ScaleFactor(aligned), 1.0);
}

TEST_F(Correlation, AllPairsOfRecentStocksInListOrder)
{
    const unsigned today = ZCalendar::TodayNumber();
    for (const char* name : {"Alfa", "Beta", "Gamma"}) {
        std::vector<int> closes;
        // The first letter sets the step of the sequence, so the three stocks get different closes
        // that are not constant. Forty closes from today - 39 end today.
        for (int i = 0; i < 40; ++i)
            closes.push_back(1000 + (i * (name[0] + 3)) % 97);
        AddSeries(name, today - 39, closes);
    }
    // 49 closes from today - 60 end on today - 12, outside the ten days.
    AddSeries("Oud", today - 60, std::vector<int>(49, 500));  // last close 11 days ago
    std::vector<int> steps;
    const auto step = [&steps](int index, int) {
        steps.push_back(index);
        return false;
    };
    ZAllPairsResult zero = CorrelateAllPairs(Stocks(), 0, today, step);
    ASSERT_EQ(zero.rows.size(), 3u);
    const std::pair<const char*, const char*> expected[] = {{"Alfa", "Beta"}, {"Alfa", "Gamma"}, {"Beta", "Gamma"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(zero.rows[i].first, expected[i].first);
        EXPECT_EQ(zero.rows[i].second, expected[i].second);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2})) << "the old stock steps no progress";
    EXPECT_FALSE(zero.stopped);

    // Three recent stocks give 3 * 2 = 6 ordered pairs. Rows 0 and 1 belong to Alfa, so row 2 is
    // Beta's first.
    const ZAllPairsResult shifted = CorrelateAllPairs(Stocks(), 1, today, {});
    EXPECT_EQ(shifted.rows.size(), 6u);
    EXPECT_EQ(shifted.rows[2].first, "Beta");
    EXPECT_EQ(shifted.rows[2].second, "Alfa");
    EXPECT_EQ(shifted.rows[2].shift, 1);

    // The stop comes at Alfa, whose pairs with Beta and Gamma are still delivered.
    const ZAllPairsResult stopped = CorrelateAllPairs(Stocks(), 0, today, [](int, int) { return true; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.rows.size(), 2u) << "the pairs of the stock during which Stop came are completed";
}

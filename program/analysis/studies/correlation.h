#pragma once
// The correlation of two stocks' closing price levels, the second optionally
// shifted in time, and the least-squares scale of the second onto the first.
// Widget-free: the correlation dialog and the benchmark both drive it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZDaySeries;
class ZStock;

// The days on which both stocks have a close (the second one shifted), and
// the two closes in cents. Kept between alignments so a run of pairs
// allocates nothing once the buffers have grown.
struct ZAlignedSeries {
    std::vector<unsigned> days;
    std::vector<std::int32_t> valuesA;
    std::vector<std::int32_t> valuesB;

    int Count() const { return static_cast<int>(days.size()); }
};

// Pairs a's close on day d with b's close on day d + shift, for every day of
// a's window on which both exist.
void AlignSeries(const ZDaySeries& a, const ZDaySeries& b, int shift, ZAlignedSeries& out);

// The population correlation of the aligned closes in currency units: 0
// without common days, NaN when either series is constant over them.
double CorrelationOf(const ZAlignedSeries& aligned);

// k with k x b the least-squares fit through the origin of b onto a; 1 when
// b is all zero or empty.
double ScaleFactor(const ZAlignedSeries& aligned);

// "%6.4f" of the coefficient, "n/a" when it has no finite value.
std::string CorrelationText(double coefficient);

// One row of the result grid.
struct ZCorrelationRow {
    double coefficient = 0;
    std::string first;
    std::string second;
    int shift = 0;
};

// The shift as the grid's "T->" column shows it: empty for 0.
std::string ShiftText(int shift);

// Every pair of recent stocks, in list order: a stock is recent when its
// last close up to today lies within ten calendar days of today. With
// shift 0 each unordered pair once, the byte-wise smaller name first; with a
// shift every ordered pair. step(index, total) is called before the pairs of
// each recent stock, index counting every stock of the list; a true answer
// stops after that stock's pairs.
struct ZAllPairsResult {
    std::vector<ZCorrelationRow> rows;
    bool stopped = false;
};
ZAllPairsResult CorrelateAllPairs(const std::vector<const ZStock*>& stocks, int shift, unsigned today,
                                  const std::function<bool(int index, int total)>& step);

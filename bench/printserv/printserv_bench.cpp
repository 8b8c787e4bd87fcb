// Printing large grids to a PDF file: a 2,000 x 10 grid with fonts per cell,
// and a matrix of six 500-row grids. Each run reports its time against its
// target: "vs_target" is the share of the target used (below 1 meets it).
#include "flex_grid.h"
#include "print_devices.h"
#include "print_document.h"
#include "print_grid_state.h"
#include "print_item.h"
#include "print_layout.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double kGridTargetSeconds = 1.0;
// The caller's grid copy and restore may take a tenth of the grid's target.
constexpr double kCopyRestoreTargetSeconds = kGridTargetSeconds / 10;

// Builds a grid with one fixed header row above the given number of data rows; the caller owns it.
// Redraw stays off while the cells are filled and is turned on again at the end.
std::unique_ptr<CvsFlexGrid> makeGrid(int rows, int cols, bool cellFonts)
{
    auto grid = std::make_unique<CvsFlexGrid>();
    grid->SetRedraw(false);
    grid->SetCols(cols);
    // The extra row is the header: 2,000 data rows give 2,001 rows, with the data in rows 1 to
    // 2,000.
    grid->SetRows(rows + 1);
    grid->SetFixedRows(1);
    for (int c = 0; c < cols; ++c) {
        grid->SetTextMatrix(0, c, "Kolom " + std::to_string(c + 1));
        for (int r = 1; r <= rows; ++r) {
            grid->SetTextMatrix(r, c, std::to_string(r * 31 + c * 7) + "," + std::to_string(r % 100));
            if (cellFonts) {
                // Size and weight follow r + c, so cells next to each other always differ in both.
                // Sizes run from 7 to 9, and every fifth row is italic: cell (1, 0) is size 8 and
                // plain, cell (5, 1) size 7, bold and italic.
                QFont font(QStringLiteral("DejaVu Sans"), 7 + (r + c) % 3);
                font.setBold((r + c) % 2 == 0);
                font.setItalic(r % 5 == 0);
                grid->SetCellFont(r, c, font);
            }
        }
    }
    grid->SetRedraw(true);
    return grid;
}

// Page indices count from 0, and every page is selected. The callers end the document first, so
// the page count is final here.
void printAll(ZPrintDocument& document, const std::string& path)
{
    std::vector<int> pages(static_cast<std::size_t>(document.PageCount()));
    for (std::size_t p = 0; p < pages.size(); ++p)
        pages[p] = static_cast<int>(p);
    PrintToPdf(document, pages, path);
}

double seconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

void GridWithCellFontsToPdf(benchmark::State& state)
{
    // The folder and the PDF in it are removed when the benchmark returns; each pass writes to the
    // same file name.
    QTemporaryDir folder;
    auto grid = makeGrid(2000, 10, true);
    ZPrintLayout layout;
    layout.SetNames("QuorinBench", "Grid");
    auto item = ZPrintItem::Grid(grid.get());
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ZPrintDocument document;
        document.Start(ZPageSetup{}, "|Bench|", "|1|");
        item->Render(document, layout, 0);
        document.End();
        printAll(document, folder.filePath("grid.pdf").toStdString());
        // The time is taken while the document still exists, so destroying it is left out of the
        // total, though the library's own timing includes it.
        total += seconds(std::chrono::steady_clock::now() - start);
        state.counters["pages"] = document.PageCount();
    }
    // Mean seconds per pass over the target: three passes taking 1.5 s together give 0.5.
    state.counters["vs_target"] = total / static_cast<double>(state.iterations()) / kGridTargetSeconds;
}
BENCHMARK(GridWithCellFontsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void CallersGridCopyAndRestore(benchmark::State& state)
{
    auto grid = makeGrid(2000, 10, true);
    ZPrintGridState gridState;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Capture has to come first, as Restore puts back what it recorded. The state object is
        // reused, so later passes capture into one that has been used before.
        gridState.Capture(*grid);
        gridState.Restore(*grid);
        total += seconds(std::chrono::steady_clock::now() - start);
    }
    state.counters["vs_target"] = total / static_cast<double>(state.iterations()) / kCopyRestoreTargetSeconds;
}
BENCHMARK(CallersGridCopyAndRestore)->Unit(benchmark::kMillisecond)->Iterations(5);

void MatrixOfSixGridsToPdf(benchmark::State& state)
{
    QTemporaryDir folder;
    // This vector owns the grids and cells holds bare pointers to them in the same order. When the
    // vector grows, only the owning pointers move, so the addresses in cells stay valid.
    std::vector<std::unique_ptr<CvsFlexGrid>> grids;
    std::vector<CvsFlexGrid*> cells;
    for (int i = 0; i < 6; ++i) {
        grids.push_back(makeGrid(500, 4, false));
        cells.push_back(grids.back().get());
    }
    ZPrintLayout layout;
    layout.SetNames("QuorinBench", "Matrix");
    auto item = ZPrintItem::GridMatrix(cells.data(), 6, 3, 2);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ZPrintDocument document;
        document.Start(ZPageSetup{}, "|Bench|", "|1|");
        item->Render(document, layout, 0);
        document.End();
        printAll(document, folder.filePath("matrix.pdf").toStdString());
        total += seconds(std::chrono::steady_clock::now() - start);
        state.counters["pages"] = document.PageCount();
    }
    // Measured against the same one-second target as the single grid, with 6 * 500 * 4 = 12,000
    // data cells instead of 20,000.
    state.counters["vs_target"] = total / static_cast<double>(state.iterations()) / kGridTargetSeconds;
}
BENCHMARK(MatrixOfSixGridsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is constructed, so this must come first;
    // offscreen needs no display. The application object in turn must exist before the benchmarks
    // create grids and fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

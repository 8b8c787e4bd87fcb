// Writes the bundled sample data: make_samples <data folder> [yyyymmdd]. The
// price file runs up to the given day, by default the last trading day up to
// today, and the sample portfolio lies in the years before it; the same day
// always gives the same files.
#include "archive.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "sample_module.h"
#include "sample_portfolio.h"
#include "sample_prices.h"
#include "sample_sectors.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <data folder> [yyyymmdd]\n", argv[0]);
        return 2;
    }
    ZCalendar::Init();
    ZDate end = ZCalendar::Today();
    if (argc == 3 && end.Parse(argv[2]).IsNull()) {
        std::fprintf(stderr, "not a date (yyyymmdd): %s\n", argv[2]);
        return 2;
    }
    if (ZCalendar::Today() < end) {
        std::fprintf(stderr, "the end date lies after today: %s\n", argv[2]);
        return 2;
    }
    while (!end.IsTradingDay() && end.PrevDay() == 0) {
    }

    CQuorinDoc doc;
    sample_prices::Build(doc, end);
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "sample.qrd";
    try {
        Archive ar;
        doc.Serialize(ar);
        ar.saveToFile(file);  // through a temporary file, so a failed run keeps the old one
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), error.what());
        return 1;
    }
    std::printf("%s: %d stocks up to %s\n", file.c_str(), doc.GetStockCount(), end.Format().c_str());

    ZPortfolio portfolio(&doc);
    if (const int refused = sample_portfolio::Build(doc, end, portfolio)) {
        std::fprintf(stderr, "the sample portfolio lost %d transactions\n", refused);
        return 1;
    }
    const std::filesystem::path portfolioFile = folder / "sample.pfd";
    try {
        Archive ar;
        portfolio.Serialize(ar, true);
        ar.saveToFile(portfolioFile);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot write %s: %s\n", portfolioFile.c_str(), error.what());
        return 1;
    }
    std::printf("%s: %d transactions\n", portfolioFile.c_str(),
                ZPortfolio::TransactionList::CountOf(portfolio.transactions.get()));
    if (sample_sectors::Write(folder, end) != 0)
        return 1;
    return sample_module::Write(folder) ? 0 : 1;
}

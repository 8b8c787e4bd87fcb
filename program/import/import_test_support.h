/*
 * Builds the surroundings an import test needs and turns the outcome into text it can compare. A
 * test adds stocks to a document, writes input into a folder of its own, runs the import and reads
 * the stored prices back as lines. While a TestDocHost lives it is the installed host, so code
 * that asks for the working date gets the one kept there.
 */
#pragma once
// Test helpers of the import: a price document with a few stocks marked for
// automatic import, a throwaway folder, and the calendar fixed on its day.
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace import_testing {

using pricedata_testing::MakeDate;

struct StockSpec {
    const char* name;
    std::vector<std::string> abbreviations;
    std::vector<std::string> importNames;
    bool autoImport = true;
};

// The pointer returned is the one given to the document, so a test can go on changing or checking
// the stock after it was added.
inline ZStock* AddTestStock(CQuorinDoc& doc, const StockSpec& spec)
{
    ZStock* stock = NewStock(spec.name);
    stock->abbreviations = spec.abbreviations;
    stock->importNames = spec.importNames;
    stock->autoImport = spec.autoImport ? 1 : 0;
    doc.AddStock(stock);
    return stock;
}

// A working date kept here, as the application keeps it.
class TestDocHost : public QuorinDocHost {
public:
    // The destructor puts the earlier host back, so hosts that overlap must end in the reverse
    // order of their creation.
    TestDocHost() : m_previous(SetQuorinDocHost(this)) {}
    ~TestDocHost() override { SetQuorinDocHost(m_previous); }
    ZDate GetWorkingDate() override { return workingDate; }
    void SetWorkingDate(const ZDate& date) override { workingDate = date; ++dateChanges; }
    void RunImport(CQuorinDoc* doc, const std::string& file) override
    {
        // An empty std::function throws when it is called, so without runImport the request is
        // ignored.
        if (runImport)
            runImport(doc, file);
    }
    ZDate workingDate = MakeDate(2004, 3, 5);
    int dateChanges = 0;
    std::function<void(CQuorinDoc*, const std::string&)> runImport;

private:
    QuorinDocHost* m_previous;
};

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the final name over the X's, so the pattern must be a string that can be
        // changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorin-import-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        // With an error code remove_all does not throw for a file it cannot delete, which would
        // end the test program from within a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string Path(const std::string& name = {}) const { return name.empty() ? m_path : m_path + "/" + name; }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = Path(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::string m_path;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every price of the document, one line each: closes, then calls and puts.
inline std::vector<std::string> Prices(const CQuorinDoc& doc)
{
    std::vector<std::string> lines;
    auto days = [&lines](const std::string& prefix, const ZDaySeries& series) {
        if (series.IsEmpty())
            return;
        // A negative value means no price that day. Prices are printed as stored, so 12,50 shows
        // as 1250.
        for (unsigned day = series.GetFirstDay(); day <= series.GetLastDay(); ++day)
            if (series.GetValue(day) >= 0)
                lines.push_back(prefix + " " + ZCalendar::GetDate(int(day))->Format() + " " +
                                std::to_string(series.GetValue(day)));
    };
    ZListIter<ZStock> it(doc.stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        days(stock->name, *stock->prices);
        for (auto [list, kind] : {std::pair{stock->calls.get(), "c"}, {stock->puts.get(), "p"}}) {
            ZListIter<ZOptionSeries> options(list);
            for (ZOptionSeries* s = options.First(); s; s = options.Next())
                days(stock->name + " " + kind + s->expiry.Format().substr(0, 6) + " " + std::to_string(s->strike),
                     s->prices);
        }
    }
    return lines;
}

inline std::string Fixture(const std::string& name)
{
    return std::string(QUORIN_IMPORT_FIXTURES) + "/" + name;
}

}  // namespace import_testing

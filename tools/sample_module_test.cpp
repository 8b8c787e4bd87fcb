/*
 * Checks the sample module from file to result: it is written twice and compared byte for byte,
 * also with the copy in the source tree, then opened and recalculated on freshly built sample
 * prices. The settings, the working date and the price document host must be in place before the
 * module document is opened. Messages are captured throughout, and the test ends by expecting
 * none.
 */
#include "sample_module.h"
#include "sample_prices.h"

#include "message_box.h"
#include "module_doc.h"
#include "pf_doc_host.h"
#include "profile.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Reads in binary, so the comparison is exact. A file that cannot be opened gives an empty string
// rather than an error, which is why the writes are asserted first.
std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Registers itself as the document host for its lifetime and then puts the previous host back.
class OnePriceDocument : public PfDocHost {
public:
    explicit OnePriceDocument(CQuorinDoc* doc) : m_doc(doc), m_previous(SetPfDocHost(this)) {}
    ~OnePriceDocument() override { SetPfDocHost(m_previous); }
    std::vector<CQuorinDoc*> OpenPriceDocuments() override { return {m_doc}; }

private:
    CQuorinDoc* m_doc;
    PfDocHost* m_previous;
};

TEST(SampleModule, OpensOnTheSamplePricesAndRecalculatesWithTheExampleStrategies)
{
    pricedata_testing::InitTestCalendar();
    quorin::testing::freshSettings();
    MessageCapture messages;
    const std::filesystem::path folder = quorin::testing::makeTempDir("samples");
    WriteProfileString("Data", "Directory", folder.c_str());
    WriteProfileString("Strategy", "Loc", SY_EXAMPLE_PLUGIN_DIR);
    ZDate end;
    end.Parse(SAMPLE_END);
    GetQuorinDocHost().SetWorkingDate(end);
    CQuorinDoc prices;
    sample_prices::Build(prices, end);
    // Declared after prices, so it is unregistered before the document it points to is destroyed.
    OnePriceDocument host(&prices);

    ASSERT_TRUE(sample_module::Write(folder));
    const std::string first = FileText(folder / "sample.mdl");
    ASSERT_TRUE(sample_module::Write(folder));
    EXPECT_EQ(FileText(folder / "sample.mdl"), first) << "the same bytes every time";
    EXPECT_EQ(first.find(folder.string()), std::string::npos) << "no folder of this machine in the file";
    EXPECT_EQ(FileText(quorin::testing::sourceDir() / "samples" / "sample.mdl"), first)
        << "rebuild it with: cmake --build build --target samples";

    ZModuleDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument((folder / "sample.mdl").string()));
    EXPECT_FALSE(doc.IsModified()) << "every stock is in the sample prices";
    const ZPfModule* portfolio = doc.FindPortfolioNode("Voorbeeld");
    ASSERT_NE(portfolio, nullptr);
    // The file itself holds no folder, as checked above, so the full path must come from opening
    // it.
    EXPECT_EQ(portfolio->GetProperty(module_props::kFile), (folder / "sample.pfd").string());

    doc.Recalculate(doc.Root());
    int computed = 0;
    // A named std::function lets the lambda call itself for the children.
    const std::function<void(const ZModule&)> count = [&](const ZModule& node) {
        if (node.IsStockModule()) {
            EXPECT_FALSE(doc.GetEffectiveProperty(&node, module_props::kStrategy).empty());
            computed += !node.GetProperty(module_props::kValue).empty();
        }
        for (const auto& child : node.GetChildren())
            count(*child);
    };
    count(*doc.Root());
    // Five stocks under the averages and three under the breakout make eight.
    EXPECT_EQ(computed, 8);
    EXPECT_TRUE(messages.texts().empty()) << ::testing::PrintToString(messages.texts());
}

}  // namespace

// Stored layouts are the user's registry, which anything may have damaged:
// every item value and page margin drawn from a table of hostile texts must
// render and print without a crash or an overflow.
#include "flex_grid.h"
#include "print_devices.h"
#include "print_document.h"
#include "print_item.h"
#include "print_layout.h"
#include "printserv_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

using namespace printserv_test;

namespace {

const char* const kHostileTexts[] = {
    "",        ",8,400,0,0,0", ",,,,,",      "Arial,-8,400,0,0,0", "Arial,2147483647,400,1,0,0",
    "x",       "Grid",         "Text",       "0",                  "1",
    "-1",      "2147483647",   "-2147483648", "99999999999999999999", "4294967295",
    "Arial,8", ";;;",          "Courier New,0,-99999,5,5,5",
};

const int kHostileMargins[] = {0, 300, -1, INT_MAX, INT_MIN, INT_MAX / 2, 100000, 1 << 24};

const char* const kItemValues[] = {"Present", "Type", "Font", "Mask", "Autosize", "Size0", "Size1", "Size2", "size0"};

} // namespace

TEST(PrintLayoutFuzz, DamagedItemValuesAndMarginsRenderAndPrint)
{
    ZPrintLayout layout;
    layout.SetNames("Quorin", "FuzzLayout");
    const auto folder = quorin::testing::makeTempDir("layoutfuzz");
    std::mt19937 random(20261217);
    const auto pick = [&random](const auto& table) {
        return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(random)];
    };
    auto grid = MakeGrid("G", 6, 3);
    std::vector<std::unique_ptr<CvsFlexGrid>> matrixGrids;
    std::vector<CvsFlexGrid*> cells;
    for (int i = 0; i < 4; ++i) {
        matrixGrids.push_back(MakeGrid("M" + std::to_string(i), 2, 2));
        cells.push_back(matrixGrids.back().get());
    }
    const std::string keys[] = {"I2", "I3", "I4", MatrixGridKey("I4", 0, 2), MatrixGridKey("I4", 1, 2)};
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        // A few values change a round (each write is a settings save); the rest stay damaged.
        for (int change = 0; change < 6; ++change)
            layout.WriteItemValue(pick(keys), pick(kItemValues), pick(kHostileTexts));
        ZPageSetup setup;
        setup.marginLeft = pick(kHostileMargins);
        setup.marginTop = pick(kHostileMargins);
        setup.marginRight = pick(kHostileMargins);
        setup.marginBottom = pick(kHostileMargins);
        setup.paperFormat = pick(kHostileMargins);
        setup.orientation = round % 2;

        ZPrintDocument document;
        document.Start(setup, "|Kop|", "|Voet|");
        ZPrintItem::Text("Tekst")->Render(document, layout, 0);
        ZPrintItem::Grid(grid.get())->Render(document, layout, 1);
        ZPrintItem::GridMatrix(cells.data(), 4, 2, 1)->Render(document, layout, 2);
        document.End();
        ASSERT_GE(document.PageCount(), 1);
        if (round % 20 == 0) {
            EXPECT_TRUE(PrintToPdf(document, {0}, (folder / "fuzz.pdf").string()));
        }
    }
}

TEST(PrintLayoutFuzz, AFontWithoutAFaceNameFallsBackToTheDefaultFace)
{
    EXPECT_FALSE(FontFromSpec(",8,400,0,0,0").family().isEmpty());
    EXPECT_EQ(FontFromSpec(",8,400,0,0,0").family(), FontFromSpec(kDefaultFont).family());
    EXPECT_EQ(FontFromSpec("Arial,12,700,0,0,0").family(), "Arial");
}

TEST(PrintLayoutFuzz, MarginsAreClampedToThePage)
{
    ZPageSetup setup;
    setup.marginLeft = INT_MAX;
    setup.marginRight = INT_MAX;
    setup.marginTop = -5;
    setup.marginBottom = INT_MAX;
    ZPrintDocument document;
    document.Start(setup, "", "");
    const ZPageSetup& used = document.Setup();
    EXPECT_GT(document.PageWidth() - used.marginLeft - used.marginRight, 0);
    EXPECT_GT(document.PageHeight() - used.marginTop - used.marginBottom, 0);
    EXPECT_EQ(used.marginTop, 0);
}

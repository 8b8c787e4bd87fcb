// The automatic classification: merges, steps, groups and the naming of the result.
#include "sector_classifier.h"

#include "sector_test_support.h"

#include <cmath>
#include <random>

using namespace sector_testing;

namespace {

// Supplies stocks with predictable correlations: waves of one period move together, and the wobble
// keeps them from being identical.
class ClassifierTest : public SectorDocTest {
protected:
    // A stock that follows a sine of the period with a small own wobble.
    void AddWave(const std::string& name, double period, int wobble)
    {
        AddStock(name, [=](unsigned day) {
            // The sine swings 500 around 2000 and repeats after about 6.28 * period days, 188 for
            // a period of 30. The last term adds 0 to 12 times the wobble, so at most 48 for a
            // wobble of 4.
            return 2000 + int(500 * std::sin(day / period)) + int((day * 7919u + unsigned(wobble)) % 13) * wobble;
        });
    }
    std::vector<std::string> Names(const ZSectorList& list) const
    {
        std::vector<std::string> names;
        for (const auto& sector : list)
            names.push_back(sector->name + ":" + std::to_string(sector->members.size()));
        return names;
    }
};

} // namespace

TEST_F(ClassifierTest, ThreeStocksMergeTheBestPairThenTheThird)
{
    AddWave("A", 30, 1);
    AddWave("B", 30, 2);
    AddWave("C", 7, 3);
    ZAsrClassifier classifier(doc, {"A", "B", "C"});
    classifier.Calculate(0);
    const auto& steps = classifier.Steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_GT(steps[0].correlation, steps[1].correlation);
    EXPECT_EQ(steps[0].sectors, 1);
    EXPECT_EQ(steps[0].unclassified, 1);
    EXPECT_EQ(steps[1].largest, 3) << "a maximum below 3 counts as 3";
    // After two merges one cluster is left, so the third step finds no pair.
    EXPECT_EQ(steps[2].correlation, ZAsrClassifier::kNotComputed);
    EXPECT_FALSE(classifier.Snapshot(2));
    EXPECT_EQ(classifier.SettleStep(2), 1);
    EXPECT_EQ(classifier.SettleStep(99), 1);

    int number = -1;
    EXPECT_EQ(classifier.GroupStocks(0, &number), std::vector<std::string>{"C"});
    // 5 is clamped to 2, then lowered to 1 by the two clusters of the row. There is no sector 1
    // beside C, so the number ends at 0.
    number = 5;
    EXPECT_EQ(classifier.GroupStocks(0, &number), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(number, 0) << "past the last sector settles on it";
}

TEST_F(ClassifierTest, StepZeroOfFourStocksGivesSector1AndRest)
{
    AddWave("A", 30, 1);
    AddWave("B", 30, 2);
    AddWave("C", 7, 3);
    AddWave("D", 11, 4);
    ZAsrClassifier classifier(doc, {"A", "B", "C", "D"});
    classifier.Calculate(3);
    // A and B form the sector, C and D the rest. The document has no sectors to take names from,
    // and "Rest" sorts before "Sector 1".
    EXPECT_EQ(Names(classifier.Classification(0, doc.sectors)), (std::vector<std::string>{"Rest:2", "Sector 1:2"}));
}

TEST_F(ClassifierTest, EqualCorrelationsMergeTheFirstPairsUntilNoneFits)
{
    for (int i = 0; i < 10; ++i)
        AddFlatStock("S" + std::to_string(i), 1000);  // no spread: every correlation is 0
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i)
        names.push_back("S" + std::to_string(i));
    ZAsrClassifier classifier(doc, names);
    classifier.Calculate(3);
    const ZSectorList* first = classifier.Snapshot(0);
    ASSERT_TRUE(first);
    // The merged cluster lands in slot 10, behind the ten single stocks, so it comes last in the
    // snapshot.
    EXPECT_EQ(first->back()->StockNames(), (std::vector<std::string>{"S0", "S1"}));
    int computed = 0;
    // Steps without a merge hold -100 and are not counted.
    for (const auto& step : classifier.Steps())
        computed += step.correlation >= -1;
    EXPECT_EQ(computed, 5) << "five pairs in slot order, and no two of them fit into 3 stocks";
}

TEST_F(ClassifierTest, NewSectorsTakeTheNamesOfTheDocumentsSectors)
{
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        AddFlatStock(name, 1000);
    AddSector("Energie", {"A", "B", "C", "D"});
    AddSector("Banken", {"E", "F"});
    ZSectorList list;
    for (const auto& members : {std::vector<std::string>{"A", "B"}, std::vector<std::string>{"C", "D", "F"}}) {
        auto sector = std::make_unique<ZSector>("Sector");
        for (const auto& name : members)
            sector->AddStock(name);
        list.push_back(std::move(sector));
    }
    // Through the classifier's naming: both overlap most with Energie.
    for (auto& sector : list)
        sector->name = "Energie";
    MakeNamesDistinct(list);
    EXPECT_EQ(list[0]->name, "Energie");
    EXPECT_EQ(list[1]->name, "EnergieA");

    ZSectorList three;
    for (int i = 0; i < 3; ++i)
        three.push_back(std::make_unique<ZSector>("X"));
    MakeNamesDistinct(three);
    // These sectors have no members, hence the zeros.
    EXPECT_EQ(Names(three), (std::vector<std::string>{"X:0", "XA:0", "XAA:0"}));
}

TEST_F(ClassifierTest, TheClassificationIsNamedAfterADocumentOfTwoSectorsOnly)
{
    AddWave("A", 30, 1);
    AddWave("B", 30, 2);
    AddWave("C", 7, 3);
    AddWave("D", 11, 4);
    ZAsrClassifier classifier(doc, {"A", "B", "C", "D"});
    classifier.Calculate(3);
    // Classification() reads the document's sectors when it is called, so the same calculation can
    // be named again after each addition.
    AddSector("Energie", {"A", "B", "C"});
    EXPECT_EQ(Names(classifier.Classification(0, doc.sectors)), (std::vector<std::string>{"Rest:2", "Sector 1:2"}))
        << "one document sector names nothing";
    AddSector("Banken", {"D"});
    // Rest (C, D) shares one stock with each: the first in the document's order, Banken, names it.
    EXPECT_EQ(Names(classifier.Classification(0, doc.sectors)), (std::vector<std::string>{"Banken:2", "Energie:2"}));
}

TEST_F(ClassifierTest, TwoSectorsThatOverlapMostWithOneDocumentSectorAreNamedApart)
{
    AddWave("A", 30, 1);
    AddWave("B", 30, 2);
    AddWave("C", 9, 3);
    AddWave("D", 9, 4);
    AddWave("E", 55, 5);
    AddWave("F", 4, 6);
    ZAsrClassifier classifier(doc, {"A", "B", "C", "D", "E", "F"});
    // A maximum of 2 keeps pairs from growing, so the second step leaves A with B, C with D, and E
    // and F alone.
    classifier.Calculate(2);
    AddSector("Energie", {"A", "B", "C", "D"});
    AddSector("Banken", {"E", "F"});
    // Rest holds E and F and becomes Banken. Both pairs share two stocks with Energie, so the
    // later one in the list gets the "A".
    EXPECT_EQ(Names(classifier.Classification(1, doc.sectors)),
              (std::vector<std::string>{"Banken:2", "Energie:2", "EnergieA:2"}));
}

TEST_F(ClassifierTest, PairCorrelationsAreComputedOnceAndAStopKeepsTheStepsDone)
{
    // The fixed seed gives the same periods, from 5 to 44, on each run.
    std::mt19937 random(7);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("W" + std::to_string(i));
        AddWave(names.back(), 5 + double(random() % 40), 1 + i % 5);
    }
    ZAsrClassifier classifier(doc, names);
    classifier.Calculate(40);
    const std::int64_t n = 40;
    // The first step computes 40 * 39 / 2 = 780 pairs, and later ones add just the pairs of the
    // new cluster. The bound is 780 + 3200 = 3980; computing all pairs anew at each of 39 merges
    // would take 10660.
    EXPECT_LE(classifier.CorrelationsComputed(), n * (n - 1) / 2 + 2 * n * n) << "grows as n squared";

    // The second run discards the results of the first. The stop is asked before the merge of step
    // 5, so steps 0 to 4 remain.
    classifier.Calculate(40, [](int step, int) { return step == 5; });
    EXPECT_TRUE(classifier.Snapshot(4));
    EXPECT_FALSE(classifier.Snapshot(5));
    // 30 is within the 40 steps, so it is not replaced by the default but walks down to the last
    // computed step.
    EXPECT_EQ(classifier.SettleStep(30), 4);
}

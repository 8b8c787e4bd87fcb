/*
 * Runs the linking and the merge on two small in-memory documents, with a scripted list of answers
 * in place of a user. Each test fills main and second, links them, and checks the table as
 * "main=second" strings or the merged stocks and the questions recorded in asked. The link tests
 * follow row order exactly, because displaced stocks are appended at the end.
 */
#include "price_merge.h"

#include "interfaces/auxserv.h"
#include "quorin_doc.h"
#include "stock.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

using pricedata_testing::MakeDate;

namespace {

class MergeTest : public ::testing::Test {
protected:
    void SetUp() override { pricedata_testing::InitTestCalendar(); }

    // Returns the stock after handing it to the document, and the tests go on adding prices
    // through that pointer.
    static ZStock* Add(CQuorinDoc& doc, const std::string& name, std::vector<std::string> importNames = {},
                       std::vector<std::string> abbreviations = {})
    {
        ZStock* stock = NewStock(name);
        stock->importNames = std::move(importNames);
        stock->abbreviations = std::move(abbreviations);
        doc.AddStock(stock);
        return stock;
    }
    static std::vector<std::string> Links(const std::vector<ZMergeRow>& rows)
    {
        std::vector<std::string> out;
        for (const ZMergeRow& row : rows)
            out.push_back(row.main.name + "=" + row.second.name);
        return out;
    }
    // Links afresh on each call, so a second merge sees the stocks as the first one left them.
    // Answers are used from the front, and once they run out the reply is No, which keeps the main
    // value.
    ZMergeResult Merge(int tolerance, std::vector<int> answers)
    {
        return MergeStocks(main, second, LinkStocks(main, second), tolerance, [&](const ZMergeQuestion& q) {
            asked.push_back(q);
            if (answers.empty())
                return int(ZAskNo);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }

    CQuorinDoc main;
    CQuorinDoc second;
    std::vector<ZMergeQuestion> asked;
    const ZDate day1 = MakeDate(2001, 5, 2);
    const ZDate day2 = MakeDate(2001, 5, 3);
    const ZDate day3 = MakeDate(2001, 5, 4);
};

TEST_F(MergeTest, LinksByNameImportNameOrAbbreviationInAnyCase)
{
    Add(main, "ABC");
    Add(main, "Main XYZ", {"XYZ"});
    Add(main, "Main Q", {}, {"Q1", "Q2"});
    Add(main, "Lonely");
    Add(second, "abc");
    Add(second, "Other", {"xyz"});
    Add(second, "Quu", {}, {"q2"});
    Add(second, "New");
    // The main rows are expected in name order rather than in the order added above, with the
    // unmatched stock after them.
    EXPECT_EQ(Links(LinkStocks(main, second)),
              (std::vector<std::string>{"ABC=abc", "Lonely=", "Main Q=Quu", "Main XYZ=Other", "=New"}));

    ASSERT_EQ(Merge(5, {}), ZMergeResult::Merged);
    // Matching ignores case but the copied names do not, so both spellings remain.
    EXPECT_EQ(main.FindStock("Main XYZ")->importNames, (std::vector<std::string>{"XYZ", "xyz"}));
    EXPECT_NE(main.FindStock("New"), nullptr);
}

TEST_F(MergeTest, AStockWhoseLinkALaterOneTookOverStaysAsANewStock)
{
    Add(main, "A", {"SAME"});
    Add(second, "First", {"same"});
    Add(second, "Second", {"SAME"});
    std::vector<ZMergeRow> rows = LinkStocks(main, second);
    EXPECT_EQ(Links(rows), (std::vector<std::string>{"A=Second", "=First"}));

    RemoveLink(rows, 0);
    EXPECT_EQ(Links(rows), (std::vector<std::string>{"A=", "=First", "=Second"}));
    // Row 1 is =First. A is free, so no row is appended, and the emptied row 1 disappears.
    EXPECT_TRUE(MoveLink(rows, 1, "A"));  // the row without a main stock goes
    EXPECT_EQ(Links(rows), (std::vector<std::string>{"A=First", "=Second"}));
    EXPECT_TRUE(MoveLink(rows, 1, "A"));  // the link A held moves to a row of its own
    EXPECT_EQ(Links(rows), (std::vector<std::string>{"A=Second", "=First"}));
    // Row 0 is the row of A itself, so there is nothing to move.
    EXPECT_FALSE(MoveLink(rows, 0, "A"));
}

TEST_F(MergeTest, ANewStockOfATakenNameIsRefusedAndNothingChanges)
{
    Add(main, "ABC");
    Add(second, "ABC");
    Add(second, "New");
    std::vector<ZMergeRow> rows = LinkStocks(main, second);
    RemoveLink(rows, 0);  // the second file's ABC would become a second stock of that name
    EXPECT_EQ(TakenStockName(main, rows), "ABC");
    // The rows are now ABC=, =New, =ABC. New stands before the clash, so a check made row by row
    // would already have added it; its absence below shows that the check comes first.
    EXPECT_EQ(MergeStocks(main, second, rows, 5, [](const ZMergeQuestion&) { return int(ZAskYes); }),
              ZMergeResult::NameTaken);
    EXPECT_EQ(main.GetStockCount(), 1);
    EXPECT_EQ(main.FindStock("New"), nullptr) << "nothing was merged";
}

TEST_F(MergeTest, PricesWithinTheToleranceMergeSilently)
{
    ZStock* into = Add(main, "A");
    into->SetPriceAt(day1, 1000);
    into->SetPriceAt(day2, 1000);
    ZStock* from = Add(second, "A");
    from->SetPriceAt(day1, 1005);
    from->SetPriceAt(day2, 1006);
    // It differs from the other main prices by 10, more than the tolerance, but day3 has no main
    // price to conflict with.
    from->SetPriceAt(day3, 990);  // no main price: copied
    from->dividends->Add(day1, 50);
    auto* series = new ZOptionSeries(MakeDate(2001, 12, 1), 1000);
    series->SetPriceAt(day1, 120);
    from->calls->Add(series);

    ASSERT_EQ(Merge(5, {ZAskYes}), ZMergeResult::Merged);
    // One question for the whole merge: 1006 is 6 away from 1000. The dividend and the call are
    // new to main and go in unasked.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, ZMergeKind::Price);
    EXPECT_EQ(asked[0].date, day2);
    EXPECT_EQ(asked[0].mainValue, 1000);
    EXPECT_EQ(asked[0].secondValue, 1006);
    EXPECT_EQ(into->prices->GetValueAt(day1), 1005);
    EXPECT_EQ(into->prices->GetValueAt(day2), 1006);
    EXPECT_EQ(into->prices->GetValueAt(day3), 990);
    EXPECT_EQ(into->dividends->Find(day1), 50);
    EXPECT_EQ(into->calls->GetCount(), 1);
}

TEST_F(MergeTest, AlwaysNoEndsOnlyTheStocksPricesAndStopEndsTheMerge)
{
    ZStock* into = Add(main, "A");
    into->SetPriceAt(day1, 1000);
    into->SetPriceAt(day2, 1000);
    into->dividends->Add(day1, 40);
    ZStock* from = Add(second, "A");
    from->SetPriceAt(day1, 2000);
    from->SetPriceAt(day2, 2000);
    from->dividends->Add(day1, 50);
    auto* series = new ZOptionSeries(MakeDate(2001, 12, 1), 1000);
    series->SetPriceAt(day1, 120);
    from->puts->Add(series);

    // Always no answers day1 and also keeps day2 from being asked. The dividend starts a new
    // category, so 40 against 50 is asked again and takes the Yes.
    ASSERT_EQ(Merge(5, {ZAskAlwaysNo, ZAskYes}), ZMergeResult::Merged);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, ZMergeKind::Dividend);
    EXPECT_EQ(into->prices->GetValueAt(day2), 1000);
    EXPECT_EQ(into->dividends->Find(day1), 50);
    EXPECT_EQ(into->puts->GetCount(), 1);

    // After the first merge both main prices are still 1000, so day1 and day2 each differ. Stop on
    // day1 must prevent the question for day2.
    from->SetPriceAt(day1, 3000);
    asked.clear();
    EXPECT_EQ(Merge(5, {ZAskStop}), ZMergeResult::Stopped);
    EXPECT_EQ(asked.size(), 1u);
}

}  // namespace

/*
 * Checks the valuation of one option from typed texts, using a stock with two closes: 40.00 on 15
 * December 2026 and 41.00 on the 16th. The tests start from Input(), a complete request that can
 * be valued, and change a field at a time, so a different outcome points at that field. Expected
 * values come from the document's own OptionValue, so what is tested is the set of arguments
 * derived from the texts, not the pricing formula.
 */
#include "option_study.h"

#include "studies_fixture.h"

#include <gtest/gtest.h>

using studies_testing::MakeDate;

namespace {

class OptionStudy : public studies_testing::StudiesTest {
protected:
    void SetUp() override
    {
        StudiesTest::SetUp();
        stock = Add("KPN");
        stock->SetPriceAt(MakeDate(2026, 12, 15), 4000);
        stock->SetPriceAt(MakeDate(2026, 12, 16), 4100);
        doc.ResetStockCaches();
    }
    ZOptionStudyInput Input() const
    {
        ZOptionStudyInput input;
        input.stock = "KPN";
        input.month = "JUN";
        input.year = "2027";
        input.strike = "40";
        input.date = "20261216";
        return input;
    }
    ZStock* stock = nullptr;
};

}  // namespace

TEST_F(OptionStudy, InputProblemsInTheirOrder)
{
    using P = ZOptionStudyResult;
    const struct {
        const char* field;
        const char* text;
        P::Problem problem;
        bool hasVolatility;
    } cases[] = {
        {"date", "2026121", P::kBadDate, false},
        {"date", "202612160", P::kBadDate, false},
        {"date", "20261340", P::kBadDate, false},
        {"stock", "ASML", P::kNoStock, false},
        {"date", "20261217", P::kNoUnderlying, true},  // no close on the date itself
        {"month", "jun", P::kBadMonth, true},
        {"strike", "", P::kNoStrike, true},
        {"strike", "-40", P::kNoStrike, true},
        {"underlying", "-5", P::kNone, true},  // no sign: 0, the close of the date
    };
    // Each case gets a new input, so nothing carries over from the case before.
    for (const auto& c : cases) {
        ZOptionStudyInput input = Input();
        const std::string field = c.field;
        (field == "date" ? input.date : field == "stock" ? input.stock : field == "month" ? input.month
                                       : field == "strike" ? input.strike : input.underlying) = c.text;
        // With a bad date the stock is unknown too, so kBadDate as the answer proves that the date
        // is judged first.
        if (field == "date" || field == "stock")
            input.stock = field == "stock" ? c.text : "nobody";  // the date is checked first
        // A date of eight characters gets the real stock back: 20261217 has to pass the stock
        // check before it can end in kNoUnderlying with the volatility already set.
        if (field == "date" && std::string(c.text).size() == 8)
            input.stock = "KPN";
        const ZOptionStudyResult result = ValueOption(doc, input);
        EXPECT_EQ(result.problem, c.problem) << c.field << " " << c.text;
        EXPECT_EQ(result.hasVolatility, c.hasVolatility) << c.field << " " << c.text;
    }
}

TEST_F(OptionStudy, ValuesTheOptionFromTheCloseOrTheTypedValue)
{
    ZOptionStudyInput input = Input();
    const ZOptionStudyResult fromClose = ValueOption(doc, input);
    ASSERT_EQ(fromClose.problem, ZOptionStudyResult::kNone);
    // JUN, 2027 and 40 must turn into an expiry on the first of the month and a strike of 4000
    // cents.
    const ZOptionSeries option(MakeDate(2027, 6, 1), 4000);
    EXPECT_EQ(fromClose.valueCents,
              doc.OptionValue(4100, &option, MakeDate(2026, 12, 16), fromClose.volatility, 1, nullptr));
    EXPECT_GT(fromClose.valueCents, 0);

    // The comma is read as the decimal sign, so this is 5000 cents, and it takes the place of the
    // close of 4100.
    input.underlying = "50,00";
    input.isCall = false;
    const ZOptionStudyResult typed = ValueOption(doc, input);
    EXPECT_EQ(typed.valueCents,
              doc.OptionValue(5000, &option, MakeDate(2026, 12, 16), typed.volatility, 0, nullptr));

    input.year = "";
    EXPECT_EQ(ValueOption(doc, input).valueCents, 0) << "no year: a null expiry is worth nothing";
}

TEST_F(OptionStudy, TheUnderlyingComesFromTheLastCloseAtOrBeforeTheDate)
{
    // Unlike ValueOption, which finds no underlying for the 17th, this lookup goes back to the
    // close of the 16th. It gives -1 before the first close and for a text that is no date.
    EXPECT_EQ(UnderlyingCloseAtOrBefore(*stock, "20261217"), 4100);
    EXPECT_EQ(UnderlyingCloseAtOrBefore(*stock, "20261215"), 4000);
    EXPECT_EQ(UnderlyingCloseAtOrBefore(*stock, "20261214"), -1);
    EXPECT_EQ(UnderlyingCloseAtOrBefore(*stock, "nonsense"), -1);
}

#include "engine_test_support.h"
#include "log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A long back-test whose plug-in signals more than its list can hold: over
// 25 years of a stock that rises a cent a day, a purchase every sixth
// trading day and a sale three trading days later.
class FullSignalList : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        AddStock("ASML", MakeDate(1997, 1, 2), MakeDate(2022, 12, 30),
                 [](ZDate d) { return 4000 + static_cast<int>(d.GetDayNumber()); });
        int tradingDay = 0;
        for (ZDate d = MakeDate(1997, 1, 2); d < MakeDate(2022, 12, 30); d.AddDay()) {
            if (!d.IsTradingDay())
                continue;
            if (tradingDay % 6 == 0)
                script += Signal(d, ZSIGNAL_BUY_STOCK);
            else if (tradingDay % 6 == 3)
                script += Signal(d, ZSIGNAL_SELL_STOCK);
            ++tradingDay;
        }
    }

    std::unique_ptr<ZSy> Backtest(int days)
    {
        auto strategy = Scripted('A', script);
        strategy->SetEvaluation(0, 500.0, 2500, days, 1);
        EXPECT_EQ(strategy->SelectStock("ASML", MakeDate(2022, 12, 30)), 0);
        return strategy;
    }

    std::string script;

    static std::string LogText()
    {
        std::ifstream in(LogFilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FullSignalList, LongBacktestSaysTheListIsFullInsteadOfEndingSilently)
{
    auto strategy = Backtest(25 * 365 + 6);
    ASSERT_LT(strategy->StartDate(), MakeDate(1998, 1, 1));
    const int measure = strategy->Evaluate();
    EXPECT_TRUE(strategy->SignalListFull());

    // The trades stop at the last signal the list could hold, long before the period ends.
    const ZPortfolio& portfolio = *strategy->Portfolio();
    EXPECT_EQ(portfolio.transactions->GetCount(), 1 + 1000);  // the deposit and every listed signal
    EXPECT_EQ(portfolio.lastDate.Format(), "20090721");
    EXPECT_EQ(measure, 150);

    const std::string log = LogText();
    EXPECT_NE(log.find("Strategie Script-A: signaallijst vol (1000 signalen), signalen na 20090721 zijn weggelaten."),
              std::string::npos)
        << log;
    // Logged once, not again for every run of an optimisation.
    strategy->Evaluate();
    EXPECT_EQ(LogText(), log);
}

TEST_F(FullSignalList, ShortBacktestFitsTheList)
{
    const std::string log = LogText();
    auto strategy = Backtest(1000);
    strategy->Evaluate();
    EXPECT_FALSE(strategy->SignalListFull());
    EXPECT_EQ(strategy->Portfolio()->lastDate.Format(), "20221229");
    EXPECT_EQ(LogText(), log);
}

} // namespace

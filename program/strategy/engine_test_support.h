#pragma once
// Fixtures of the engine's tests: a price document with one stock whose
// closes a function gives, and strategies of the scripted test plug-in.
#include "message_box.h"
#include "portfolio.h"
#include "portfolio_fixture.h"
#include "quorin_doc.h"
#include "strategy_test_support.h"
#include "sy_binding.h"
#include "test_calendar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using pricedata_testing::MakeDate;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { pricedata_testing::InitTestCalendar(); }

    // A close on every trading day from..until.
    ZStock* AddStock(const std::string& name, ZDate from, ZDate until, const std::function<int(ZDate)>& closeOf)
    {
        return portfolio_testing::AddDailyStock(doc, name, from, until, closeOf);
    }

    // The scripted plug-in with that classification letter and script.
    std::unique_ptr<ZSy> Scripted(char letter, const std::string& script)
    {
        auto strategy = std::make_unique<ZSy>(&doc, testPlugin("sy_test_scripted").string() + "|" + letter + "|" + script);
        EXPECT_TRUE(strategy->IsBound());
        return strategy;
    }

    static std::string Signal(ZDate d, int code)
    {
        return std::to_string(d.GetDayNumber()) + "=" + std::to_string(code) + ";";
    }

    static std::vector<std::string> Texts(const ZPortfolio& portfolio)
    {
        std::vector<std::string> texts;
        ZListIter<ZTransaction> it(portfolio.transactions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            texts.push_back(t->date.Format() + " " + ZTransaction::GetActionName(t->action) + " " +
                            std::to_string(t->amount) + " @" + std::to_string(t->price) + " c" +
                            std::to_string(t->costs));
        return texts;
    }

    MessageCapture alerts{1};
    CQuorinDoc doc;
};

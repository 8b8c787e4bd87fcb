/*
 * Follows advice from its text form to the portfolio that receives it. The file tests save a
 * portfolio with SavePortfolio, then let AdviseBuyingKpn build a tree whose back-test buys on d
 * and whose node "Auto" points to that file. ZAdvicePasses turns node names into targets and
 * applies the advice to the file or to an open window. The dialog test checks the question that
 * comes before any of this happens.
 */
#include "mdl_advice_dialog.h"
#include "mdl_advice_passes.h"
#include "module_test_support.h"

#include "pf_doc.h"
#include "portfolio.h"
#include "portfolio_storage.h"

#include <QPushButton>
#include <QRadioButton>

using namespace module_testing;
namespace props = module_props;

namespace {

// The shared date d is both the working date and the day of the advice. KPN has a flat price of
// 2000 cents that runs one day past d.
class AdvicePasses : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        d = MakeDate(2026, 12, 16);
        GetQuorinDocHost().SetWorkingDate(d);
        kpn = portfolio_testing::AddDailyStock(prices, "KPN", MakeDate(2026, 1, 1), MakeDate(2026, 12, 17),
                                               [](ZDate) { return 2000; });
        doc = NewDoc();
    }

    // A call on KPN, March 2005, strike 25.00, quoted cents on d.
    void QuoteCall(int cents)
    {
        auto* series = new ZOptionSeries(MakeDate(2005, 3, 1), 2500);
        series->SetPriceAt(d, cents);
        kpn->calls->Add(series);
    }

    // Uses the program's own GetText, so the tests feed the parser the format that the advice is
    // really written in.
    std::string OpenBuyText(int strike = 2500) const
    {
        return ZTransaction(d, kOpenBuy, 10, kpn, 1, MakeDate(2005, 3, 1), strike, 250).GetText();
    }

    // The advice of a back-test that buys KPN on d, for the portfolio node "Auto" of file.
    void AdviseBuyingKpn(const std::string& file)
    {
        Add<ZStratModule>(Child(doc->Root(), kStratContainerModule), "S");
        ZModule* sub = Add<ZSubModule>(doc->Root(), "sub");
        auto* stock = Add<ZStockModule>(sub, "KPN");
        stock->SetProperty(props::kStock, "KPN");
        stock->SetProperty(props::kSchema, "S");
        stock->SetProperty(props::kValue, "100");
        // The script is keyed on the day number of d, which ties the purchase to the day the
        // passes are run for.
        stock->SetProperty(props::kStrategy,
                           ScriptedDescriptor('A', std::to_string(d.GetDayNumber()) + "=6;p=30,10,210,10,0"));
        // Comes after stock, schema and strategy are set, since the parameters follow from the
        // strategy.
        doc->ResetParameters(*stock);
        ZModule* pf = Add<ZPfModule>(Child(doc->Root(), kPfContainerModule), "Auto");
        pf->SetProperty(props::kFile, file);
        pf->SetProperty(props::kAdvice, "Alles\n,0,CF");
    }

    std::filesystem::path SavePortfolio(const std::string& name)
    {
        const auto path = dataDir / name;
        ZPortfolio portfolio(&prices);
        // The deposit of 10000.00 lies well before d, so there is cash for the advised purchase.
        portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 6, 1), kDeposit, 1000000));
        // Saved without a backup, so a backup file found later can only come from the processing
        // under test.
        EXPECT_TRUE(ZPortfolioFile(portfolio).Save(path.string(), ZPortfolioFile::Backup::None));
        return path;
    }

    static int CountOn(const ZPortfolio& portfolio, ZDate date, int action)
    {
        int count = 0;
        ZListIter<ZTransaction> it(portfolio.transactions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            count += t->date == date && t->action == action;
        return count;
    }

    ZDate d;
    ZStock* kpn = nullptr;
    std::unique_ptr<ZModuleDoc> doc;
};

TEST_F(AdvicePasses, AnAdviceTextReadsBackFieldForField)
{
    const std::unique_ptr<ZTransaction> t = ParseAdviceText(prices, OpenBuyText());
    ASSERT_NE(t, nullptr) << OpenBuyText();
    EXPECT_EQ(t->stock, "KPN");
    EXPECT_EQ(t->action, kOpenBuy);
    EXPECT_EQ(t->isCall, 1);
    EXPECT_EQ(t->expiry, MakeDate(2005, 3, 1));
    EXPECT_EQ(t->strike, 2500);
    EXPECT_EQ(t->amount, 10);
    EXPECT_EQ(t->fraction, 0);
    EXPECT_EQ(t->price, 250);
    EXPECT_EQ(t->date, d);

    // Written with either decimal sign, as texts of both locales read back alike.
    for (const char* numbers : {"   10.5      20.00       0.00", "   10,5      20,00       0,00"}) {
        // Built by hand to control the decimal sign, which GetText would choose itself.
        const std::string withFraction = d.Format() + ": KPN                             BuyStock  " + numbers;
        const std::unique_ptr<ZTransaction> shares = ParseAdviceText(prices, withFraction);
        ASSERT_NE(shares, nullptr) << withFraction;
        EXPECT_EQ(shares->action, kBuyStock);
        EXPECT_EQ(shares->amount, 10);
        // The whole part and the fraction are stored apart: 10.5 becomes amount 10 and 50000000
        // hundred-millionths.
        EXPECT_EQ(shares->fraction, 50000000) << withFraction;
        EXPECT_EQ(shares->price, 2000);
    }

    // In turn: no colon, a long text without structure, an unknown stock and an unknown action.
    // Each must give null and not a half-filled transaction.
    for (const std::string& bad : {std::string("geen dubbele punt"), std::string(200, 'x'),
                                   d.Format() + ": ONBEKEND   BuyStock 10  20.00  0.00",
                                   d.Format() + ": KPN   Sell 10  20.00  0.00"})
        EXPECT_EQ(ParseAdviceText(prices, bad), nullptr) << bad;
}

TEST_F(AdvicePasses, AnAdvisedPriceIsALimitAndADayTakesOneOpeningPerStock)
{
    // The advised price is 250. A purchase goes through at a quote of 240 or 250 but not at 260;
    // for a sale it is the other way round, and an equal quote passes in both.
    const struct {
        int action;
        int quote;
        bool added;
    } cases[] = {{kOpenBuy, 240, true}, {kOpenBuy, 250, true}, {kOpenBuy, 260, false},
                 {kOpenSell, 260, true}, {kOpenSell, 250, true}, {kOpenSell, 240, false}};
    for (const auto& c : cases) {
        // A new list, and below it a new portfolio, keep the quote and the opening of one case out
        // of the next.
        kpn->calls = std::make_unique<ZList<ZOptionSeries>>();
        QuoteCall(c.quote);
        ZAdvicePasses passes(*doc, d, {});
        ZPortfolio portfolio(&prices);
        portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 6, 1), kDeposit, 1000000));
        const std::string text = ZTransaction(d, c.action, 10, kpn, 1, MakeDate(2005, 3, 1), 2500, 250).GetText();
        EXPECT_EQ(passes.ApplyAdviceText(portfolio, text), c.added) << c.action << " at " << c.quote;
        EXPECT_EQ(CountOn(portfolio, d, c.action), c.added ? 1 : 0);
    }

    // A second opening of the same action and stock on the day (another series) is left out.
    kpn->calls = std::make_unique<ZList<ZOptionSeries>>();
    QuoteCall(240);
    auto* other = new ZOptionSeries(MakeDate(2005, 3, 1), 3000);
    // The quote of 100 is well under the limit of 250, so price can't be why the second text is
    // refused; the earlier opening on the same day is.
    other->SetPriceAt(d, 100);
    kpn->calls->Add(other);
    ZAdvicePasses passes(*doc, d, {});
    ZPortfolio portfolio(&prices);
    portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 6, 1), kDeposit, 1000000));
    EXPECT_TRUE(passes.ApplyAdviceText(portfolio, OpenBuyText()));
    EXPECT_FALSE(passes.ApplyAdviceText(portfolio, OpenBuyText(3000)));
    EXPECT_EQ(CountOn(portfolio, d, kOpenBuy), 1);
}

TEST_F(AdvicePasses, ProcessingRewritesAClosedFileWithItsBackupOnceAndRefusesOtherFiles)
{
    // Switches the backup on, which the search for a ".backup" file further down depends on.
    WriteProfileInt("Data", "PFDbackup", 1);
    const auto path = SavePortfolio("auto.pfd");
    AdviseBuyingKpn(path.string());
    ZModule* foreign = Add<ZPfModule>(Child(doc->Root(), kPfContainerModule), "Vreemd");
    foreign->SetProperty(props::kFile, (dataDir / "instellingen.ini").string());

    ZAdvicePasses passes(*doc, d, {});
    const auto targets = passes.Targets({"Auto", "Vreemd"});
    // A refused node stays in the list with accepted false, so a caller can still name it to the
    // user.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_TRUE(targets[0].accepted);
    EXPECT_FALSE(targets[1].accepted) << "only portfolio files are changed";

    const auto outcomes = passes.ProcessPortfolios(targets);
    // The refused target gives no outcome at all, and its file isn't created either.
    ASSERT_EQ(outcomes.size(), 1u) << ::testing::PrintToString(messages.texts());
    EXPECT_EQ(outcomes[0].outcome, ZPortfolioRewrite::Outcome::Written);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "instellingen.ini"));
    bool backup = false;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        backup |= entry.path().filename().string().find(".backup") != std::string::npos;
    EXPECT_TRUE(backup) << "the previous file stays as its backup";
    // Read back from disk, so the purchase is checked in the file and not in memory.
    const std::unique_ptr<ZPortfolio> written = passes.ReadPortfolio(path.string());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(CountOn(*written, d, kBuyStock), 1);

    // A new object has no memory of the first run, so it must see from the portfolio itself that
    // the day has been dealt with.
    const auto again = ZAdvicePasses(*doc, d, {}).ProcessPortfolios(targets);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].outcome, ZPortfolioRewrite::Outcome::Unchanged) << "a portfolio dealt with today stays";
}

TEST_F(AdvicePasses, AnOpenModifiedPortfolioGetsTheAdviceInItsWindowAndNoWrite)
{
    const auto path = SavePortfolio("open.pfd");
    AdviseBuyingKpn(path.string());
    const auto before = ReadFileBytes(path);
    CPfDoc open;
    ASSERT_TRUE(open.OnOpenDocument(path.string()));
    open.SetPathName(path.string());
    // Unsaved changes in the window are what make writing the file underneath it wrong, so the
    // advice has to go into the open document.
    open.SetModifiedFlag(true);

    // Passing the open document is how the passes learn that this path has a window.
    ZAdvicePasses passes(*doc, d, {&open});
    const auto outcomes = passes.ProcessPortfolios(passes.Targets({"Auto"}));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].outcome, ZPortfolioRewrite::Outcome::ChangedInWindow);
    EXPECT_EQ(CountOn(*open.Engine(), d, kBuyStock), 1);
    EXPECT_EQ(ReadFileBytes(path), before) << "the file waits for the window's save";
}

}  // namespace

namespace {

TEST_F(AdvicePasses, DialogShowsTheAdviceAndNamesTheFilesBeforeApplying)
{
    const auto path = SavePortfolio("auto.pfd");
    AdviseBuyingKpn(path.string());
    // Both nodes are set to "Automatisch", which leaves the advice-only choice without a portfolio
    // and so disabled.
    doc->FindPortfolioNode("Auto")->SetProperty(props::kType, "Automatisch");
    ZModule* foreign = Add<ZPfModule>(Child(doc->Root(), kPfContainerModule), "Vreemd");
    foreign->SetProperty(props::kFile, (dataDir / "notities.txt").string());
    foreign->SetProperty(props::kType, "Automatisch");
    foreign->SetProperty(props::kAdvice, "Alles\n,0,CF");
    const auto before = ReadFileBytes(path);

    ZMdlAdvice dialog(*doc, nullptr);
    dialog.Start();
    EXPECT_FALSE(dialog.findChild<QRadioButton*>("ctl_1366")->isEnabled()) << "no portfolio takes only advice";
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("ctl_1367")->isChecked());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("ctl_1311")->isEnabled());
    const std::vector<std::string> lines = dialog.AdviceLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("Aankoop aandelen"), std::string::npos) << "the kind in the user's words: " << lines.front();

    // Drops earlier messages, so the first text afterwards is the question itself.
    messages.clear();
    // Answer 0 declines the question, and the file must then stay as it was.
    messages.setAnswer(0);
    dialog.OnExecute();
    ASSERT_FALSE(messages.texts().empty());
    const std::string question = messages.texts().front();
    EXPECT_NE(question.find(path.string()), std::string::npos) << question;
    // The refused file is named too, so the user learns that it is left out before agreeing.
    EXPECT_NE(question.find("notities.txt"), std::string::npos) << "a file that is no portfolio is named";
    EXPECT_EQ(ReadFileBytes(path), before) << "no answer, no change";
}

}  // namespace

/*
 * Turns advice into transactions for whole lists of portfolios. Targets finds the file behind each
 * name, CheckPortfolios goes through them for option prices that are missing on the date, and
 * ProcessPortfolios computes the advice again and applies it inside the rewriter. There
 * ApplyAdvice closes positions first and then opens new ones, with ParseAdviceText reading each
 * opening back from its text. Prices come from the module's price document for the one date the
 * passes were built with. The check works on portfolio copies, so only the processing pass changes
 * portfolios.
 */
#include "mdl_advice_passes.h"

#include "log_file.h"
#include "message_box.h"
#include "module_doc.h"
#include "module_text.h"
#include "module_window_text.h"
#include "pf_doc.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "quorin_doc.h"
#include "strategy_host.h"
#include "text_format.h"

#include <strings.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace props = module_props;

namespace {

// Longest texts ParseAdviceText accepts; one character more and it returns null.
constexpr std::size_t kLongestText = 199;
constexpr std::size_t kLongestName = 99;

// The comparison is exact, so lower case is not recognised. An unknown month gives 13, which the
// caller rejects by testing for at most 12.
int MonthOf(const std::string& text)
{
    static const char* const kMonths[] = {"JAN", "FEB", "MRT", "APR", "MEI", "JUN",
                                          "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"};
    for (int month = 0; month < 12; ++month)
        if (text == kMonths[month])
            return month + 1;
    return 13;
}

// The number at the start of text; '.' and ',' both stand for the decimal
// sign (the text may come from either locale), and no locale is consulted.
double ReadDecimal(const char* text)
{
    while (*text == ' ')
        ++text;
    std::string number;
    // The end of the text is tested first, because strchr also finds the terminating zero. "12,50
    // x" yields "12.50".
    for (; *text && std::strchr("+-0123456789.,", *text); ++text)
        number += *text == ',' ? '.' : *text;
    // from_chars does not accept a leading plus sign.
    if (!number.empty() && number.front() == '+')
        number.erase(0, 1);
    // Stays 0 when no number can be read, so callers get 0 rather than an error.
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

// Adding a half before the cut rounds to the nearest cent for values from zero up: 19.99 * 100 is
// slightly below 1999 in binary, and a plain cast would give 1998.
int ToCents(double value)
{
    return static_cast<int>(value * 100 + 0.5);
}

bool IsOpening(int action)
{
    return action == kOpenBuy || action == kOpenSell;
}

// A bare ".pfd" is refused, since something must precede the extension; case does not matter.
bool EndsWithPfd(const std::string& file)
{
    return file.size() > 4 && strcasecmp(file.c_str() + file.size() - 4, ".pfd") == 0;
}

}  // namespace

// Searches depth first and returns the first match, which can be a container as well as a
// portfolio node. The pointer refers to a node the tree owns.
ZModule* FindPortfolioModule(ZModule* node, const std::string& name)
{
    if (!node)
        return nullptr;
    for (const auto& child : node->GetChildren()) {
        if (child->Type() == kPfModule && child->Name() == name)
            return child.get();
        if (child->Type() == kPfContainerModule) {
            if (child->Name() == name)
                return child.get();
            if (ZModule* found = FindPortfolioModule(child.get(), name))
                return found;
        }
    }
    return nullptr;
}

// Reads an opening or stock purchase back from an advice line; null means the text does not fit,
// is too long or names an unknown stock. The date is the eight characters before the first colon,
// and the rest starts two characters after that colon.
std::unique_ptr<ZTransaction> ParseAdviceText(const CQuorinDoc& prices, const std::string& text)
{
    if (text.size() > kLongestText)
        return nullptr;
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon < 8)
        return nullptr;
    ZDate date;
    date.Parse(text.substr(colon - 8, 8).c_str());
    const std::string rest = colon + 2 <= text.size() ? text.substr(colon + 2) : std::string();
    std::string name;
    bool isCall = false;
    ZDate expiry;
    int strike = 0;
    if (const std::size_t bar = rest.find('|'); bar != std::string::npos) {
        name = rest.substr(0, bar);
        isCall = bar + 1 < rest.size() && rest[bar + 1] == 'c';
        // Positions are fixed from the bar on. In "XYZ|cJUN2025 12,50" the bar is at 3, 'c' at 4,
        // the month at 5 to 7, the year at 8 and the strike at 13, which becomes 1250.
        const std::size_t yearAt = bar + 5;
        // Also guarantees that the month's substr starts within the text.
        if (yearAt > rest.size())
            return nullptr;
        const int month = MonthOf(rest.substr(bar + 2, 3));
        const int year = std::atoi(rest.c_str() + yearAt);
        if (month <= 12)
            expiry.Set(year, month, 1, false);
        strike = yearAt + 5 <= rest.size() ? ToCents(ReadDecimal(rest.c_str() + yearAt + 5)) : 0;
    } else {
        // Without a bar it is a stock, and the name runs up to the first double blank, so single
        // blanks may occur inside it.
        const std::size_t blanks = rest.find("  ");
        if (blanks == std::string::npos)
            return nullptr;
        name = rest.substr(0, blanks);
    }
    if (name.size() > kLongestName)
        return nullptr;
    const ZStock* stock = prices.FindStock(name);
    if (!stock)
        return nullptr;
    int action = -1;
    std::size_t at = std::string::npos;
    // Only these three words count; a line without one of them, such as a closing, gives null.
    for (const auto& [word, code] : {std::pair{"BuyStock", int(kBuyStock)}, std::pair{"OpenBuy", int(kOpenBuy)},
                                     std::pair{"OpenSell", int(kOpenSell)}}) {
        if (const std::size_t found = rest.find(word); found != std::string::npos) {
            action = code;
            at = found + std::strlen(word);
            break;
        }
    }
    if (action < 0)
        return nullptr;
    // The cast is needed because isdigit is undefined for negative char values, which accented
    // letters can have.
    const auto isDigit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(rest[i])) != 0; };
    while (at < rest.size() && !isDigit(at))
        ++at;
    const char* quantityText = rest.c_str() + at;
    const long quantity = std::atol(quantityText);
    while (at < rest.size() && isDigit(at))
        ++at;
    int fraction = 0;
    // For "2,5" quantity is 2 and ReadDecimal gives 2.5, so half of kFractionUnit is stored, cut
    // to a whole number.
    if (at < rest.size() && (rest[at] == '.' || rest[at] == ','))
        fraction = static_cast<int>((ReadDecimal(quantityText) - static_cast<double>(quantity)) * ZTransaction::kFractionUnit);
    // Skips what is left of the quantity up to a blank and then everything up to the next digit,
    // where the price starts. In "OpenBuy 2,5 at 1,20" that leads to "1,20", or 120. If the text
    // ends first, the price is 0.
    while (at < rest.size() && rest[at] != ' ')
        ++at;
    while (at < rest.size() && !isDigit(at))
        ++at;
    const int price = ToCents(ReadDecimal(rest.c_str() + at));
    return std::make_unique<ZTransaction>(date, action, static_cast<int>(quantity), fraction, stock, isCall ? 1 : 0,
                                          expiry, strike, price);
}

ZAdvicePasses::ZAdvicePasses(ZModuleDoc& doc, ZDate d, std::vector<CPfDoc*> openDocuments)
    : m_doc(doc), m_date(d), m_rewriter(doc.PriceDocument(), std::move(openDocuments))
{
}

// A missing price document counts as a stock not found. With quiet set there is no message, only
// the null result.
const ZStock* ZAdvicePasses::findStock(const std::string& name, bool quiet) const
{
    const ZStock* stock = m_doc.PriceDocument() ? m_doc.PriceDocument()->FindStock(name) : nullptr;
    if (!stock && !quiet)
        Alert("%s", ModuleText(res_ids::IDS_MDL_CANNOT_FIND, {name}).c_str());
    return stock;
}

// Returns 0 for a quote on the date, 1 for a price computed instead and -1 for none. The callers
// here accept only 0, so a computed price does not lead to a transaction.
int ZAdvicePasses::GetOptionPrice(const ZTransaction& option, int* price, bool quiet) const
{
    const ZStock* stock = findStock(option.stock, quiet);
    if (!stock)
        return -1;
    const ZList<ZOptionSeries>* list = option.isCall ? stock->calls.get() : stock->puts.get();
    // The series is looked up by expiry and strike within the calls or the puts.
    const ZOptionSeries key(option.expiry, option.strike);
    ZOptionSeries* series = list ? list->Find(&key) : nullptr;
    if (!series) {
        if (!quiet)
            Alert("%s", ModuleWindowText(res_ids::IDS_MDW_OPTION_NOT_FOUND,
                                         {option.stock, option.expiry.Format(), FormatString("%6.2f", option.strike / 100.0)})
                            .c_str());
        return -1;
    }
    // A negative value means there is no quote on the date; 0 is a valid quote.
    const int quote = series->prices.GetValueAt(m_date);
    if (quote >= 0) {
        if (price)
            *price = quote;
        return 0;
    }
    // A caller that passes null only asks whether a quote exists, so nothing is computed for it.
    if (!price)
        return -1;
    short age = 0;
    *price = m_doc.PriceDocument()->OptionPrice(const_cast<ZStock*>(stock), series, m_date,
                                                static_cast<short>(option.isCall), &age);
    return 1;
}

// Books the opposite transaction for the full amount and fraction. 0 means closed; any other
// result makes ApplyAdvice leave the position alone.
int ZAdvicePasses::ClosePosition(ZPortfolio& portfolio, const ZTransaction& position) const
{
    const ZStock* stock = findStock(position.stock, false);
    if (!stock)
        return 1;
    int price = 0;
    if (position.action == kBuyStock) {
        ZDate day = m_date;
        // A stock may use the last price before the date, whereas an option below needs a quote on
        // the date itself.
        price = stock->prices ? stock->prices->GetValueAtOrBefore(day) : -1;
        return portfolio.AddTransaction(new ZTransaction(m_date, kSellStock, position.amount, position.fraction, stock,
                                                         0, ZDate(), 0, price));
    }
    if (GetOptionPrice(position, &price, true) != 0)
        return 1;
    const int closing = position.action == kOpenBuy ? kCloseSell : kCloseBuy;
    return portfolio.AddTransaction(new ZTransaction(m_date, closing, position.amount, position.fraction, stock,
                                                     position.isCall, position.expiry, position.strike, price));
}

// Returns false without a message when the advice is not carried out: unreadable text, no quote,
// already traded or limit not met.
bool ZAdvicePasses::ApplyAdviceText(ZPortfolio& portfolio, const std::string& text) const
{
    const CQuorinDoc* prices = m_doc.PriceDocument();
    const std::unique_ptr<ZTransaction> advised = prices ? ParseAdviceText(*prices, text) : nullptr;
    if (!advised)
        return false;
    const ZStock* stock = findStock(advised->stock, true);
    if (!stock)
        return false;
    int price = 0;
    const bool option = IsOpening(advised->action);
    if (option) {
        if (GetOptionPrice(*advised, &price, true) != 0)
            return false;
    } else {
        ZDate day = m_date;
        price = stock->prices ? stock->prices->GetValueAtOrBefore(day) : -1;
    }
    // An equal action in the same stock on the date blocks the advice, whatever the option series,
    // so the same advice is not booked twice.
    ZListIter<ZTransaction> it(portfolio.transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        if (t->date == m_date && t->action == advised->action && t->stock == advised->stock)
            return false;
    // The advised price is a limit: buy at or below it, write at or above it.
    if ((advised->action == kOpenBuy && advised->price < price) || (advised->action == kOpenSell && advised->price > price))
        return false;
    // Books at the price found, not at the advised one. With a limit of 120, an OpenBuy at 115 is
    // booked at 115, and at 125 it has been refused above.
    portfolio.AddTransaction(new ZTransaction(m_date, advised->action, advised->amount, advised->fraction, stock,
                                              advised->isCall, advised->expiry, advised->strike, price));
    return true;
}

// With A, B and C to close and no quote for B, the first round closes A, the second fails on B and
// closes C, and the third skips B and does the openings. Each round closes a position or is the
// last, so the loop ends.
void ZAdvicePasses::ApplyAdvice(ZPortfolio& portfolio, const std::vector<ZMdlInfoLine>& lines) const
{
    // A closing changes the positions: the decisions start again; a position
    // that cannot be closed is left and not tried again.
    std::vector<std::string> kept;
    for (bool again = true; again;) {
        again = false;
        const ZAdviceDecisions decisions = DecideAdvice(lines, portfolio, m_date);
        for (const ZTransaction* position : decisions.toClose) {
            // The text identifies a position across rounds, since the pointers belong to one set
            // of decisions.
            const std::string key = position->GetCloseText();
            if (std::find(kept.begin(), kept.end(), key) != kept.end())
                continue;
            // The copy keeps the data valid while ClosePosition changes the portfolio the pointer
            // leads into.
            const ZTransaction copy = *position;
            if (ClosePosition(portfolio, copy) == 0) {
                again = true;
                break;
            }
            kept.push_back(key);
        }
        // Openings wait for the round in which nothing more is closed, so they rest on decisions
        // that match the final positions.
        if (!again)
            for (const std::string& text : decisions.toOpen)
                ApplyAdviceText(portfolio, text);
    }
}

// Names without a module are dropped, so the result can be shorter than names. A file is accepted
// by its extension alone and is not opened here.
std::vector<ZAdvicePasses::Target> ZAdvicePasses::Targets(const std::vector<std::string>& names) const
{
    std::vector<Target> targets;
    for (const std::string& name : names) {
        const ZModule* node = FindPortfolioModule(m_doc.Root(), name);
        if (!node)
            continue;
        const std::string file = node->GetProperty(props::kFile);
        targets.push_back({name, file, EndsWithPfd(file)});
    }
    return targets;
}

std::unique_ptr<ZPortfolio> ZAdvicePasses::ReadPortfolio(const std::string& file) const
{
    // For a file that is open the document's state in memory is copied, so the caller sees what
    // the document holds and can change the copy freely.
    if (CPfDoc* open = m_rewriter.OpenDocumentOf(file); open && open->Engine())
        return std::make_unique<ZPortfolio>(*open->Engine());
    auto portfolio = std::make_unique<ZPortfolio>(m_doc.PriceDocument());
    // A failed load is logged and reported, and null tells the callers to skip this portfolio.
    try {
        ZPortfolioFile(*portfolio).Load(file, true);
    } catch (const std::exception& error) {
        Log("Advice: portfolio %s unreadable: %s", file.c_str(), error.what());
        Alert("%s", ModuleText(res_ids::IDS_MDL_CANNOT_OPEN_PORTFOLIO, {file}).c_str());
        return nullptr;
    }
    return portfolio;
}

// Collects held and advised options without a quote on the date, as copies that outlive the
// portfolios read here.
std::vector<ZTransaction> ZAdvicePasses::CheckPortfolios(const std::vector<Target>& targets)
{
    std::vector<ZTransaction> missing;
    // Clears earlier advice once, before any portfolio is computed.
    if (m_doc.Root())
        ResetAdvice(*m_doc.Root());
    ZStrategyHost& host = GetStrategyHost();
    host.BeginProgress(ModuleWindowText(res_ids::IDS_MDW_CHECKING_PORTFOLIOS_PASS));
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (host.StepProgress(i, targets.size())) {
            Alert("%s", ModuleText(res_ids::IDS_MDL_STOPPED_BY_USER).c_str());
            // Leaves the loop rather than the method, so EndProgress still runs and what was found
            // so far is returned.
            break;
        }
        const std::unique_ptr<ZPortfolio> portfolio = ReadPortfolio(targets[i].file);
        if (!portfolio)
            continue;
        ZListIter<ZTransaction> positions(portfolio->positions.get());
        for (const ZTransaction* position = positions.First(); position; position = positions.Next())
            if (IsOpening(position->action) && GetOptionPrice(*position, nullptr, false) != 0)
                missing.push_back(*position);
        bool valid = false, stopped = false;
        const std::vector<ZMdlInfoLine> lines = ComputeAdviceLines(m_doc, targets[i].name, &valid, &stopped);
        if (stopped)
            break;
        for (const std::string& text : DecideAdvice(lines, *portfolio, m_date).toOpen) {
            const std::unique_ptr<ZTransaction> advised = ParseAdviceText(*m_doc.PriceDocument(), text);
            if (!advised || !IsOpening(advised->action))
                continue;
            // An advised option already traded on the date needs no quote any more. Here the whole
            // series is compared, with type, expiry and strike.
            bool made = false;
            ZListIter<ZTransaction> it(portfolio->transactions.get());
            for (const ZTransaction* t = it.First(); t && !made; t = it.Next())
                made = t->date == m_date && t->action == advised->action && t->stock == advised->stock &&
                       t->isCall == advised->isCall && t->expiry == advised->expiry && t->strike == advised->strike;
            if (!made && GetOptionPrice(*advised, nullptr, true) != 0)
                missing.push_back(*advised);
        }
    }
    host.EndProgress();
    return missing;
}

// Gives one outcome for each portfolio handed to the rewriter; refused files and portfolios
// without valid advice leave none.
std::vector<ZPortfolioRewrite> ZAdvicePasses::ProcessPortfolios(const std::vector<Target>& targets)
{
    std::vector<ZPortfolioRewrite> outcomes;
    ZStrategyHost& host = GetStrategyHost();
    host.BeginProgress(ModuleWindowText(res_ids::IDS_MDW_CHECKING_PORTFOLIOS_PASS));
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (host.StepProgress(i, targets.size())) {
            Alert("%s", ModuleText(res_ids::IDS_MDL_STOPPED_BY_USER).c_str());
            break;
        }
        if (!targets[i].accepted)
            continue;
        bool valid = false, stopped = false;
        // Computed again rather than taken from the check pass, as prices may have been completed
        // in between.
        const std::vector<ZMdlInfoLine> lines = ComputeAdviceLines(m_doc, targets[i].name, &valid, &stopped);
        if (stopped)
            break;
        if (!valid)
            continue;
        // The rewriter supplies the portfolio to the function. A return before ApplyAdvice leaves
        // it unchanged, but its outcome is still recorded. Deposits do not count as trades.
        outcomes.push_back(m_rewriter.Rewrite(targets[i].file, [&](ZPortfolio& portfolio) {
            // A portfolio with a trade on the date has been dealt with already.
            ZListIter<ZTransaction> it(portfolio.transactions.get());
            for (const ZTransaction* t = it.First(); t; t = it.Next())
                if (t->date == m_date && t->action != kDeposit)
                    return;
            ApplyAdvice(portfolio, lines);
        }));
    }
    // Reached after a stop as well, with the outcomes of the portfolios already done.
    host.EndProgress();
    return outcomes;
}

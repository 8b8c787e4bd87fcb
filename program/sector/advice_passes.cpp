/*
 * Computes trading advice for the portfolios named in the rows of an advice provider, shows or
 * writes it as text, and books it into the portfolio files. RowsOfMode gives the cursors of the
 * wanted rows; CheckRows computes their advice without saving, and Apply then adds that same
 * advice to the files, so it needs the same row list and the Check that came from it. The
 * provider's cursor is shared state: the row methods work on whatever row it points to, and the
 * passes set it before using them. WriteFirstAdvice is a separate route that writes one row's
 * advice to a text file.
 */
#include "advice_passes.h"

#include "asr_system.h"
#include "callbacks.h"
#include "pf_doc.h"
#include "portfolio.h"
#include "option_series.h"
#include "portfolio_storage.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "safe_save.h"
#include "sector_text.h"
#include "text_format.h"

#include <algorithm>
#include <filesystem>

namespace {

// Dutch month abbreviations, indexed by month minus one: month 3 gives "MRT".
constexpr const char* kMonths[] = {"JAN", "FEB", "MRT", "APR", "MEI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"};

// Compares the resolved forms, so a relative and an absolute spelling of one file count as equal,
// even if the file does not exist.
bool SamePath(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

// The length is tested first, because size() - 4 would wrap around for a shorter path. The
// comparison is case-sensitive.
bool EndsWithPfd(const std::string& path)
{
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".pfd") == 0;
}

}  // namespace

// Only the pointers are taken over; the documents must stay open as long as this object uses them.
ZAdvicePasses::ZAdvicePasses(ZCBAdvice& provider, ZDate working, std::vector<CPfDoc*> openDocuments)
    : m_provider(provider), m_working(working), m_open(std::move(openDocuments))
{
}

// Any nonzero mode selects the automatic rows, zero the others. The walk moves the provider's
// cursor, so a caller has to set it again afterwards.
std::vector<int> ZAdvicePasses::RowsOfMode(int mode)
{
    std::vector<std::pair<std::string, int>> rows;
    m_provider.Reset();
    for (int i = 0; i < m_provider.GetCount(); ++i, m_provider.Next())
        if ((m_provider.IsAutomatic() != 0) == (mode != 0))
            rows.emplace_back(m_provider.GetPortfolioFile(), m_provider.GetCursor());
    // Brings rows of the same portfolio file together while keeping their own order: files b, a, b
    // at cursors 0, 1, 2 give 1, 0, 2.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> cursors;
    for (const auto& row : rows)
        cursors.push_back(row.second);
    return cursors;
}

// An empty name stays empty, which LoadRowPortfolio answers with null and EndsWithPfd rejects.
std::string ZAdvicePasses::RowPath()
{
    const std::string file = m_provider.GetPortfolioFile();
    return file.empty() ? file : AsrPortfolioPath(file);
}

// The caller gets a portfolio of its own, a copy of an open window's engine or one loaded from
// file, so computing on it does not touch the window. Null means that the row names no file or
// that loading threw.
std::unique_ptr<ZPortfolio> ZAdvicePasses::LoadRowPortfolio()
{
    const std::string path = RowPath();
    if (path.empty())
        return nullptr;
    // An open window's engine holds what the user sees, saved or not.
    for (CPfDoc* doc : m_open)
        if (doc && doc->Engine() && SamePath(doc->GetPathName(), path))
            return std::make_unique<ZPortfolio>(*doc->Engine());
    auto portfolio = std::make_unique<ZPortfolio>(m_provider.GetDocument());
    try {
        ZPortfolioFile(*portfolio).Load(path, true);
    } catch (const std::exception&) {
        return nullptr;
    }
    return portfolio;
}

// A stock or option trade, an expiration or a kNoAction entry on the working date blocks the
// portfolio. Later kinds, such as a deposit, do not, and neither does a missing transaction list.
bool ZAdvicePasses::IsBlocked(const ZPortfolio& portfolio, ZDate working)
{
    if (!portfolio.transactions)
        return false;
    ZListIter<ZTransaction> it(portfolio.transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        if (t->date == working && (t->action <= kExpiration || t->action == kNoAction))
            return true;
    return false;
}

// Both lists are created even when the portfolio is blocked, so a computed advice has empty lists
// and not null ones.
ZAdvicePasses::Advice ZAdvicePasses::ComputeRowAdvice(ZPortfolio& portfolio)
{
    Advice advice;
    advice.close = std::make_unique<ZList<ZTransaction>>();
    advice.open = std::make_unique<ZList<ZTransaction>>();
    advice.blocked = IsBlocked(portfolio, m_working);
    if (!advice.blocked)
        m_provider.ComputeAdvice(advice.close.get(), advice.open.get(), &portfolio);
    return advice;
}

// A March 2024 call on ABC with strike 1250 becomes "ABC", padded to 12 characters, then "
// cMRT2024-12.50 ". ClosedOverviewRows compares this text with the overview's first cell, so the
// two formats must stay equal.
std::string ZAdvicePasses::FondsText(const ZTransaction& t)
{
    if (t.action < kOpenBuy || t.action > kExpiration)
        return t.stock;
    const int month = t.expiry.Month();
    return FormatString("%-12s %c%s%04d-%-6.2f", t.stock.c_str(), t.isCall ? 'c' : 'p',
                        month >= 1 && month <= 12 ? kMonths[month - 1] : "???", t.expiry.Year(), t.strike / 100.0);
}

std::string ZAdvicePasses::AmountText(const ZTransaction& t)
{
    if (t.fraction == 0)
        return FormatString("%ld", static_cast<long>(t.amount));
    // Three and a half comes out as "3.50000000" and is cut to "3.5". The zeros of the whole part
    // are out of reach, because the loop stops at the decimal separator.
    std::string text = FormatString("%1.8f", t.amount + static_cast<double>(t.fraction) / ZTransaction::kFractionUnit);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    // A fraction too small for eight decimals leaves "3." here, which becomes "3". The comma
    // covers locales that print one.
    if (!text.empty() && (text.back() == '.' || text.back() == ','))
        text.pop_back();
    return text;
}

std::vector<ZAdvicePasses::Cells> ZAdvicePasses::AdviceRows(const Advice& advice)
{
    std::vector<Cells> rows;
    if (advice.blocked)
        return rows;
    // Closing transactions come before opening ones. Prices and costs are held in hundredths, so
    // 1234 is shown as 12.34.
    for (const ZList<ZTransaction>* list : {advice.close.get(), advice.open.get()}) {
        // An Advice that was never computed, such as a row CheckRows skipped, has null lists.
        if (!list)
            continue;
        ZListIter<ZTransaction> it(list);
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            rows.push_back({FondsText(*t), ZTransaction::GetActionName(t->action), AmountText(*t),
                            FormatString("%1.2f", t->price / 100.0), FormatString("%1.2f", t->costs / 100.0)});
    }
    return rows;
}

std::string ZAdvicePasses::AdviceFileText(const std::string& portfolioFile, const std::tm& now,
                                          const std::vector<Cells>& rows)
{
    std::string text = FormatString("Quorin advies voor %s op %02d:%02d:%02d\n\n", portfolioFile.c_str(), now.tm_hour,
                                    now.tm_min, now.tm_sec);
    const auto line = [&](const Cells& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += (i ? ", " : "") + cells[i];
        text += '\n';
    };
    line({"Fonds", "Actie", "Aantal", "Koers", "Kosten"});
    for (const Cells& row : rows)
        line(row);
    return text;
}

// Takes the first non-automatic row, or the first automatic one if there is none. A blocked
// portfolio still gives a file, with only the headings; false means no row, no loadable portfolio
// or a failed save.
bool ZAdvicePasses::WriteFirstAdvice(const std::string& path, const std::tm& now)
{
    std::vector<int> rows = RowsOfMode(0);
    if (rows.empty())
        rows = RowsOfMode(1);
    if (rows.empty())
        return false;
    m_provider.SetCursor(rows.front());
    std::unique_ptr<ZPortfolio> portfolio = LoadRowPortfolio();
    if (!portfolio)
        return false;
    const std::string text = AdviceFileText(m_provider.GetPortfolioFile(), now, AdviceRows(ComputeRowAdvice(*portfolio)));
    return SaveFileSafely(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())).ok;
}

// Rebuilds a separate portfolio from the transactions for the working date, so the one passed in
// stays as it was.
ZPfCurrentModel ZAdvicePasses::CurrentOverview(const ZPortfolio& portfolio, const ZLanguageLookup& text) const
{
    ZPortfolio asOf(m_provider.GetDocument());
    asOf.Rebuild(portfolio.transactions.get(), m_working);
    if (asOf.document)
        asOf.document->ResetStockCaches();
    return BuildCurrentModel(asOf, m_working, text);
}

// Finds the overview rows that the closing advice would close, by equal stock text and the
// opposite opening action. The action is compared with the stored word, not the translated one,
// and a row is listed once even if two transactions match it.
std::vector<std::size_t> ZAdvicePasses::ClosedOverviewRows(const ZPfCurrentModel& model, const Advice& advice)
{
    std::vector<std::size_t> rows;
    ZListIter<ZTransaction> it(advice.close.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next()) {
        // Buying back closes a written option, selling one that was bought.
        const char* closes = t->action == kSellStock  ? "BuyStock"
                             : t->action == kCloseBuy ? "OpenSell"
                             : t->action == kCloseSell ? "OpenBuy"
                                                       : nullptr;
        if (!closes)
            continue;
        const std::string fonds = FondsText(*t);
        for (std::size_t r = 0; r < model.rows.size(); ++r) {
            const auto& cells = model.rows[r].cells;
            if (cells.size() > 1 && cells[0].text == fonds && cells[1].text == closes &&
                std::find(rows.begin(), rows.end(), r) == rows.end())
                rows.push_back(r);
        }
    }
    return rows;
}

// An unknown stock, a missing series and a series without a value on the working date all count as
// having no price.
bool ZAdvicePasses::HasOptionPrice(const ZTransaction& option) const
{
    CQuorinDoc* prices = m_provider.GetDocument();
    const ZStock* stock = prices ? prices->FindStock(option.stock) : nullptr;
    if (!stock)
        return false;
    const ZList<ZOptionSeries>* series = (option.isCall ? stock->calls : stock->puts).get();
    const ZOptionSeries key(option.expiry, option.strike);
    const ZOptionSeries* found = series ? series->Find(&key) : nullptr;
    return found && found->prices.GetValueAt(m_working) != ZDaySeries::kNoValue;
}

// Only opened options are looked at. A series is noted once, whether bought or written, because
// the action is not part of the comparison.
void ZAdvicePasses::NoteMissingPrice(const ZTransaction& option, ZList<ZTransaction>& missing) const
{
    if ((option.action != kOpenBuy && option.action != kOpenSell) || HasOptionPrice(option))
        return;
    ZListIter<ZTransaction> it(&missing);
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        if (t->stock == option.stock && t->isCall == option.isCall && t->expiry == option.expiry &&
            t->strike == option.strike)
            return;
    // A copy is stored, since the portfolio or advice that holds the original may be gone before
    // the list is read.
    missing.Add(new ZTransaction(option));
}

ZAdvicePasses::Check ZAdvicePasses::CheckRows(const std::vector<int>& rows)
{
    Check check;
    // Sized up front so that advice[i] belongs to rows[i] even when rows are refused, cannot be
    // loaded or are not reached after a stop.
    check.advice.resize(rows.size());
    QuorinDocHost& host = GetQuorinDocHost();
    const ZProgressLevel progress(host, SectorSystemText(res_ids::IDS_ADV_CHECKING));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (host.StepProgress(i + 1, rows.size())) {
            check.stopped = true;
            break;
        }
        m_provider.SetCursor(rows[i]);
        const std::string path = RowPath();
        // The sector file names the targets: only portfolio files are touched.
        if (!EndsWithPfd(path)) {
            check.refused.push_back(path);
            continue;
        }
        std::unique_ptr<ZPortfolio> portfolio = LoadRowPortfolio();
        if (!portfolio)
            continue;  // the processing pass reports it
        // Both the options already held and those the advice would open need a price, so both go
        // through NoteMissingPrice.
        ZListIter<ZTransaction> held(portfolio->positions.get());
        for (const ZTransaction* position = held.First(); position; position = held.Next())
            NoteMissingPrice(*position, *check.missingPrices);
        Advice& advice = check.advice[i];
        advice = ComputeRowAdvice(*portfolio);
        check.anyBlocked |= advice.blocked;
        ZListIter<ZTransaction> opened(advice.open.get());
        for (const ZTransaction* t = opened.First(); t; t = opened.Next())
            NoteMissingPrice(*t, *check.missingPrices);
    }
    return check;
}

// Stopping halfway does not undo rows already rewritten; the results cover only the rows handed to
// the rewriter.
std::vector<ZPortfolioRewrite> ZAdvicePasses::Apply(const std::vector<int>& rows, const Check& check)
{
    ZPortfolioRewriter rewriter(m_provider.GetDocument(), m_open);
    std::vector<ZPortfolioRewrite> results;
    QuorinDocHost& host = GetQuorinDocHost();
    const ZProgressLevel progress(host, SectorWindowText(res_ids::IDS_ADV_APPLYING));
    for (std::size_t i = 0; i < rows.size() && i < check.advice.size(); ++i) {
        if (host.StepProgress(i + 1, rows.size()))
            break;
        m_provider.SetCursor(rows[i]);
        const std::string path = RowPath();
        if (!EndsWithPfd(path))
            continue;
        const Advice& advice = check.advice[i];
        // The advice was computed in the check and is not computed again here. The rewritten
        // portfolio receives fresh copies, closing transactions first, and the check keeps its own
        // lists.
        results.push_back(rewriter.Rewrite(path, [&advice](ZPortfolio& portfolio) {
            for (const ZList<ZTransaction>* list : {advice.close.get(), advice.open.get()}) {
                ZListIter<ZTransaction> it(list);
                for (const ZTransaction* t = it.First(); t; t = it.Next())
                    portfolio.AddTransaction(new ZTransaction(*t));
            }
        }));
    }
    return results;
}

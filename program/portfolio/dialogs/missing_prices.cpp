/*
 * Collects option series without a price on one date, and writes prices for them later.
 * Transactions, given directly or read from portfolio files, pass through AddIfMissing, which
 * leaves out series already listed or priced. A row holds only the stock name and the option text,
 * so WritePrice parses that text back into call or put, expiry and strike and looks the series up
 * afresh.
 */
#include "missing_prices.h"

#include "option_series.h"
#include "pf_entry.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "quorin_doc.h"
#include "text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

ZOptionSeries* FindOptionSeries(const ZList<ZOptionSeries>* list, ZDate expiry, int strike)
{
    const ZOptionSeries key(expiry, strike);
    return list ? list->Find(&key) : nullptr;
}

void ZMissingPrices::report(Problem problem, const std::string& subject) const
{
    if (m_report)
        m_report(problem, subject);
}

// The duplicate check comes first and compares the option text, so two transactions in one series
// give one row. An unknown stock gets no row and is therefore reported again for each transaction
// in it.
void ZMissingPrices::AddIfMissing(const ZTransaction& t)
{
    const std::string option = pf_entry::OptionText(t);
    const bool listed = std::any_of(m_rows.begin(), m_rows.end(), [&](const ZMissingPrice& row) {
        return row.stock == t.stock && row.option == option;
    });
    if (listed)
        return;
    const ZStock* stock = m_document->FindStock(t.stock);
    if (!stock) {
        report(Problem::UnknownStock, t.stock);
        return;
    }
    // The list may be null when the stock has no such options; the search then gives null, which
    // counts as missing just like a series without a price on the date.
    const ZOptionSeries* series = FindOptionSeries((t.isCall ? stock->calls : stock->puts).get(), t.expiry, t.strike);
    if (series && series->prices.GetValueAt(m_date) != ZDaySeries::kNoValue)
        return;
    m_rows.push_back({t.stock, option});
}

void ZMissingPrices::AddTransactions(const ZList<ZTransaction>* transactions)
{
    ZListIter<ZTransaction> it(transactions);
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        AddIfMissing(*t);
}

void ZMissingPrices::AddPortfolioFiles(const std::vector<std::string>& paths,
                                       const std::function<bool(std::size_t, std::size_t)>& stop)
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (stop && stop(i, paths.size()))
            break;
        // A fresh engine for each file keeps the positions of one portfolio out of the next.
        ZPortfolio engine(m_document);
        std::vector<std::string> messages;  // a file's own complaints are not this list's business
        engine.errors = &messages;
        try {
            ZPortfolioFile(engine).Load(paths[i], true);
        } catch (const std::exception&) {
            report(Problem::UnreadableFile, paths[i]);
            continue;
        }
        ZListIter<ZTransaction> it(engine.positions.get());
        // Share positions are passed over; only bought or written options can lack an option
        // price.
        for (const ZTransaction* position = it.First(); position; position = it.Next())
            if (position->action == kOpenBuy || position->action == kOpenSell)
                AddIfMissing(*position);
    }
}

void ZMissingPrices::Sort()
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const ZMissingPrice& a, const ZMissingPrice& b) {
        // Options compare as text, not by date or strike: "cFEB2003-9.00" comes before
        // "cJAN2003-9.00", and "cJAN2003-10.00" before "cJAN2003-9.00".
        return a.stock != b.stock ? a.stock < b.stock : a.option < b.option;
    });
}

bool ZMissingPrices::WritePrice(const ZMissingPrice& row, int cents) const
{
    ZStock* stock = m_document->FindStock(row.stock);
    if (!stock) {
        report(Problem::UnknownStock, row.stock);
        return false;
    }
    bool isCall = false;
    ZDate expiry;
    int strike = 0;
    if (!ParseOptionText(row.option, &isCall, &expiry, &strike))
        return false;
    auto& list = isCall ? stock->calls : stock->puts;
    if (!list)
        list = std::make_unique<ZList<ZOptionSeries>>();
    ZOptionSeries* series = FindOptionSeries(list.get(), expiry, strike);
    if (!series) {
        series = new ZOptionSeries(expiry, strike);
        list->Add(series);
    }
    series->SetPriceAt(m_date, cents);
    return true;
}

bool ZMissingPrices::AcceptPriceText(std::string& text)
{
    // Text that holds no positive number is refused unless it is blank; blanks are cut to an empty
    // string, which stands for no price.
    const double value = ParseNumber(text);
    if (value <= 0) {
        if (text.find_first_not_of(" \t") != std::string::npos)
            return false;
        text.clear();
        return true;
    }
    // Rounding absorbs the error of binary fractions: 1.15 * 100 comes out just under 115 and
    // still counts as 115. 1.23 gives 123, leaves 3 and is refused.
    const long cents = std::lround(value * 100);
    if (cents % 5 != 0)
        return false;
    text = FormatString("%1.2f", cents / 100.0);
    return true;
}

bool ZMissingPrices::ParseOptionText(const std::string& text, bool* isCall, ZDate* expiry, int* strike)
{
    // Type letter, three letters of month, four digits of year and the dash take nine characters,
    // so ten is the least that leaves a digit for the strike. The results are written only after
    // all checks have passed.
    if (text.size() < 10 || (text[0] != 'c' && text[0] != 'p'))
        return false;
    const int month = pf_entry::MonthNumber(text.substr(1, 3));
    // The conversion stops at the dash, so "cOKT2004-125.50" gives 2004; the strike from position
    // 9 on becomes 12550 cents.
    const int year = std::atoi(text.c_str() + 4);
    ZDate date;
    date.Set(year, month, 1, false);
    if (date.IsNull())
        return false;
    *isCall = text[0] == 'c';
    *expiry = date;
    *strike = static_cast<int>(ParseNumber(text.substr(9)) * 100 + 0.5);
    return true;
}

#pragma once
// The option series held in portfolios that lack a price on a date, and the
// writing of the prices the user types for them. No widgets.
#include "date.h"
#include "transaction.h"
#include "zlist.h"

#include <functional>
#include <string>
#include <vector>

class CQuorinDoc;
class ZOptionSeries;

struct ZMissingPrice {
    std::string stock;
    std::string option;  // "cJAN2001-25.00"
};

class ZMissingPrices {
public:
    enum class Problem { UnknownStock, UnreadableFile };
    // Told of each stock that does not exist and each file that cannot be read.
    using Report = std::function<void(Problem problem, const std::string& subject)>;

    ZMissingPrices(CQuorinDoc* document, ZDate date, Report report)
        : m_document(document), m_date(date), m_report(std::move(report))
    {
    }

    // Lists t's series once unless it has a price on the date; a stock the
    // price document lacks is reported and skipped.
    void AddIfMissing(const ZTransaction& t);
    void AddTransactions(const ZList<ZTransaction>* transactions);
    // The open option positions of each portfolio file; a file that cannot be
    // read is reported and the others are still read. stop is asked before
    // each file (index, count) and ends the reading when it says so.
    void AddPortfolioFiles(const std::vector<std::string>& paths,
                           const std::function<bool(std::size_t, std::size_t)>& stop);
    // Ascending by stock, then option.
    void Sort();

    const std::vector<ZMissingPrice>& Rows() const { return m_rows; }

    // Sets the price of the series row names on the date, creating the
    // series when the stock lacks it; false when the stock does not exist.
    bool WritePrice(const ZMissingPrice& row, int cents) const;

    // A typed price: empty is accepted (no price); otherwise a positive value
    // in steps of 0.05, given back as "%1.2f". False refuses the text.
    static bool AcceptPriceText(std::string& text);
    // The series an option text names; false for a text that names none.
    static bool ParseOptionText(const std::string& text, bool* isCall, ZDate* expiry, int* strike);

private:
    void report(Problem problem, const std::string& subject) const;

    CQuorinDoc* m_document;
    ZDate m_date;
    Report m_report;
    std::vector<ZMissingPrice> m_rows;
};

// The series of stock with that expiry and strike in its call or put list, or null.
ZOptionSeries* FindOptionSeries(const ZList<ZOptionSeries>* list, ZDate expiry, int strike);

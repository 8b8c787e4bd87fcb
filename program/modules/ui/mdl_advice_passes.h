#pragma once
// The work of the portfolio advice dialog, free of widgets: advice texts
// read back as transactions, the checks before an advised transaction is
// made, and the two passes of "Voer uit" over the automatic portfolios.
// Portfolios are read from the open window's document when there is one,
// else from their file into a private engine; the processing pass changes
// an open portfolio in its window and rewrites any other file along the
// safe-save road with its backup.
#include "advice_lines.h"
#include "date.h"
#include "portfolio_rewrite.h"

#include <memory>
#include <string>
#include <vector>

class CPfDoc;
class CQuorinDoc;
class ZModuleDoc;
class ZPortfolio;
class ZTransaction;

// The portfolio node name below node (the root as a rule): a portfolio node
// of that own name, or a portfolio container of that name itself.
ZModule* FindPortfolioModule(ZModule* node, const std::string& name);

// An advice text ("yyyymmdd: <stock or option>  <action> <amount> <price> <costs>")
// read back as a transaction on prices' stocks; null when it cannot be read.
std::unique_ptr<ZTransaction> ParseAdviceText(const CQuorinDoc& prices, const std::string& text);

class ZAdvicePasses {
public:
    // d is the date of the advice; openDocuments the portfolios open in windows.
    ZAdvicePasses(ZModuleDoc& doc, ZDate d, std::vector<CPfDoc*> openDocuments);

    ZDate Date() const { return m_date; }

    // 0 with the quote on the date in *price; 1 with the model price when
    // the series has no quote (only when price is given); -1 when the stock
    // or the series is missing, or without a quote and price. Not quiet: tells the user.
    int GetOptionPrice(const ZTransaction& option, int* price, bool quiet) const;
    // 0 when the closing transaction was added.
    int ClosePosition(ZPortfolio& portfolio, const ZTransaction& position) const;
    // Adds the advised opening when it passes its checks; true when added.
    bool ApplyAdviceText(ZPortfolio& portfolio, const std::string& text) const;
    // Closes the positions and makes the openings that lines advise.
    void ApplyAdvice(ZPortfolio& portfolio, const std::vector<ZMdlInfoLine>& lines) const;

    struct Target {
        std::string name;
        std::string file;
        bool accepted = false;  // only portfolio files (".pfd") are changed
    };
    // The files the passes would change, by portfolio name, in the given order.
    std::vector<Target> Targets(const std::vector<std::string>& names) const;

    // A copy of the portfolio of file: the open window's, else read from the
    // file; null (after a message) when it cannot be read.
    std::unique_ptr<ZPortfolio> ReadPortfolio(const std::string& file) const;

    // The check pass: every advice computed afresh; the options whose price
    // on the date is unknown (open positions and advised openings).
    std::vector<ZTransaction> CheckPortfolios(const std::vector<Target>& targets);
    // The processing pass: each accepted target not dealt with on the date
    // yet gets its advice; the outcome per file.
    std::vector<ZPortfolioRewrite> ProcessPortfolios(const std::vector<Target>& targets);

private:
    const ZStock* findStock(const std::string& name, bool quiet) const;

    ZModuleDoc& m_doc;
    ZDate m_date;
    ZPortfolioRewriter m_rewriter;
};

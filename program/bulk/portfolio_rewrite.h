#pragma once
// One change applied to many portfolio files. A file open in a portfolio
// window is changed in that window's document (which its next save writes),
// never behind its back; any other file is read, changed and, only when its
// contents changed, written back along the safe-save road with its backup.
#include "date.h"

#include <functional>
#include <string>
#include <vector>

class CPfDoc;
class CQuorinDoc;
class ZPortfolio;
class ZStock;

struct ZPortfolioRewrite {
    enum class Outcome {
        Unchanged,        // the change left the file as it was: not written
        Written,          // the file holds the changed portfolio
        ChangedInWindow,  // the open document was changed; its file waits for a save
        NotRead,          // the file could not be read: left as it was
        NotWritten,       // the write failed (the user was told): left as it was
        Refused,          // the engine reported messages and the file was kept
    };
    std::string path;
    Outcome outcome = Outcome::Unchanged;
    // The engine's messages about this file, if any.
    std::vector<std::string> messages;
    std::string detail;  // why a file could not be read, for the log
};

using ZPortfolioChange = std::function<void(ZPortfolio&)>;

class ZPortfolioRewriter {
public:
    // Files are read into engines bound to priceDocument; openDocuments are
    // the portfolio documents open in windows.
    ZPortfolioRewriter(CQuorinDoc* priceDocument, std::vector<CPfDoc*> openDocuments);

    // A file whose change made the engine report messages is kept as it was
    // when keepOnMessages is set, else written all the same.
    ZPortfolioRewrite Rewrite(const std::string& path, const ZPortfolioChange& change, bool keepOnMessages = false);

    // The open document of path, or null.
    CPfDoc* OpenDocumentOf(const std::string& path) const;

private:
    ZPortfolioRewrite RewriteOpen(CPfDoc& document, const std::string& path, const ZPortfolioChange& change);

    CQuorinDoc* m_priceDocument;
    std::vector<CPfDoc*> m_openDocuments;
};

// The changes of the bulk commands.
// The split of stock on date by factor, its rounding booked as cash.
ZPortfolioChange SplitChange(const ZStock* stock, ZDate date, double factor);
// Removes every transaction of the named stocks except deposits, withdrawals,
// interest and costs; with replaceByCash each removed one leaves a cash
// booking of the same effect.
ZPortfolioChange RemoveStocksChange(std::vector<std::string> names, bool replaceByCash);
// Consolidation up to cutoff: every trade that can be folded, then the cash.
ZPortfolioChange ConsolidateChange(ZDate cutoff);

// Rewrites files in order under a progress level titled progressText; a stop
// ends the run before the next file. The outcome of every file handled.
std::vector<ZPortfolioRewrite> RewriteFiles(ZPortfolioRewriter& rewriter, const std::vector<std::string>& files,
                                            const ZPortfolioChange& change, bool keepOnMessages,
                                            const std::string& progressText);

#pragma once
// The work of the advice dialog without its widgets: the portfolio of a
// provider row (the open window's engine when the file is open, else the
// file read privately; no document is opened or closed), the advice for it,
// the rows the dialog shows, the advice file of the script, and applying the
// advice to the "Automatisch" portfolios along the one rewrite road.
#include "date.h"
#include "pf_current_model.h"
#include "portfolio_rewrite.h"
#include "transaction.h"
#include "zlist.h"

#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class CPfDoc;
class ZCBAdvice;
class ZPortfolio;

class ZAdvicePasses {
public:
    using Cells = std::array<std::string, 5>;  // "Fonds", "Actie", "Aantal", "Koers", "Kosten"
    static constexpr std::size_t kActionCell = 1;  // the stored action word
    struct Advice {
        bool blocked = false;  // the portfolio already trades on the working date
        std::unique_ptr<ZList<ZTransaction>> close;
        std::unique_ptr<ZList<ZTransaction>> open;
    };

    ZAdvicePasses(ZCBAdvice& provider, ZDate working, std::vector<CPfDoc*> openDocuments);

    // The rows of a mode (0 shown only, 1 automatic), by portfolio file name.
    std::vector<int> RowsOfMode(int mode);
    // The full path of the current row's portfolio file.
    std::string RowPath();
    // The current row's portfolio; null when it cannot be read.
    std::unique_ptr<ZPortfolio> LoadRowPortfolio();
    Advice ComputeRowAdvice(ZPortfolio& portfolio);
    static bool IsBlocked(const ZPortfolio& portfolio, ZDate working);

    static std::string FondsText(const ZTransaction& t);
    static std::string AmountText(const ZTransaction& t);
    static std::vector<Cells> AdviceRows(const Advice& advice);
    // The header line, an empty line, the header row and the advice rows.
    static std::string AdviceFileText(const std::string& portfolioFile, const std::tm& now,
                                      const std::vector<Cells>& rows);

    // The portfolio's positions on the working date, as its window's overview shows them.
    ZPfCurrentModel CurrentOverview(const ZPortfolio& portfolio, const ZLanguageLookup& text) const;
    // The overview rows (indexes into model.rows) of the positions that the
    // close advice closes: shares sold, options bought or sold back.
    static std::vector<std::size_t> ClosedOverviewRows(const ZPfCurrentModel& model, const Advice& advice);
    // Whether the price document knows the option's price on the working date.
    bool HasOptionPrice(const ZTransaction& option) const;

    // The advice of the first row of the opening mode written to path; false
    // when there is no readable portfolio or the file cannot be written.
    bool WriteFirstAdvice(const std::string& path, const std::tm& now);

    // What "Voer uit" found before it changes anything.
    struct Check {
        bool stopped = false;     // the user stopped the pass
        bool anyBlocked = false;  // a portfolio already trades on the working date
        std::vector<Advice> advice;  // per row; none for a refused or unreadable one
        // Option series held or advised without a price on the working date, each once.
        std::unique_ptr<ZList<ZTransaction>> missingPrices = std::make_unique<ZList<ZTransaction>>();
        std::vector<std::string> refused;  // targets not ending in ".pfd": left alone
    };
    // The check pass over the rows, one progress step each.
    Check CheckRows(const std::vector<int>& rows);
    // Adds the checked advice to the rows' portfolios, one progress step each:
    // an open one in its window's document, every other along the safe-save
    // road. A blocked or unreadable portfolio is left as it is.
    std::vector<ZPortfolioRewrite> Apply(const std::vector<int>& rows, const Check& check);

private:
    void NoteMissingPrice(const ZTransaction& option, ZList<ZTransaction>& missing) const;

    ZCBAdvice& m_provider;
    ZDate m_working;
    std::vector<CPfDoc*> m_open;
};

/*
 * Supplies the document, frame and view from which the application makes a portfolio window, and
 * connects the period, export and print commands to their code. It also gathers the trades of open
 * portfolios for the price chart.
 */
#include "pf_window.h"

#include "pf_current_view.h"
#include "pf_doc.h"
#include "pf_frame.h"
#include "pf_output.h"
#include "portfolio.h"
#include "sel_period_dialog.h"
#include "view.h"

std::unique_ptr<CDocument> NewPortfolioDocument()
{
    return std::make_unique<CPfDoc>();
}

CMDIChildWnd* NewPortfolioFrame()
{
    return new ZTTGFrame;
}

CView* NewPortfolioView()
{
    return new ZPfCurrent;
}

void InstallPortfolioDialogs()
{
    // Returns true only when the user confirms with OK; the export and print handlers below return
    // false whatever happened.
    CPfDoc::SetPfDocDialog(CPfDoc::kPeriod, [](CPfDoc& doc, const ZPfSelection*) {
        ZSelPeriod dialog("PfShowPeriod", DocumentWindow(doc));
        return dialog.DoModal() == IDOK;
    });
    CPfDoc::SetPfDocDialog(CPfDoc::kExport, [](CPfDoc& doc, const ZPfSelection*) {
        ExportPortfolio(doc);
        return false;
    });
    CPfDoc::SetPfDocDialog(CPfDoc::kPrint, [](CPfDoc& doc, const ZPfSelection*) {
        PrintPortfolio(doc);
        return false;
    });
}

std::vector<ChartTransaction> ChartTransactionsOf(const std::vector<CPfDoc*>& portfolios)
{
    std::vector<ChartTransaction> transactions;
    for (const CPfDoc* portfolio : portfolios) {
        const ZPortfolio* engine = portfolio->Engine();
        if (!engine)
            continue;
        ZListIter<ZTransaction> it(engine->transactions.get());
        // Actions numbered above kExpiration are skipped: a deposit, a purchase and a sale give
        // two entries, since the deposit is no trade.
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            if (t->action <= kExpiration)
                transactions.push_back({t->stock, t->date, t->action, t->isCall != 0});
    }
    return transactions;
}

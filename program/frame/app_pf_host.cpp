/*
 * Answers the portfolio documents' requests with the application's open documents and dialogs, and
 * passes price document events on to the portfolios bound to that document. Open documents are
 * looked up at each request instead of being remembered, so there is no list here to keep up to
 * date.
 */
#include "app_pf_host.h"

#include "errors_dialog.h"
#include "mdi_frame.h"
#include "pf_doc.h"
#include "pf_window.h"
#include "quorin_app.h"
#include "quorin_doc.h"
#include "quorin_graph_view.h"
#include "select_doc_dialog.h"


#include <list>

ZAppPfHost::ZAppPfHost(CQuorinApp& app) : m_app(app), m_previous(SetPfDocHost(this))
{
    // The source captures this host and collects the open portfolios at each call. The destructor
    // must therefore remove it before the host is gone.
    SetChartTransactionSource([this] { return ChartTransactionsOf(openPortfolios()); });
}

ZAppPfHost::~ZAppPfHost()
{
    SetChartTransactionSource({});
    SetPfDocHost(m_previous);
}

std::vector<CPfDoc*> ZAppPfHost::openPortfolios() const
{
    std::vector<CPfDoc*> portfolios;
    // Documents are selected by class name and then cast, so an entry of another type is skipped
    // and the result holds no null pointers.
    const auto open = m_app.GetOpenDocuments("CPfDoc");
    for (int i = 0; i < open->GetSize(); ++i)
        if (auto* portfolio = dynamic_cast<CPfDoc*>(open->GetAt(i)))
            portfolios.push_back(portfolio);
    return portfolios;
}

std::vector<CQuorinDoc*> ZAppPfHost::OpenPriceDocuments()
{
    std::vector<CQuorinDoc*> documents;
    const auto open = m_app.GetOpenDocuments("CQuorinDoc");
    for (int i = 0; i < open->GetSize(); ++i)
        if (auto* doc = dynamic_cast<CQuorinDoc*>(open->GetAt(i)))
            documents.push_back(doc);
    return documents;
}

CQuorinDoc* ZAppPfHost::ChoosePriceDocument(const std::vector<CQuorinDoc*>& documents)
{
    ZArray<CDocument*> list;
    for (CQuorinDoc* doc : documents)
        list.Add(doc);
    CDocument* chosen = nullptr;
    ZSelectDoc dialog(&list, &chosen, m_app.GetMainWnd());
    if (dialog.DoModal() != QDialog::Accepted)
        return nullptr;
    // Null means no choice, either because the dialog was cancelled or because it was accepted
    // with nothing chosen.
    return dynamic_cast<CQuorinDoc*>(chosen);
}

std::string ZAppPfHost::DataPath(const std::string& name)
{
    return m_app.GetDataPath(name);
}

void ZAppPfHost::ShowErrors(const std::vector<std::string>& messages)
{
    const std::list<std::string> lines(messages.begin(), messages.end());
    ZErrors dialog(&lines, m_app.GetMainWnd());
    dialog.DoModal();
}

void ZAppPfHost::PriceDocChanged(CQuorinDoc* doc)
{
    for (CPfDoc* portfolio : openPortfolios())
        if (portfolio->PriceDocument() == doc)
            portfolio->PriceDocumentChanged();
}

void ZAppPfHost::PriceDocClosing(CQuorinDoc* doc)
{
    // Walks a list of its own, made before the first close, so closing portfolios cannot disturb
    // the loop.
    for (CPfDoc* portfolio : openPortfolios()) {
        if (portfolio->PriceDocument() != doc)
            continue;
        // A portfolio cannot outlive its price document: it closes even when
        // the user cancels the question.
        portfolio->SaveModified();
        // Must be the last use of the portfolio in this pass, as the document is closed from here
        // on.
        portfolio->OnCloseDocument();
    }
}

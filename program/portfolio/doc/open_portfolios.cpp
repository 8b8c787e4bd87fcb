/*
 * Finds the open portfolio documents and closes chosen ones on request. Closing picks its
 * candidates from the same list as the lookup, asks the user once for all of them, then saves and
 * closes them one after another.
 */
#include "open_portfolios.h"

#include "message_box.h"
#include "message_text.h"
#include "open_documents.h"
#include "pf_doc.h"
#include "win_app.h"

#include <algorithm>

std::vector<CPfDoc*> OpenPortfolioDocuments()
{
    std::vector<CPfDoc*> documents;
    CWinApp* app = AfxGetApp();
    if (!app)
        return documents;
    const auto open = GetOpenDocuments(app->GetDocTemplates(), "CPfDoc");
    for (int i = 0; i < open->GetSize(); ++i)
        if (auto* document = dynamic_cast<CPfDoc*>(open->GetAt(i)))
            documents.push_back(document);
    return documents;
}

bool ClosePortfolioDocuments(const std::vector<std::string>& paths)
{
    // Paths are compared as exact text, so they must be spelled as GetPathName returns them. This
    // separate list also stays intact while closing changes the set of open documents.
    std::vector<CPfDoc*> named;
    for (CPfDoc* portfolio : OpenPortfolioDocuments())
        if (std::find(paths.begin(), paths.end(), portfolio->GetPathName()) != paths.end())
            named.push_back(portfolio);
    if (named.empty())
        return true;
    if (!AskYesNo("%s", MessageText(res_ids::IDS_PF_ASK_CLOSE_OPEN).c_str()))
        return false;
    for (CPfDoc* portfolio : named) {
        // The save reports its own failure; closing then would lose the changes.
        if (portfolio->IsModified() && !portfolio->DoFileSave())
            return false;
        portfolio->OnCloseDocument();
    }
    return true;
}

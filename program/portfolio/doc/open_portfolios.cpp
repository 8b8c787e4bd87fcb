#include "open_portfolios.h"

#include "open_documents.h"
#include "pf_doc.h"
#include "win_app.h"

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

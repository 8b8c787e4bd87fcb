#pragma once
// Test helpers of the portfolio document: a host that offers the test's
// price documents and answers the chooser as told.
#include "pf_doc.h"
#include "pf_doc_host.h"
#include "portfolio_fixture.h"

#include <string>
#include <vector>

namespace pf_doc_testing {

class TestPfHost : public PfDocHost {
public:
    TestPfHost() : m_previous(SetPfDocHost(this)) {}
    ~TestPfHost() override { SetPfDocHost(m_previous); }

    std::vector<CQuorinDoc*> OpenPriceDocuments() override { return priceDocuments; }
    CQuorinDoc* ChoosePriceDocument(const std::vector<CQuorinDoc*>& documents) override
    {
        ++chooserShown;
        return chosen < 0 ? nullptr : documents.at(static_cast<std::size_t>(chosen));
    }
    std::string DataPath(const std::string& name) override { return dataDirectory + "/" + name; }
    void ShowErrors(const std::vector<std::string>& messages) override { shownErrors = messages; }

    std::vector<CQuorinDoc*> priceDocuments;
    int chosen = -1;
    int chooserShown = 0;
    std::string dataDirectory;
    std::vector<std::string> shownErrors;

private:
    PfDocHost* m_previous;
};

}  // namespace pf_doc_testing

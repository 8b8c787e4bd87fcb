#pragma once
// What the portfolio documents ask of the running application: the open
// price documents, the chooser among several, the data directory and the
// error list of a load. It also keeps the portfolios in step with their
// price document and feeds their transactions to the price chart.
#include "pf_doc_host.h"

class CDocument;
class CPfDoc;
class CQuorinApp;

class ZAppPfHost final : public PfDocHost {
public:
    // Installs itself as the portfolio documents' host while it lives.
    explicit ZAppPfHost(CQuorinApp& app);
    ~ZAppPfHost() override;
    ZAppPfHost(const ZAppPfHost&) = delete;
    ZAppPfHost& operator=(const ZAppPfHost&) = delete;

    std::vector<CQuorinDoc*> OpenPriceDocuments() override;
    CQuorinDoc* ChoosePriceDocument(const std::vector<CQuorinDoc*>& documents) override;
    std::string DataPath(const std::string& name) override;
    void ShowErrors(const std::vector<std::string>& messages) override;

    // The price document changed: its portfolios show fresh values.
    void PriceDocChanged(CQuorinDoc* doc);
    // The price document closes: its portfolios save when the user wants
    // and close first.
    void PriceDocClosing(CQuorinDoc* doc);

private:
    std::vector<CPfDoc*> openPortfolios() const;

    CQuorinApp& m_app;
    PfDocHost* m_previous;
};

#pragma once
// What the price documents ask of the running application: the working
// date, the statistics bar, the import wizard and the progress window.
#include "quorin_doc_host.h"

#include <memory>
#include <vector>

class CQuorinApp;
class ZAppPfHost;
class ZAppSectorHost;
struct ZHostProgressLevel;

class ZAppDocHost final : public QuorinDocHost {
public:
    // Installs itself as the price documents' host while it lives.
    explicit ZAppDocHost(CQuorinApp& app);
    ~ZAppDocHost() override;
    ZAppDocHost(const ZAppDocHost&) = delete;
    ZAppDocHost& operator=(const ZAppDocHost&) = delete;

    ZDate GetWorkingDate() override;
    void SetWorkingDate(const ZDate& date) override;
    void StepWorkingDate(int direction) override;
    void UpdateStatBar(CQuorinDoc* doc) override;
    void RunImport(CQuorinDoc* doc, const std::string& file) override;
    void PriceDocChanged(CQuorinDoc* doc) override;
    void PriceDocClosing(CQuorinDoc* doc) override;
    void EditNavigationOrder(CQuorinDoc* doc) override;

    void BeginProgress(const std::string& text) override;
    bool StepProgress(std::size_t position, std::size_t length) override;
    void EndProgress() override;

private:
    CQuorinApp& m_app;
    QuorinDocHost* m_previous;
    std::vector<ZHostProgressLevel*> m_levels;
    std::unique_ptr<ZAppPfHost> m_portfolios;
    std::unique_ptr<ZAppSectorHost> m_sectors;
};

#pragma once
// What the sector documents ask of the running application: the dialogs of
// their commands, and closing with the price document they are bound to.
#include <memory>

class CQuorinApp;
class CQuorinDoc;
class ZSectorDialogs;

class ZAppSectorHost final {
public:
    // Installs the sector document dialogs while it lives.
    explicit ZAppSectorHost(CQuorinApp& app);
    ~ZAppSectorHost();
    ZAppSectorHost(const ZAppSectorHost&) = delete;
    ZAppSectorHost& operator=(const ZAppSectorHost&) = delete;

    // The price document closes: its sector documents save when the user
    // wants and close first.
    void PriceDocClosing(CQuorinDoc* doc);

private:
    CQuorinApp& m_app;
    std::unique_ptr<ZSectorDialogs> m_dialogs;
};

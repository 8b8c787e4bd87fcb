#pragma once
// What a portfolio document needs of the running application: the open price
// documents and the choice among several, the data directory and the list of
// messages of a load. The application installs its implementation at
// start-up; without one no price document is open, which is what command-line
// tools get. Tests install their own.
#include <string>
#include <vector>

class CQuorinDoc;

class PfDocHost {
public:
    virtual ~PfDocHost() = default;

    virtual std::vector<CQuorinDoc*> OpenPriceDocuments() { return {}; }
    // The user's choice among several price documents; null when none was chosen.
    virtual CQuorinDoc* ChoosePriceDocument(const std::vector<CQuorinDoc*>& /*documents*/) { return nullptr; }
    // The path of a file name in the data directory.
    virtual std::string DataPath(const std::string& name) { return name; }
    // The messages collected while loading, shown together.
    virtual void ShowErrors(const std::vector<std::string>& /*messages*/) {}
};

// The price document a new or opened document binds to: the one open, or
// the user's choice of several; null when none is open (after the message
// "Laad eerst koersen") or none was chosen. Its stock caches are fresh.
CQuorinDoc* ChooseBindingPriceDocument();

// Installs host (null: the defaults); returns the one it replaces.
PfDocHost* SetPfDocHost(PfDocHost* host);
PfDocHost& GetPfDocHost();

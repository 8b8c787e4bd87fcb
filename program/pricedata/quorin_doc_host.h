#pragma once
// What a price document needs of the running application: the working date,
// the main frame's statistics bar, the documents bound to it, the import
// wizard, the navigation-order dialog and the progress window. The
// application installs its implementation at start-up; without one the
// defaults below apply (a working date kept here, nothing shown), which is
// what tests and command-line tools get.
#include "date.h"

#include <cstddef>
#include <string>

class CQuorinDoc;

class QuorinDocHost {
public:
    virtual ~QuorinDocHost() = default;

    // The working date starts at the calendar's today.
    virtual ZDate GetWorkingDate();
    // Sets the working date as the main frame does when the user changes it.
    virtual void SetWorkingDate(const ZDate& date);
    // < 0 the previous trading day, > 0 the next; 0 lets the user choose
    // (the application's working-date dialog; nothing here).
    virtual void StepWorkingDate(int direction);

    virtual void UpdateStatBar(CQuorinDoc* /*doc*/) {}
    // After a change: bound portfolios refresh, bound modules drop their advice.
    virtual void PriceDocChanged(CQuorinDoc* /*doc*/) {}
    // Before the document closes: bound portfolios save when asked and close.
    virtual void PriceDocClosing(CQuorinDoc* /*doc*/) {}
    // Runs the import wizard unattended on the file.
    virtual void RunImport(CQuorinDoc* /*doc*/, const std::string& /*file*/) {}
    // The dialog that edits the navigation order.
    virtual void EditNavigationOrder(CQuorinDoc* /*doc*/) {}

    // One progress level; StepProgress returns true when the user asked to stop.
    virtual void BeginProgress(const std::string& /*text*/) {}
    virtual bool StepProgress(std::size_t /*position*/, std::size_t /*length*/) { return false; }
    virtual void EndProgress() {}

private:
    ZDate m_workingDate;
};

// Installs host (null: the defaults); returns the one it replaces.
QuorinDocHost* SetQuorinDocHost(QuorinDocHost* host);
QuorinDocHost& GetQuorinDocHost();

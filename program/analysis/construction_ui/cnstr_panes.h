#pragma once
// What the construction window's graph view asks of its sibling panes. The
// panes reach each other only through the graph view; it reaches them only
// through these.

class ZControlPane {
public:
    // Refreshes the stock's price and volatility; keep 0 also resets the scenarios.
    virtual void ShowStock(int keep) = 0;

protected:
    ~ZControlPane() = default;
};

class ZChoicePane {
public:
    // No construction chosen.
    virtual void Reset() = 0;
    // The positions are the user's own: "Portefeuille" chosen, nothing built.
    virtual void ShowPortfolio() = 0;

protected:
    ~ZChoicePane() = default;
};

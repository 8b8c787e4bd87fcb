#pragma once
// ZStrategyFuture: for every stock of the strategy's totals file the date of
// its stored optimisation, its stored money parameters, the plug-in's
// information text with the stored parameters, the stored result, the latest
// price and the stock's name. Everything is computed when it opens.
#include "dialog.h"

class CvsFlexGrid;
class ZStrategy;

class ZStrategyFuture : public ZDialog {
    Q_OBJECT
public:
    enum ControlId : unsigned { kGrid = 1129, kPrint = 1125 };

    ZStrategyFuture(ZStrategy& strategy, QWidget* owner);

    CvsFlexGrid* Grid() const { return m_grid; }
    void Print();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Load();
    void SetTexts();
    // The price in cents as the grid shows it: "12.34", and -0.01 for none.
    static std::string PriceText(int cents);

    ZStrategy& m_strategy;
    CvsFlexGrid* m_grid = nullptr;
};

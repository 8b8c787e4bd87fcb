#pragma once
// ZMoneyGen and ZStraddle: the windows of Money Generator and the straddle
// on one price document.
#include "option_model_dialog.h"

class ZStraddleModel;

class ZMoneyGen final : public ZOptionModelDialog {
    Q_OBJECT
public:
    enum ControlId : unsigned {
        kOverview = 1311,
        kGrid = 1506,
        kStockCombo = 1661,
        kPickStock = 1662,
        kStartCapital = 1663,
        kPeriod3 = 1671,
        kPeriod6 = 1672,
        kPeriod9 = 1673,
    };
    ZMoneyGen(CQuorinDoc* document, QWidget* owner);
};

class ZStraddle final : public ZOptionModelDialog {
    Q_OBJECT
public:
    enum ControlId : unsigned {
        kGrid = 1665,
        kStockCombo = 1666,
        kStartCapital = 1667,
        kPickStock = 1668,
        kOverview = 1669,
        kStopLoss = 1670,
        kPeriod3 = 1674,
        kPeriod6 = 1675,
        kPeriod9 = 1676,
    };
    ZStraddle(CQuorinDoc* document, QWidget* owner);

protected:
    // The stop loss: the text's leading number in currency units; 0 or none switches it off.
    void PrepareRun() override;
    void ReportRun() override;

private:
    ZStraddleModel& Straddle() const;
};

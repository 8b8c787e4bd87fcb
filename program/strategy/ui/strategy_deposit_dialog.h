#pragma once
// ZStrategyDeposit: the start deposit of a back-test or an optimisation run,
// with the option interval and the maximum transaction amount it will use.
#include "dialog.h"

class QLineEdit;

class ZStrategyDeposit : public ZDialog {
    Q_OBJECT
public:
    static constexpr int kMinimum = 1000;
    static constexpr int kMaximum = 1000000;

    // optionInterval 0 (shares only) shows "nvt".
    ZStrategyDeposit(int optionInterval, double maxTransaction, int amountStart, QWidget* owner);

    // The deposit in whole currency units; 0 when cancelled.
    int Amount() const { return m_amount; }
    // Runs the dialog: the deposit, 0 when cancelled.
    int Ask();

    void accept() override;

private:
    QLineEdit* m_amountEdit;
    int m_amount = 0;
};

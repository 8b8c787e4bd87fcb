#pragma once
// How a strategy's back-tests are sized and judged: the evaluation
// criterion, the most one trade may cost, the opening capital, the period's
// length in days, the number of consistency runs and the deposit of the next
// back-test.
class ZEvaluationSettings {
public:
    // The user's settings.
    static ZEvaluationSettings Read();

    // The deposit follows the opening capital.
    void Set(int criterion, double maxTransaction, int amountStart, int days, int consistency);

    int criterion = 0;
    double maxTransaction = 500.0;
    int amountStart = 2500;
    int days = 100;
    int consistency = 1;
    // In cents; 0 asks the user.
    int deposit = 0;
};

#pragma once
// ZYParams: the strategy's period and every money and strategy parameter
// (value, bounds, step, lowest-best). "Gebruik" applies the fields to the
// selected parameter at once and walks on to the next; OK checks and sets
// the period.
#include "dialog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class ZStrategy;
struct ZStratParam;

class ZYParams : public ZDialog {
    Q_OBJECT
public:
    ZYParams(ZStrategy& strategy, QWidget* owner);

    // Applies the fields to the selected parameter; false (and a message
    // naming the field) when they are refused.
    bool Use();
    void accept() override;

private:
    int ParamCount() const;
    ZStratParam& ParamAt(int index);
    void FillList();
    void LoadSelected();

    ZStrategy& m_strategy;
    QLineEdit* m_start;
    QLineEdit* m_end;
    QLineEdit* m_value;
    QLineEdit* m_lower;
    QLineEdit* m_upper;
    QLineEdit* m_step;
    QCheckBox* m_lowestBest;
    QListWidget* m_list;
};

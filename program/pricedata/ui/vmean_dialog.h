#pragma once
// ZVMean: the two moving averages of the price chart, each on or off with
// its number of days and its colour, kept in the Graph settings.
#include "dialog.h"
#include "price_chart_plan.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class ZVMean : public ZDialog {
    Q_OBJECT
public:
    explicit ZVMean(QWidget* parent = nullptr);

    // Writes the six values (OK); Cancel writes nothing.
    void accept() override;

private:
    struct AverageControls {
        QCheckBox* active;
        QLineEdit* days;
        QPushButton* colour;
    };
    void updateControls();
    void chooseColour(int index);

    PriceChartSettings::MovingAverage m_averages[2];
    AverageControls m_controls[2];
};

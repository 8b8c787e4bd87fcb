#pragma once
// ZSelPeriod: "Selecteer periode", one period setting of the portfolio
// window: a fixed start date, or the last so many days, months or years.
// OK stores the values in the section only when they are valid.
#include "dialog.h"

#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;

class ZSelPeriod : public ZDialog {
    Q_OBJECT
public:
    ZSelPeriod(std::string section, QWidget* owner);

    void accept() override;

private:
    void enableFields();

    std::string m_section;
    QRadioButton* m_fixed;
    QRadioButton* m_relative;
    QLineEdit* m_date;
    QLineEdit* m_count;
    QComboBox* m_scale;
};

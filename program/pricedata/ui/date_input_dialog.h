#pragma once
// ZDateInput: entry of one date ("yyyymmdd") with a spin button that steps
// by calendar days or, for the working date, by trading days; never past
// today and never before 1996-03-01.
#include "date.h"
#include "dialog.h"

class QLineEdit;

class ZDateInput : public ZDialog {
    Q_OBJECT
public:
    // date is the initial value and receives the result.
    ZDateInput(const char* title, ZDate* date, short tradingDaysOnly, QWidget* parent = nullptr);

    // DoModal() gives 0 when a valid date was confirmed (written to *date),
    // 1 when cancelled.

    // The spin button: a negative step (up) moves to the next day, a positive
    // one (down) to the previous day. An unreadable field stays as it is.
    void Spin(int step);
    // OK: checks the field; false (with a message) keeps the dialog open.
    bool Confirm();

    void accept() override;

private:
    ZDate* m_date;
    bool m_tradingDaysOnly;
    QLineEdit* m_edit;
};

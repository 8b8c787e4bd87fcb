/*
 * Lets the user type a date or step it with the arrow buttons and the Up and Down keys, which all
 * go through Spin. Spin and Confirm each parse the field anew, so its text is the only state while
 * the dialog is open. The caller's date supplies the first text and is written only when Confirm
 * accepts the field.
 */
#include "date_input_dialog.h"

#include "message_box.h"
#include "resource_ids.h"
#include "working_date.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Up and Down in the field work as the spin button.
class DateEdit : public QLineEdit {
public:
    DateEdit(ZDateInput& dialog) : QLineEdit(&dialog), m_dialog(dialog) {}

protected:
    // The two arrow keys are used up here; other keys keep their normal effect in the field.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Up)
            m_dialog.Spin(-1);
        else if (event->key() == Qt::Key_Down)
            m_dialog.Spin(1);
        else
            QLineEdit::keyPressEvent(event);
    }

private:
    ZDateInput& m_dialog;
};

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding the mouse button down repeats the click and keeps stepping.
    button->setAutoRepeat(true);
    button->setFixedSize(18, 11);
    return button;
}

}  // namespace

ZDateInput::ZDateInput(const char* title, ZDate* date, short tradingDaysOnly, QWidget* parent)
    : ZDialog(res_ids::IDD_DATEINPUT, parent), m_date(date), m_tradingDaysOnly(tradingDaysOnly != 0),
      m_edit(Control<QLineEdit>(new DateEdit(*this), 1003))
{
    SetEndCodes(0, 1);
    setWindowTitle(QString::fromUtf8(title));
    m_edit->setMaxLength(8);
    m_edit->setText(QString::fromStdString(date->Format()));

    auto* spin = Control(new QWidget(this), 1144);
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    QToolButton* up = arrowButton(Qt::UpArrow, spin);
    QToolButton* down = arrowButton(Qt::DownArrow, spin);
    arrows->addWidget(up);
    arrows->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { Spin(-1); });
    connect(down, &QToolButton::clicked, this, [this] { Spin(1); });

    auto* field = new QHBoxLayout;
    field->addWidget(m_edit);
    field->addWidget(spin);
    auto* label = new QLabel(LabelText(1), this);
    label->setBuddy(m_edit);
    auto* form = new QFormLayout;
    form->addRow(label, field);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
}

void ZDateInput::Spin(int step)
{
    ZDate date;
    date.Parse(m_edit->text().toLatin1().constData());
    if (date.IsNull())
        return;
    // The sign runs against the calendar: by calendar days, a step of -1 takes 20020228 to
    // 20020301 and a step of 1 takes it to 20020227.
    if (m_tradingDaysOnly)
        date = step < 0 ? NextTradingDay(date) : PreviousTradingDay(date);
    else if (step < 0)
        date.NextDay();
    else
        date.PrevDay();
    m_edit->setText(QString::fromStdString(date.Format()));
}

bool ZDateInput::Confirm()
{
    ZDate date;
    date.Parse(m_edit->text().toLatin1().constData());
    if (date.IsNull()) {
        Alert("%s", LabelText(2).toUtf8().constData());
        return false;
    }
    // Without trading-day mode, each date that Parse can read is accepted.
    if (m_tradingDaysOnly) {
        if (!date.IsTradingDay()) {
            Alert("%s", LabelText(3).toUtf8().constData());
            return false;
        }
        if (ZCalendar::Today() < date) {
            Alert("%s", LabelText(4).toUtf8().constData());
            return false;
        }
    }
    *m_date = date;
    return true;
}

// Confirm stores the result before the dialog closes, so the caller finds it when DoModal returns.
void ZDateInput::accept()
{
    if (Confirm())
        ZDialog::accept();
}

/*
 * Asks for a start deposit in whole units, beside two read-only figures, and returns the amount or
 * 0. The constructor lays out the fields, Ask runs the dialog, and accept checks the typed text.
 * Only an amount within the limits reaches m_amount and closes the dialog.
 */
#include "strategy_deposit_dialog.h"

#include "message_box.h"
#include "resource_ids.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ZStrategyDeposit::ZStrategyDeposit(int optionInterval, double maxTransaction, int amountStart, QWidget* owner)
    : ZDialog(res_ids::IDD_STRATEGY_DEPOSIT, owner)
{
    m_amountEdit = Control(new QLineEdit(QString::number(amountStart)), 1115);
    auto* interval = Control(new QLabel(optionInterval == 0 ? LabelText(4) : QString::number(optionInterval)), 1116);
    // The format pads to eight places, so 500 would get leading spaces; trimming leaves "500.00".
    auto* maximum = Control(new QLabel(QString::asprintf("%8.2f", maxTransaction).trimmed()), 1235);
    auto* form = new QFormLayout;
    form->addRow(LabelText(1), m_amountEdit);
    form->addRow(LabelText(2), interval);
    form->addRow(LabelText(3), maximum);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
}

int ZStrategyDeposit::Ask()
{
    // Clears the amount of an earlier run, so that Amount also gives 0 after a cancel.
    m_amount = 0;
    return DoModal() == IDOK ? m_amount : 0;
}

void ZStrategyDeposit::accept()
{
    bool ok = false;
    const int amount = m_amountEdit->text().trimmed().toInt(&ok);
    // Both limits are allowed: 1000 and 1000000 pass, 999 and "12a" do not. After a refusal the
    // dialog stays open with the text selected, ready to be typed over.
    if (!ok || amount < kMinimum || amount > kMaximum) {
        Alert("%s", (LabelText(5).arg(kMinimum).arg(kMaximum)).toStdString().c_str());
        m_amountEdit->setFocus();
        m_amountEdit->selectAll();
        return;
    }
    m_amount = amount;
    ZDialog::accept();
}

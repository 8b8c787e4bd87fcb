/*
 * Beeps and then shows a modal notice with one text and an OK button; Show builds a temporary
 * dialog, while Ring uses the existing one.
 */
#include "opt_ready_dialog.h"

#include "resource_ids.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

ZOptReady::ZOptReady(QWidget* owner) : ZDialog(res_ids::IDD_OPTREADY, owner)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(LabelText(1)));
    layout->addWidget(ButtonRow({kOkControl}));
}

void ZOptReady::Show(QWidget* owner)
{
    ZOptReady notice(owner);
    notice.Ring();
}

void ZOptReady::Ring()
{
    QApplication::beep();
    DoModal();
}

/*
 * Shows a word-wrapped text above an OK and a Help button, the latter opening the help for the
 * given id.
 */
#include "help_show_dialog.h"

#include "resource_ids.h"
#include "win_app_host.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

ZHelpShow::ZHelpShow(const std::string& text, int helpId, QWidget* parent) : ZDialog(res_ids::IDD_HELPSHOW, parent)
{
    auto* label = Control(new QLabel(QString::fromStdString(text), this), 1401);
    label->setWordWrap(true);

    constexpr unsigned kHelpButton = 1311;
    QDialogButtonBox* buttons = ButtonRow({kOkControl, kHelpButton});
    // The id is captured by value because the click comes after the constructor has returned.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [helpId] { ShowApplicationHelp(helpId); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(buttons);
}

#include "help_show_dialog.h"

#include "win_app_host.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZHelpShow::ZHelpShow(const std::string& text, int helpId, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quorin"));
    auto* label = new QLabel(QString::fromStdString(text), this);
    label->setObjectName(QStringLiteral("ctl_1401"));
    label->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ctl_1"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("ctl_1311"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [helpId] { ShowApplicationHelp(helpId); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(buttons);
}

int ZHelpShow::DoModal()
{
    return exec();
}

#include "sel_string_dialog.h"

#include "message_box.h"
#include "win_app_host.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ZSelString::ZSelString(const std::string& title, const std::vector<std::string>* choices,
                       std::vector<std::string>* result, QWidget* parent)
    : QDialog(parent), m_choices(choices), m_result(result), m_list(new QListWidget(this))
{
    setWindowTitle(QString::fromStdString(title));
    m_list->setObjectName(QStringLiteral("ctl_1363"));
    m_list->setSortingEnabled(true);
    for (const std::string& choice : *choices)
        m_list->addItem(QString::fromStdString(choice));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ctl_1"));
    buttons->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("ctl_2"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("ctl_57670"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ZSelString::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZSelString::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowApplicationHelp(0); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ZSelString::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

int ZSelString::DoModal()
{
    return exec();
}

void ZSelString::accept()
{
    const QListWidgetItem* line = m_list->currentItem();
    if (!line || !line->isSelected()) {
        Alert("Maak eerst een keuze");
        return;
    }
    const std::string text = line->text().toStdString();
    const auto found = std::find(m_choices->begin(), m_choices->end(), text);
    if (found != m_choices->end())
        m_result->push_back(*found);
    QDialog::accept();
}

void ZSelString::reject()
{
    m_result->clear();
    QDialog::reject();
}

#include "select_doc_dialog.h"

#include "document.h"
#include "win_app_host.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ZSelectDoc::ZSelectDoc(ZArray<CDocument*>* documents, CDocument** chosen, QWidget* parent)
    : QDialog(parent), m_documents(documents), m_chosen(chosen), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Selecteer document"));
    m_list->setObjectName(QStringLiteral("ctl_1021"));
    for (int i = 0; i < documents->GetSize(); ++i)
        m_list->addItem(QString::fromStdString(documents->GetAt(i)->GetTitle()));

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("ctl_1"));
    m_ok->setEnabled(false);
    buttons->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("ctl_2"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("ctl_57670"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ZSelectDoc::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZSelectDoc::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowApplicationHelp(0); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_ok->setEnabled(row >= 0); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ZSelectDoc::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

int ZSelectDoc::DoModal()
{
    return exec();
}

void ZSelectDoc::accept()
{
    const QListWidgetItem* line = m_list->currentItem();
    if (!line)
        return;
    const std::string title = line->text().toStdString();
    for (int i = 0; i < m_documents->GetSize(); ++i) {
        if (m_documents->GetAt(i)->GetTitle() == title) {
            *m_chosen = m_documents->GetAt(i);
            break;
        }
    }
    QDialog::accept();
}

#include "bulk_wizard.h"

#include "resource_module.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

ZBulkWizard::ZBulkWizard(unsigned templateId, QWidget* owner) : ZDialog(templateId, owner)
{
    m_pages = new QStackedWidget;
    m_back = Button(kBackControl);
    m_next = Button(kNextControl);
    m_finish = Button(kFinishControl);
    connect(m_back, &QPushButton::clicked, this, &ZBulkWizard::Back);
    connect(m_next, &QPushButton::clicked, this, &ZBulkWizard::Next);
    connect(m_finish, &QPushButton::clicked, this, &ZBulkWizard::accept);
    QDialogButtonBox* row = ButtonRow({kCancelControl});
    row->addButton(m_back, QDialogButtonBox::ActionRole);
    row->addButton(m_next, QDialogButtonBox::ActionRole);
    row->addButton(m_finish, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(row);
    setMinimumWidth(480);
}

int ZBulkWizard::CurrentPage() const
{
    return m_pages->currentIndex();
}

void ZBulkWizard::AddPage(QWidget* page, unsigned templateId)
{
    page->setObjectName(QStringLiteral("page_%1").arg(templateId));
    m_pages->addWidget(page);
    m_templates.push_back(templateId);
}

void ZBulkWizard::ShowPage(int page)
{
    if (page < 0 || page >= m_pages->count())
        return;
    m_pages->setCurrentIndex(page);
    setWindowTitle(QString::fromStdString(LoadResString(DialogCaptionId(m_templates[std::size_t(page)]))));
    PageShown(page);
}

void ZBulkWizard::SetButtons(bool back, bool next, bool finish)
{
    m_back->setEnabled(back);
    m_next->setEnabled(next);
    m_next->setDefault(next);
    m_finish->setVisible(finish);
    m_finish->setEnabled(finish);
    m_finish->setDefault(finish);
    m_next->setVisible(!finish);
}

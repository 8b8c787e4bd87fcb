/*
 * Lists the titles of the given documents and returns one document through the caller's pointer.
 * The OK button follows the current row, and a double click accepts directly. The array is read
 * again on acceptance, so it and its documents must stay alive while the dialog is open.
 */
#include "select_doc_dialog.h"

#include "document.h"
#include "resource_ids.h"
#include "win_app_host.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ZSelectDoc::ZSelectDoc(ZArray<CDocument*>* documents, CDocument** chosen, QWidget* parent)
    : ZDialog(res_ids::IDD_SELECTDOC, parent), m_documents(documents), m_chosen(chosen),
      m_list(Control(new QListWidget(this), 1021))
{
    for (int i = 0; i < documents->GetSize(); ++i)
        m_list->addItem(QString::fromStdString(documents->GetAt(i)->GetTitle()));

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl, kHelpControl});
    // The button is found by its object name, made from its control number.
    m_ok = buttons->findChild<QPushButton*>(QStringLiteral("ctl_1"));
    m_ok->setEnabled(false);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowApplicationHelp(0); });
    // Qt reports row -1 when no line is current, which disables OK again.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_ok->setEnabled(row >= 0); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ZSelectDoc::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

void ZSelectDoc::accept()
{
    const QListWidgetItem* line = m_list->currentItem();
    // Without a current line the dialog stays open and the caller's pointer is untouched.
    if (!line)
        return;
    const std::string title = line->text().toStdString();
    for (int i = 0; i < m_documents->GetSize(); ++i) {
        if (m_documents->GetAt(i)->GetTitle() == title) {
            *m_chosen = m_documents->GetAt(i);
            break;
        }
    }
    ZDialog::accept();
}

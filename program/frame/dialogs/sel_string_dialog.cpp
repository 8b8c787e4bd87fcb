/*
 * Lists the caller's strings in sorted order and hands back the chosen one. OK and a double click
 * both go through accept(), which looks the text up in the caller's vector and appends it to the
 * result. Both vectors are used through pointers, so they must outlive the dialog.
 */
#include "sel_string_dialog.h"

#include "message_box.h"
#include "resource_ids.h"
#include "win_app_host.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

ZSelString::ZSelString(const std::string& title, const std::vector<std::string>* choices,
                       std::vector<std::string>* result, QWidget* parent)
    : ZDialog(res_ids::IDD_SELSTRING, parent), m_choices(choices), m_result(result),
      m_list(Control(new QListWidget(this), 1363))
{
    setWindowTitle(QString::fromStdString(title));
    // Sorting means a row number is no index into the choices; accept() therefore searches by
    // text.
    m_list->setSortingEnabled(true);
    for (const std::string& choice : *choices)
        m_list->addItem(QString::fromStdString(choice));

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl, kHelpControl});
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowApplicationHelp(0); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ZSelString::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

void ZSelString::accept()
{
    const QListWidgetItem* line = m_list->currentItem();
    // A line can be current without being selected, so both are checked; without a choice the
    // dialog stays open.
    if (!line || !line->isSelected()) {
        Alert("%s", LabelText(1).toUtf8().constData());
        return;
    }
    const std::string text = line->text().toStdString();
    const auto found = std::find(m_choices->begin(), m_choices->end(), text);
    if (found != m_choices->end())
        m_result->push_back(*found);
    ZDialog::accept();
}

void ZSelString::reject()
{
    m_result->clear();
    ZDialog::reject();
}

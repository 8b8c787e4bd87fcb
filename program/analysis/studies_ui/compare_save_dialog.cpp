/*
 * Lets the user type a configuration name or pick a saved one, and hands it back through the
 * caller's string. Picking copies the name into the edit field, so the check on OK reads one place
 * for both ways. The string must outlive the dialog, and it is written only after the name has
 * passed.
 */
#include "compare_save_dialog.h"

#include "compare_store.h"
#include "comparison.h"
#include "message_box.h"
#include "strings_analysis_studies.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

enum Label : unsigned { kNamesLabel = 1, kNameLabel, kEmpty = 50, kHasBar, kReserved };

}  // namespace

ZCVSave::ZCVSave(std::string* out, QWidget* owner)
    : ZDialog(res_ids::IDD_CVSAVE, owner), m_out(out), m_names(Control(new QListWidget, 1716)),
      m_name(Control(new QLineEdit, 1715))
{
    for (const std::string& name : ConfigurationNames())
        m_names->addItem(QString::fromStdString(name));
    auto* namesLabel = new QLabel(LabelText(kNamesLabel));
    namesLabel->setBuddy(m_names);
    auto* nameLabel = new QLabel(LabelText(kNameLabel));
    nameLabel->setBuddy(m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(namesLabel);
    layout->addWidget(m_names, 1);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    // One-way link: typing in the field does not move the selection in the list.
    connect(m_names, &QListWidget::currentTextChanged, m_name, &QLineEdit::setText);
    m_name->setFocus();
}

void ZCVSave::accept()
{
    const std::string name = m_name->text().toStdString();
    switch (CheckConfigurationName(name)) {
    case ZConfigurationName::kEmpty:
        Alert("%s", LabelText(kEmpty).toStdString().c_str());
        return;
    case ZConfigurationName::kHasBar:
        Alert("%s", LabelText(kHasBar).toStdString().c_str());
        return;
    case ZConfigurationName::kReserved:
        // Only this message takes the refused name as an argument.
        Alert("%s", LabelText(kReserved).arg(m_name->text()).toStdString().c_str());
        return;
    case ZConfigurationName::kNameOk:
        break;
    }
    *m_out = name;
    // Reached only for an accepted name; the returns above leave the dialog open and *m_out
    // untouched.
    ZDialog::accept();
}

/*
 * Lets the user edit one period setting, kept under a section name, as either a fixed date or a
 * count with a unit. The constructor reads the stored entry into the controls, a change of radio
 * button enables only the inputs of the chosen kind, and accept checks the input before writing it
 * back. The stored entry stays as it was until that check passes.
 */
#include "sel_period_dialog.h"

#include "message_box.h"
#include "period_setting.h"
#include "strings_portfolio_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr unsigned kFixed = 1728, kRelative = 1729, kDate = 1730, kCount = 1731, kScale = 1732, kDateLabel = 1733,
                   kCountLabel = 1734;
constexpr unsigned kDatePlaceholder = 4;
// The units as the setting stores them; the list shows them in the user's language (labels 1-3).
constexpr const char* kStoredScales[] = {"dagen", "maanden", "jaren"};

}  // namespace

ZSelPeriod::ZSelPeriod(std::string section, QWidget* owner)
    : ZDialog(res_ids::IDD_SELPERIOD, owner), m_section(std::move(section)),
      m_fixed(Control(new QRadioButton(ControlText(kFixed)), kFixed)),
      m_relative(Control(new QRadioButton(ControlText(kRelative)), kRelative)), m_date(Control(new QLineEdit, kDate)),
      m_count(Control(new QLineEdit, kCount)), m_scale(Control(new QComboBox, kScale))
{
    // Each item shows a translated label but carries the stored word as its data: unit 0 pairs
    // label 1 with "dagen". The labels must therefore keep the order of the table.
    for (unsigned unit = 0; unit < std::size(kStoredScales); ++unit)
        m_scale->addItem(LabelText(unit + 1), QString::fromLatin1(kStoredScales[unit]));
    m_date->setPlaceholderText(LabelText(kDatePlaceholder));
    auto* dateLabel = Control(new QLabel(ControlText(kDateLabel)), kDateLabel);
    dateLabel->setBuddy(m_date);
    auto* countLabel = Control(new QLabel(ControlText(kCountLabel)), kCountLabel);
    countLabel->setBuddy(m_count);

    auto* grid = new QGridLayout;
    grid->addWidget(m_fixed, 0, 0);
    grid->addWidget(dateLabel, 0, 1);
    grid->addWidget(m_date, 0, 2, 1, 2);
    grid->addWidget(m_relative, 1, 0);
    grid->addWidget(countLabel, 1, 1);
    grid->addWidget(m_count, 1, 2);
    grid->addWidget(m_scale, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));

    const ZPeriodEntry entry = ZPeriodEntry::Read(m_section.c_str());
    (entry.absolute ? m_fixed : m_relative)->setChecked(true);
    m_date->setText(QString::fromStdString(entry.dateText));
    m_count->setText(QString::fromStdString(entry.countText));
    // findData gives -1 for a word outside the table; the list then falls back to index 2,
    // "jaren".
    const int scale = m_scale->findData(QString::fromStdString(entry.scaleText));
    m_scale->setCurrentIndex(scale >= 0 ? scale : 2);
    connect(m_fixed, &QRadioButton::toggled, this, &ZSelPeriod::enableFields);
    // The signal is connected only after the button was set, so the first state of the inputs
    // needs this call.
    enableFields();
}

void ZSelPeriod::enableFields()
{
    const bool fixed = m_fixed->isChecked();
    m_date->setEnabled(fixed);
    m_count->setEnabled(!fixed);
    m_scale->setEnabled(!fixed);
}

void ZSelPeriod::accept()
{
    const ZPeriodEntry entry{m_fixed->isChecked(), m_date->text().toStdString(), m_count->text().toStdString(),
                             m_scale->currentData().toString().toStdString()};
    // An empty text means the entry is valid; any other text is the message to show.
    const std::string problem = entry.Check();
    if (!problem.empty()) {
        Alert("%s", problem.c_str());
        (entry.absolute ? m_date : m_count)->setFocus();
        // Returning before the base accept keeps the dialog open with the input intact.
        return;
    }
    entry.Write(m_section.c_str());
    ZDialog::accept();
}

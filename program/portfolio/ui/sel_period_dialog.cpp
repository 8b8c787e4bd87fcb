#include "sel_period_dialog.h"

#include "message_box.h"
#include "period_setting.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString ControlName(int id)
{
    return QStringLiteral("ctl_%1").arg(id);
}

template <class Widget>
Widget* Named(Widget* widget, int id)
{
    widget->setObjectName(ControlName(id));
    return widget;
}

}  // namespace

ZSelPeriod::ZSelPeriod(std::string section, QWidget* parent)
    : QDialog(parent), m_section(std::move(section)), m_fixed(Named(new QRadioButton("&Vaste datum"), 1728)),
      m_relative(Named(new QRadioButton("&Relatieve datum"), 1729)), m_date(Named(new QLineEdit, 1730)),
      m_count(Named(new QLineEdit, 1731)), m_scale(Named(new QComboBox, 1732))
{
    setWindowTitle("Selecteer periode");
    m_scale->addItems({"dagen", "maanden", "jaren"});
    m_date->setPlaceholderText("jjjjmmdd");
    auto* dateLabel = Named(new QLabel("&Datum:"), 1733);
    dateLabel->setBuddy(m_date);
    auto* countLabel = Named(new QLabel("&Laatste"), 1734);
    countLabel->setBuddy(m_count);

    auto* grid = new QGridLayout;
    grid->addWidget(m_fixed, 0, 0);
    grid->addWidget(dateLabel, 0, 1);
    grid->addWidget(m_date, 0, 2, 1, 2);
    grid->addWidget(m_relative, 1, 0);
    grid->addWidget(countLabel, 1, 1);
    grid->addWidget(m_count, 1, 2);
    grid->addWidget(m_scale, 1, 3);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("&OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("&Annuleren", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ZSelPeriod::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZSelPeriod::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    const ZPeriodEntry entry = ZPeriodEntry::Read(m_section.c_str());
    (entry.absolute ? m_fixed : m_relative)->setChecked(true);
    m_date->setText(QString::fromStdString(entry.dateText));
    m_count->setText(QString::fromStdString(entry.countText));
    const int scale = m_scale->findText(QString::fromStdString(entry.scaleText));
    m_scale->setCurrentIndex(scale >= 0 ? scale : 2);
    connect(m_fixed, &QRadioButton::toggled, this, &ZSelPeriod::enableFields);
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
                             m_scale->currentText().toStdString()};
    const std::string problem = entry.Check();
    if (!problem.empty()) {
        Alert("%s", problem.c_str());
        (entry.absolute ? m_date : m_count)->setFocus();
        return;
    }
    entry.Write(m_section.c_str());
    QDialog::accept();
}

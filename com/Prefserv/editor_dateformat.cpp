/*
 * Edits a date format as one of two fixed words or a free strftime format, and shows an example of
 * the choice. SetText and GetText translate between the stored text and the radio buttons with the
 * format field. Clicks and typing lead to updateExample, which also enables the field; the tab
 * methods and lastControl depend on that state to leave out a disabled field.
 */
#include "editor_dateformat.h"

#include "item_controls.h"
#include "pref_texts.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include <array>
#include <ctime>

namespace prefserv {
namespace {

// These words are the stored values, not button captions, and are compared exactly; another
// spelling is taken for a strftime format.
const QString kStandard = QStringLiteral("Standard");
const QString kSystem = QStringLiteral("System");

} // namespace

QString formatExampleDate(const QString& format)
{
    // The weekday and day of the year are filled in by hand because strftime does not work them
    // out. Months count from 0, so 9 is October; Sunday is 0, so 5 is Friday; and 273 days up to
    // September plus 28, less 1 as January 1 is day 0, give 300.
    std::tm date{};
    date.tm_year = 2005 - 1900;
    date.tm_mon = 9;
    date.tm_mday = 28;
    date.tm_hour = 12;
    date.tm_wday = 5;
    date.tm_yday = 300;
    std::array<char, 256> buffer{};
    const QByteArray bytes = format.toLocal8Bit();
    // strftime returns 0 when the result with its closing zero exceeds 256 bytes, and the buffer
    // is then undefined; taking just the written length gives an empty string.
    const std::size_t written = std::strftime(buffer.data(), buffer.size(), bytes.constData(), &date);
    return QString::fromLocal8Bit(buffer.data(), static_cast<qsizetype>(written));
}

ZDlgDateformat::ZDlgDateformat(int itemId, QWidget* parent)
    : ZItemEditor(itemId, parent),
      m_standard(new QRadioButton(prefText(templateText(DlgDateformat, 4035)), this)),
      m_system(new QRadioButton(prefText(templateText(DlgDateformat, 4036)), this)),
      m_other(new QRadioButton(prefText(templateText(DlgDateformat, 4037)), this)),
      m_format(new QLineEdit(this)),
      m_example(new QLabel(this))
{
    auto* group = new QGroupBox(prefText(templateLabel(DlgDateformat, 1)), this);
    // Created after the radio buttons, the box would lie over them, so it goes to the bottom. The
    // buttons are children of the editor itself, which makes them exclude one another.
    group->lower();
    auto* caption = new QLabel(prefText(templateLabel(DlgDateformat, 2)), this);
    attachItemControl(m_standard, 4035);
    attachItemControl(m_system, 4036);
    attachItemControl(m_other, 4037);
    attachItemControl(m_format, 4038);
    m_example->setObjectName(QStringLiteral("ctl_4039"));

    group->setGeometry(0, 0, 300, 105);
    m_standard->setGeometry(10, 18, 110, 20);
    m_system->setGeometry(10, 39, 110, 20);
    m_other->setGeometry(10, 60, 80, 20);
    m_format->setGeometry(90, 60, 120, 20);
    caption->setGeometry(10, 81, 200, 20);
    m_example->setGeometry(210, 81, 85, 20);

    for (QRadioButton* button : {m_standard, m_system, m_other})
        connect(button, &QRadioButton::clicked, this, &ZDlgDateformat::updateExample);
    connect(m_format, &QLineEdit::textChanged, this, &ZDlgDateformat::updateExample);
    updateExample();
}

void ZDlgDateformat::SetText(const QString& text)
{
    // Clearing first leaves no old format behind when one of the fixed words is chosen.
    m_format->clear();
    if (text == kStandard) {
        m_standard->setChecked(true);
    } else if (text == kSystem) {
        m_system->setChecked(true);
    } else {
        m_other->setChecked(true);
        m_format->setText(text);
    }
    // Needed because setChecked does not emit clicked, so the connections alone would miss a
    // change of button.
    updateExample();
}

QString ZDlgDateformat::GetText()
{
    if (m_standard->isChecked())
        return kStandard;
    if (m_system->isChecked())
        return kSystem;
    return m_format->text();
}

QString ZDlgDateformat::example() const
{
    return m_example->text();
}

void ZDlgDateformat::updateExample()
{
    // Tested as neither of the other two, so the field is also enabled before SetText has checked
    // a button.
    m_format->setEnabled(!m_standard->isChecked() && !m_system->isChecked());
    if (m_standard->isChecked())
        m_example->setText(QStringLiteral("20051028"));
    else if (m_system->isChecked())
        m_example->setText(QLocale::system().toString(QDate(2005, 10, 28), QLocale::ShortFormat));
    else
        m_example->setText(formatExampleDate(m_format->text()));
}

void ZDlgDateformat::TabNext(int fromId)
{
    // Moves in the order standard, system, other, format. A disabled format field is left out, and
    // from the last control the base class takes over.
    if (fromId == 4035)
        focusControl(m_system);
    else if (fromId == 4036)
        focusControl(m_other);
    else if (fromId == 4037 && m_format->isEnabled())
        focusControl(m_format);
    else
        ZItemEditor::TabNext(fromId);
}

void ZDlgDateformat::TabPrev(int fromId)
{
    if (fromId == 4036)
        focusControl(m_standard);
    else if (fromId == 4037)
        focusControl(m_system);
    else if (fromId == 4038)
        focusControl(m_other);
    else
        ZItemEditor::TabPrev(fromId);
}

QWidget* ZDlgDateformat::firstControl()
{
    return m_standard;
}

QWidget* ZDlgDateformat::lastControl()
{
    // Must name the control where TabNext hands over to the base class, so that moving backwards
    // enters at the same end.
    return m_format->isEnabled() ? static_cast<QWidget*>(m_format) : m_other;
}

} // namespace prefserv

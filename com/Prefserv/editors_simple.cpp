/*
 * Builds the plain item editors from Qt widgets and turns their state into the texts that SetText
 * takes and GetText gives. Check boxes, radio groups and lists without free text read numbers by
 * their leading digits. A user's click or choice in them goes out through postChanged, while
 * SetText posts nothing. ZDlgRadio and ZDlgDrop also keep the last text in m_shown, to return it
 * while no option is selected. Apart from ZDlgDefault, the widgets are placed by hand on resizing.
 */
#include "editors_simple.h"

#include "item_controls.h"
#include "pref_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace prefserv {

std::optional<int> leadingNumber(const QString& text)
{
    // "  42px" gives 42 and "-5" gives -5; "px42" and an empty text give nothing.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const long long value = match.captured(1).toLongLong(&ok);
    // The match guarantees digits, so a failed conversion means a number beyond 64 bits, and the
    // sign picks the int limit. "3000000000" does convert and is clamped to INT_MAX below.
    if (!ok)
        return match.captured(1).startsWith(u'-') ? INT_MIN : INT_MAX;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int leadingInt(const QString& text)
{
    return leadingNumber(text).value_or(0);
}

// ZDlgCheck

ZDlgCheck::ZDlgCheck(int itemId, const QString& label, QWidget* parent)
    : ZItemEditor(itemId, parent), m_check(new QCheckBox(label, this))
{
    attachItemControl(m_check, 4011);
    // clicked comes from the user and not from setChecked, so SetText posts no change.
    connect(m_check, &QCheckBox::clicked, this, [this] { postChanged(); });
}

void ZDlgCheck::SetText(const QString& text)
{
    // Any number but 0 checks the box, and GetText then gives "1", also for a text of "2".
    m_check->setChecked(leadingInt(text) != 0);
}

QString ZDlgCheck::GetText()
{
    return m_check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QWidget* ZDlgCheck::firstControl()
{
    return m_check;
}

void ZDlgCheck::resizeEvent(QResizeEvent*)
{
    m_check->setGeometry(0, 0, width(), 20);
}

// ZDlgEdit

ZDlgEdit::ZDlgEdit(int itemId, const QString& label, const QFont& font, QWidget* parent)
    : ZItemEditor(itemId, parent), m_label(new QLabel(label, this)), m_edit(new QLineEdit(this))
{
    m_label->setObjectName(QStringLiteral("ctl_4006"));
    attachItemControl(m_edit, 4007);
    m_label->setBuddy(m_edit);
    const int textWidth = QFontMetrics(font).horizontalAdvance(label) + 15;
    // Rounds up to a multiple of 10: a text of 72 makes 87 and then 90.
    m_labelWidth = (textWidth + 9) / 10 * 10;
    placeControls();
}

void ZDlgEdit::SetText(const QString& text)
{
    m_edit->setText(text);
}

QString ZDlgEdit::GetText()
{
    return m_edit->text();
}

int ZDlgEdit::GetFieldTop() const
{
    return mapToParent(m_edit->pos()).y();
}

void ZDlgEdit::SetLabelWidth(int width)
{
    m_labelWidth = width;
    placeControls();
}

QWidget* ZDlgEdit::firstControl()
{
    return m_edit;
}

void ZDlgEdit::placeControls()
{
    m_label->setGeometry(0, 0, m_labelWidth, 20);
    m_edit->setGeometry(m_labelWidth, 0, std::max(0, width() - m_labelWidth - 10), 20);
}

void ZDlgEdit::resizeEvent(QResizeEvent*)
{
    placeControls();
}

// ZDlgText

ZDlgText::ZDlgText(int itemId, const QString& label, QWidget* parent)
    : ZItemEditor(itemId, parent), m_label(new QLabel(label, this))
{
    m_label->setObjectName(QStringLiteral("ctl_4022"));
}

void ZDlgText::resizeEvent(QResizeEvent*)
{
    m_label->setGeometry(0, 0, std::max(0, width() - 10), 20);
}

// ZDlgRadio

ZDlgRadio::ZDlgRadio(int itemId, const QString& label, const QFont& font, std::vector<ZOption> options,
                     QWidget* parent)
    : ZItemEditor(itemId, parent), m_group(new QGroupBox(label, this)), m_options(std::move(options))
{
    m_group->setObjectName(QStringLiteral("ctl_4008"));
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        auto* button = new QRadioButton(m_options[i].text, m_group);
        // m_buttons and m_options share their index, and the id is kFirstButton plus that index;
        // TabNext, TabPrev and GetText count on this.
        attachItemControl(button, kFirstButton + static_cast<int>(i));
        button->setFont(font);
        connect(button, &QRadioButton::clicked, this, [this] { postChanged(); });
        m_buttons.push_back(button);
    }
}

void ZDlgRadio::SetText(const QString& text)
{
    m_shown = text;
    const std::optional<int> value = leadingNumber(text);
    for (QRadioButton* button : m_buttons) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is lifted for a moment. Otherwise the old choice would survive a text that matches no
        // option.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    // A text without a number equals no option; of options with equal values the first is taken.
    const auto match = std::find_if(m_options.begin(), m_options.end(),
                                    [value](const ZOption& option) { return option.value == value; });
    if (match != m_options.end())
        m_buttons[static_cast<std::size_t>(match - m_options.begin())]->setChecked(true);
}

QString ZDlgRadio::GetText()
{
    for (std::size_t i = m_buttons.size(); i-- > 0;) {
        if (m_buttons[i]->isChecked())
            return QString::number(m_options[i].value);
    }
    return m_shown;
}

void ZDlgRadio::TabNext(int fromId)
{
    // With three buttons 5800 leads to 5801 and on to 5802, and from there ZItemEditor takes over.
    const int next = fromId - kFirstButton + 1;
    if (next > 0 && next < static_cast<int>(m_buttons.size()))
        focusControl(m_buttons[static_cast<std::size_t>(next)]);
    else
        ZItemEditor::TabNext(fromId);
}

void ZDlgRadio::TabPrev(int fromId)
{
    const int previous = fromId - kFirstButton - 1;
    // The upper bound refuses ids beyond the last button: with three buttons 5803 gives 2, which
    // is too high.
    if (previous >= 0 && previous < static_cast<int>(m_buttons.size()) - 1)
        focusControl(m_buttons[static_cast<std::size_t>(previous)]);
    else
        ZItemEditor::TabPrev(fromId);
}

QWidget* ZDlgRadio::firstControl()
{
    return m_buttons.empty() ? nullptr : m_buttons.front();
}

QWidget* ZDlgRadio::lastControl()
{
    return m_buttons.empty() ? nullptr : m_buttons.back();
}

void ZDlgRadio::OnItemEnable(bool enabled)
{
    for (QRadioButton* button : m_buttons)
        button->setEnabled(enabled);
}

void ZDlgRadio::resizeEvent(QResizeEvent*)
{
    // Three options give a frame of 105 and buttons at 20, 45 and 70, counted inside the frame
    // because it is their parent.
    m_group->setGeometry(0, 0, std::max(0, width() - 15), heightFor(static_cast<int>(m_options.size())) - 5);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(10, 20 + 25 * static_cast<int>(i), std::max(0, width() - 35), 20);
}

// ZDlgDrop

ZDlgDrop::ZDlgDrop(int itemId, const QString& label, const QFont& font, std::vector<ZOption> options, bool freeText,
                   QWidget* parent)
    : ZItemEditor(itemId, parent),
      m_label(new QLabel(label, this)),
      m_list(new QComboBox(this)),
      m_free(new QComboBox(this)),
      m_freeText(freeText),
      m_labelTextWidth(QFontMetrics(font).horizontalAdvance(label))
{
    m_label->setObjectName(QStringLiteral("ctl_4010"));
    m_free->setEditable(true);
    m_free->setInsertPolicy(QComboBox::NoInsert);
    // Both boxes exist, but only the one that combo() picks is filled, connected and left visible.
    attachItemControl(m_list, 4009);
    attachItemControl(m_free, 4011);
    (freeText ? m_list : m_free)->hide();
    m_label->setBuddy(combo());
    for (const ZOption& option : options)
        combo()->addItem(option.text, option.value);
    // Qt selects the first entry added to an empty box. Undoing that lets a list without free text
    // return m_shown until an entry is selected.
    combo()->setCurrentIndex(-1);
    connect(combo(), &QComboBox::activated, this, [this] { postChanged(); });
}

QComboBox* ZDlgDrop::combo() const
{
    return m_freeText ? m_free : m_list;
}

void ZDlgDrop::SetText(const QString& text)
{
    m_shown = text;
    if (m_freeText) {
        m_free->setEditText(text);
        return;
    }
    const std::optional<int> value = leadingNumber(text);
    // Without a match the current entry stays selected, and GetText goes on returning its value
    // rather than m_shown.
    const int index = value ? m_list->findData(*value) : -1;
    if (index >= 0)
        m_list->setCurrentIndex(index);
}

QString ZDlgDrop::GetText()
{
    if (m_freeText)
        return m_free->currentText();
    const int index = m_list->currentIndex();
    return index >= 0 ? QString::number(m_list->itemData(index).toInt()) : m_shown;
}

QWidget* ZDlgDrop::firstControl()
{
    return combo();
}

void ZDlgDrop::OnItemEnable(bool enabled)
{
    combo()->setEnabled(enabled);
}

void ZDlgDrop::resizeEvent(QResizeEvent*)
{
    m_label->setGeometry(0, 0, m_labelTextWidth + 10, 20);
    combo()->setGeometry(m_labelTextWidth + 10, 0, std::max(0, width() - m_labelTextWidth - 20), 20);
}

// ZDlgDefault

ZDlgDefault::ZDlgDefault(QWidget* parent)
    : ZItemEditor(kPaneId, parent), m_button(new QPushButton(prefText(templateText(DlgDefault, 4033)), this))
{
    attachItemControl(m_button, 4033);
    m_button->setGeometry(0, 0, 75, 23);
    resize(100, 23);
    // The pane holds no value: a click goes to the dialog as a message, not through postChanged.
    connect(m_button, &QPushButton::clicked, this, [this] { postToDialog(WM_PAGEDEFAULTS, 0); });
}

QWidget* ZDlgDefault::firstControl()
{
    return m_button;
}

void ZDlgDefault::OnFocusFirst()
{
    focusControl(m_button);
}

void ZDlgDefault::OnFocusLast()
{
    focusControl(m_button);
}

} // namespace prefserv

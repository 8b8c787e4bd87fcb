/*
 * Shows a font or a colour setting together with a sample of it, and lets the user change it with
 * buttons or a dialog. Each editor keeps its value in one member, m_spec or m_colour, and changes
 * run through SetText or setColour so that the sample follows. The buttons get their numbers from
 * attachItemControl, and the Tab methods calculate with those numbers: the focus moves from button
 * to button and leaves through the ZItemEditor methods at either end. The font editor does not
 * know its default and asks its parent for it.
 */
#include "editors_visual.h"

#include "com_pick_color.h"
#include "font_dialog.h"
#include "font_qt.h"
#include "item_controls.h"
#include "pref_texts.h"
#include "sys_colors.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace prefserv {

// ZDlgFont

ZDlgFont::ZDlgFont(int itemId, const QString& label, QWidget* parent)
    : ZItemEditor(itemId, parent),
      m_group(new QGroupBox(label, this)),
      m_caption(new QLabel(prefText(templateLabel(DlgFont, 1)), this)),
      m_value(new QLabel(this)),
      m_sample(new QLabel(QStringLiteral("123.45"), this)),
      m_select(new QPushButton(prefText(templateText(DlgFont, 4027)), this)),
      m_default(new QPushButton(prefText(templateText(DlgFont, 4028)), this))
{
    m_group->setObjectName(QStringLiteral("ctl_4029"));
    m_value->setObjectName(QStringLiteral("ctl_4025"));
    m_sample->setObjectName(QStringLiteral("ctl_4026"));
    m_sample->setFrameShape(QFrame::StyledPanel);
    attachItemControl(m_select, 4027);
    attachItemControl(m_default, 4028);
    connect(m_select, &QPushButton::clicked, this, &ZDlgFont::chooseFont);
    // Sent and not posted, so the parent has dealt with the request before the click returns. Item
    // 12 goes out as 5712.
    connect(m_default, &QPushButton::clicked, this,
            [this] { sendItemMessage(parentWidget(), WM_ITEMDEFAULT, kItemMessageBase + this->itemId()); });
    showSpec();
}

void ZDlgFont::SetText(const QString& text)
{
    m_spec = text;
    showSpec();
}

QString ZDlgFont::GetText()
{
    return m_spec;
}

// A nonzero result means that the spec gave no font, and a second call with an empty spec follows.
// Since font starts as a plain QFont, there is one to return whatever the calls report.
QFont ZDlgFont::sampleFont() const
{
    QFont font;
    if (CreateFontFromSpec(m_spec.toStdString(), &font) != 0)
        CreateFontFromSpec("", &font);
    return font;
}

void ZDlgFont::showSpec()
{
    m_value->setText(m_spec);
    m_sample->setFont(sampleFont());
}

// The dialog works on a copy, so a nonzero result leaves both m_spec and the sample as they were.
void ZDlgFont::chooseFont()
{
    std::string spec = m_spec.toStdString();
    if (ChooseFontSpec(&spec) == 0)
        SetText(QString::fromStdString(spec));
}

void ZDlgFont::TabNext(int fromId)
{
    if (fromId == 4027)
        focusControl(m_default);
    else
        ZItemEditor::TabNext(fromId);
}

void ZDlgFont::TabPrev(int fromId)
{
    if (fromId == 4028)
        focusControl(m_select);
    else
        ZItemEditor::TabPrev(fromId);
}

QWidget* ZDlgFont::firstControl()
{
    return m_select;
}

QWidget* ZDlgFont::lastControl()
{
    return m_default;
}

void ZDlgFont::resizeEvent(QResizeEvent*)
{
    const int cx = width();
    m_group->setGeometry(0, 0, cx, height() - 5);
    m_caption->setGeometry(10, 20, 60, 20);
    m_value->setGeometry(70, 20, std::max(0, cx - 80), 20);
    m_sample->setGeometry(70, 45, std::max(0, cx - 80), 40);
    m_select->setGeometry(10, 98, 75, 23);
    m_default->setGeometry(cx - 85, 98, 75, 23);
}

// ZDlgColor

ZDlgColor::ZDlgColor(int itemId, const QString& label, const QFont& font, std::vector<ZOption> colours,
                     QWidget* parent)
    : ZItemEditor(itemId, parent),
      m_group(new QGroupBox(label, this)),
      m_sample(new QLabel(this)),
      m_select(new QPushButton(prefText(templateText(DlgColor, 4031)), this)),
      m_colours(std::move(colours))
{
    m_group->setObjectName(QStringLiteral("ctl_4030"));
    m_sample->setObjectName(QStringLiteral("ctl_4032"));
    m_sample->setFrameShape(QFrame::StyledPanel);
    // A child label does not paint its own background by default; without this the palette colour
    // from setColour would not show.
    m_sample->setAutoFillBackground(true);
    attachItemControl(m_select, 4031);
    connect(m_select, &QPushButton::clicked, this, &ZDlgColor::chooseColour);
    // The loop reads m_colours because the colours parameter has been moved from. Each handler
    // keeps its index and looks the value up at the click, so m_colours must stay in the order of
    // the buttons.
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        auto* button = new QPushButton(m_colours[i].text, this);
        attachItemControl(button, kFirstButton + static_cast<int>(i));
        button->setFont(font);
        connect(button, &QPushButton::clicked, this,
                [this, i] { setColour(static_cast<std::uint32_t>(m_colours[i].value)); });
        m_buttons.push_back(button);
    }
    setColour(0);
}

void ZDlgColor::SetText(const QString& text)
{
    setColour(static_cast<std::uint32_t>(leadingInt(text)));
}

QString ZDlgColor::GetText()
{
    // Written as a signed number: 0x8000000F comes out as -2147483633, and the cast in SetText
    // turns that back into the same 32 bits.
    return QString::number(static_cast<std::int32_t>(m_colour));
}

void ZDlgColor::setColour(std::uint32_t colour)
{
    m_colour = colour;
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::Window, resolveColour(colour));
    m_sample->setPalette(palette);
}

void ZDlgColor::chooseColour()
{
    COLORREF colour = m_colour;
    if (PickColor(&colour, FALSE) == 0)
        setColour(colour);
}

void ZDlgColor::TabNext(int fromId)
{
    // From 4031 the next is button 0, from 6100 + n it is button n + 1. With five colours 6104
    // gives 5, past the end, and the focus leaves the editor; without colours it leaves from 4031
    // already.
    const int next = fromId == 4031 ? 0 : fromId - kFirstButton + 1;
    if (next >= 0 && next < static_cast<int>(m_buttons.size()) && (fromId == 4031 || next > 0))
        focusControl(m_buttons[static_cast<std::size_t>(next)]);
    else
        ZItemEditor::TabNext(fromId);
}

void ZDlgColor::TabPrev(int fromId)
{
    const int index = fromId - kFirstButton;
    if (index == 0)
        focusControl(m_select);
    else if (index > 0 && index < static_cast<int>(m_buttons.size()))
        focusControl(m_buttons[static_cast<std::size_t>(index - 1)]);
    else
        ZItemEditor::TabPrev(fromId);
}

QWidget* ZDlgColor::firstControl()
{
    return m_select;
}

QWidget* ZDlgColor::lastControl()
{
    return m_buttons.empty() ? m_select : m_buttons.back();
}

void ZDlgColor::resizeEvent(QResizeEvent*)
{
    const int cx = width();
    m_group->setGeometry(0, 0, cx, height() - 5);
    m_select->setGeometry(10, 18, 85, 22);
    m_sample->setGeometry(100, 18, std::max(0, cx - 110), 20);
    // Two columns: at a width of 300 the left button spans 5 to 145 and the right one 150 to 290.
    // The fifth colour, i = 4, lands on the left of row 2 at y = 95.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        m_buttons[i]->setGeometry(column * (cx - 10) / 2 + 5, row * 25 + 45, (cx - 20) / 2, 20);
    }
}

} // namespace prefserv

/*
 * Edits nine grid colours together and shows them on a small sample grid. m_colours holds the
 * current values, first read from the registry and then replaced by SetText, by the picker or by
 * the standard set; showPart is the one way from a value to the preview. A changed or requested
 * part blinks through a timer that steps through flash colours without touching m_colours, so
 * GetText returns the chosen colours even during a blink.
 */
#include "editor_grid_color.h"

#include "com_pick_color.h"
#include "flex_grid.h"
#include "item_controls.h"
#include "pref_texts.h"
#include "registry_helpers.h"
#include "sys_colors.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace prefserv {
namespace {

using Part = ZDlgGridColor::Part;

// The list entries in list order: text number and part.
constexpr std::pair<int, Part> kListParts[] = {
    {IdsBackColorFixed, ZDlgGridColor::BackColorFixed}, {IdsForeColorFixed, ZDlgGridColor::ForeColorFixed},
    {IdsBackColor, ZDlgGridColor::BackColor},           {IdsForeColor, ZDlgGridColor::ForeColor},
    {IdsAltBackColor, ZDlgGridColor::AltBackColor},     {IdsAltForeColor, ZDlgGridColor::AltForeColor},
    {IdsBackColorSel, ZDlgGridColor::BackColorSel},     {IdsForeColorSel, ZDlgGridColor::ForeColorSel},
    {IdsGridColor, ZDlgGridColor::GridColor},
};

// The high bit marks a system colour and the low bits hold its Windows index, such as 5 for the
// window background. The values are kept in this form, so a stored colour can follow the system's
// scheme.
constexpr std::uint32_t kWindow = 0x80000005;
constexpr std::uint32_t kWindowText = 0x80000008;
constexpr std::uint32_t kHighlight = 0x8000000D;
constexpr std::uint32_t kHighlightText = 0x8000000E;
constexpr std::uint32_t kButtonFace = 0x8000000F;
constexpr std::uint32_t kButtonText = 0x80000012;

// The colours with nothing stored, in Part order.
constexpr ZDlgGridColor::Colours kProfileDefaults = {kWindowText, kWindow,      kButtonText,   kButtonFace, kWindowText,
                                                     kWindow,     kHighlightText, kHighlight, kButtonFace};
// "Standaard": the same but a light cyan second background.
constexpr ZDlgGridColor::Colours kStandard = {kWindowText, kWindow,      kButtonText,   kButtonFace, kWindowText,
                                              0xFFFF80,    kHighlightText, kHighlight, kButtonFace};

// The blink: a yellow flash, the colour, a cyan flash, the colour; the delay before each next step.
constexpr std::uint32_t kFlashYellow = 51400;
// Red is in the lowest byte: 0xFFFF00 is full blue and green, and 51400, or 0xC8C8, is red and
// green at 200 each.
constexpr std::uint32_t kFlashCyan = 0xFFFF00;
constexpr int kBlinkDelays[] = {100, 500, 100};

// Rows of the preview, counted with the heading as row 0: the last row shows the second colours
// and the middle one the selection.
constexpr int kAltRow = 5;
constexpr int kSelectedRow = 3;

} // namespace

const char* ZDlgGridColor::partName(Part part)
{
    // Indexed by Part, so the order must match the enum, and PartCount itself is no valid index.
    // The names are also the registry entries read by the constructor; a changed name would no
    // longer find its stored colour.
    static const char* const names[] = {"ForeColor",    "BackColor",   "ForeColorFixed", "BackColorFixed", "AltForeColor",
                                        "AltBackColor", "ForeColorSel", "BackColorSel",  "GridColor"};
    return names[part];
}

ZDlgGridColor::ZDlgGridColor(int itemId, const QString& label, QWidget* parent)
    : ZItemEditor(itemId, parent),
      m_group(new QGroupBox(label, this)),
      m_preview(new CvsFlexGrid(this)),
      m_parts(new QListWidget(this)),
      m_change(new QPushButton(prefText(templateText(DlgGridColor, 4043)), this)),
      m_standard(new QPushButton(prefText(templateText(DlgGridColor, 4044)), this)),
      m_show(new QPushButton(prefText(templateText(DlgGridColor, 4045)), this)),
      m_picker([](std::uint32_t* colour) { return PickColor(colour, TRUE); })
{
    // The group box is the first member and so the first child created, which keeps it beneath the
    // controls that follow.
    m_group->setObjectName(QStringLiteral("ctl_4040"));
    m_preview->setObjectName(QStringLiteral("ctl_4041"));
    attachItemControl(m_parts, 4042);
    attachItemControl(m_change, 4043);
    attachItemControl(m_standard, 4044);
    attachItemControl(m_show, 4045);

    m_preview->SetCols(2);
    m_preview->SetFixedRows(1);
    m_preview->SetRows(6);
    m_preview->SetSelectionMode(CvsFlexGrid::flexSelectionByRow);
    m_preview->setFocusPolicy(Qt::NoFocus);
    const QString texts[6][2] = {
        {prefText(IdsHead1), prefText(IdsHead2)}, {QStringLiteral("Alpha"), QStringLiteral("Beta")},
        {prefText(IdsOne), prefText(IdsTwo)},     {QStringLiteral("Gamma"), QStringLiteral("Delta")},
        {prefText(IdsThree), prefText(IdsFour)},  {QStringLiteral("Epsilon"), QStringLiteral("Zeta")},
    };
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 2; ++col)
            m_preview->SetTextMatrix(row, col, texts[row][col].toStdString());
    m_preview->AutoSize(0, 1);

    for (const auto& [text, part] : kListParts)
        m_parts->addItem(prefText(text));

    for (int part = 0; part < PartCount; ++part) {
        std::int32_t stored = 0;
        // The registry gives a signed number; the cast restores values with the high bit set, as
        // system colours have. An entry that cannot be read falls back to its own default,
        // independent of the others.
        m_colours[part] = RegReadInt("Prefserv", "Presentation", partName(static_cast<Part>(part)), &stored) == 0
            ? static_cast<std::uint32_t>(stored)
            : kProfileDefaults[part];
    }
    applyColours(true);

    // Single shot because blinkStep sets a different delay for each next step.
    m_blinkTimer.setSingleShot(true);
    connect(&m_blinkTimer, &QTimer::timeout, this, &ZDlgGridColor::blinkStep);
    connect(m_change, &QPushButton::clicked, this, &ZDlgGridColor::changeColour);
    connect(m_standard, &QPushButton::clicked, this, &ZDlgGridColor::restoreStandard);
    connect(m_show, &QPushButton::clicked, this, &ZDlgGridColor::blink);
}

QString ZDlgGridColor::GetText()
{
    QString text;
    // Each number is followed by a bar, the last one too. The standard set begins
    // "2147483656|2147483653|", the decimal forms of 0x80000008 and 0x80000005.
    for (std::uint32_t colour : m_colours)
        text += QString::number(colour) + u'|';
    return text;
}

void ZDlgGridColor::SetText(const QString& text)
{
    QStringList pieces = text.split(u'|');
    // The closing bar gives an empty last piece. If it stayed, eight numbers would look like nine
    // pieces, the ninth colour would be read as 0 and the count below would pass.
    if (!pieces.isEmpty() && pieces.back().isEmpty())
        pieces.pop_back();
    for (int part = 0; part < PartCount && part < pieces.size(); ++part)
        m_colours[part] = static_cast<std::uint32_t>(strtoul(pieces[part].toUtf8().constData(), nullptr, 10));
    if (pieces.size() >= PartCount)
        applyColours(true);
}

void ZDlgGridColor::applyColours(bool flagSelectedRow)
{
    for (int part = 0; part < PartCount; ++part)
        showPart(static_cast<Part>(part), m_colours[part]);
    if (flagSelectedRow)
        m_preview->Select(kSelectedRow, 0);
}

void ZDlgGridColor::showPart(Part part, std::uint32_t colour)
{
    // System colours are turned into real ones only here, for display; m_colours keeps the
    // unresolved value.
    const QColor shown = resolveColour(colour);
    switch (part) {
    case ForeColor: m_preview->SetForeColor(shown); break;
    case BackColor: m_preview->SetBackColor(shown); break;
    case ForeColorFixed: m_preview->SetForeColorFixed(shown); break;
    case BackColorFixed: m_preview->SetBackColorFixed(shown); break;
    case ForeColorSel: m_preview->SetForeColorSel(shown); break;
    case BackColorSel: m_preview->SetBackColorSel(shown); break;
    case GridColor: m_preview->SetGridColor(shown); break;
    // The second colours are painted on the two cells of one sample row rather than set for the
    // grid as a whole.
    case AltForeColor:
        for (int col = 0; col < 2; ++col)
            m_preview->SetCellForeColor(kAltRow, col, shown);
        break;
    case AltBackColor:
        for (int col = 0; col < 2; ++col)
            m_preview->SetCellBackColor(kAltRow, col, shown);
        break;
    case PartCount: break;
    }
}

int ZDlgGridColor::selectedPart() const
{
    const int row = m_parts->currentRow();
    // A list can have a current row that is not selected, hence the extra test. The list order
    // differs from the Part order, so the row is translated: row 0 gives BackColorFixed, which is
    // 3. Without a selection the result is -1.
    return row >= 0 && row < PartCount && m_parts->currentItem()->isSelected() ? kListParts[row].second : -1;
}

void ZDlgGridColor::changeColour()
{
    const int part = selectedPart();
    if (part < 0)
        return;
    // The picker works on a copy, so a result other than 0 leaves the stored colour and the
    // preview as they were.
    std::uint32_t colour = m_colours[part];
    if (m_picker(&colour) != 0)
        return;
    m_colours[part] = colour;
    showPart(static_cast<Part>(part), colour);
    blink();
}

void ZDlgGridColor::restoreStandard()
{
    m_colours = kStandard;
    // The colours are shown without selecting the sample row again, unlike after loading or
    // SetText.
    applyColours(false);
}

void ZDlgGridColor::blink()
{
    // A call during a running blink is ignored, so that the sequence keeps its pace and is not
    // started twice.
    if (!m_blinkTimer.isActive())
        m_blinkTimer.start(10);
}

void ZDlgGridColor::blinkStep()
{
    const int part = selectedPart();
    if (part < 0)
        return;
    // Step 0 shows yellow, step 1 follows after 100 ms with the colour, step 2 after 500 ms with
    // cyan and step 3 after 100 ms with the colour again. The part is looked up anew at each step.
    const std::uint32_t flash = m_blinkStep == 0 ? kFlashYellow : m_blinkStep == 2 ? kFlashCyan : m_colours[part];
    showPart(static_cast<Part>(part), flash);
    // There are delays for steps 0 to 2 only, so this test also keeps the index in range. Step 3
    // starts no timer and resets the count for the next blink.
    if (m_blinkStep < 3) {
        m_blinkTimer.start(kBlinkDelays[m_blinkStep]);
        ++m_blinkStep;
    } else {
        m_blinkStep = 0;
    }
}

void ZDlgGridColor::TabNext(int fromId)
{
    // The order is list, change, standard, show, the same as from top to bottom; the last button
    // leaves the editor through the base class. TabPrev, firstControl and lastControl must follow
    // the same order.
    switch (fromId) {
    case 4042: focusControl(m_change); break;
    case 4043: focusControl(m_standard); break;
    case 4044: focusControl(m_show); break;
    default: ZItemEditor::TabNext(fromId);
    }
}

void ZDlgGridColor::TabPrev(int fromId)
{
    switch (fromId) {
    case 4045: focusControl(m_standard); break;
    case 4044: focusControl(m_change); break;
    case 4043: focusControl(m_parts); break;
    default: ZItemEditor::TabPrev(fromId);
    }
}

QWidget* ZDlgGridColor::firstControl()
{
    return m_parts;
}

QWidget* ZDlgGridColor::lastControl()
{
    return m_show;
}

void ZDlgGridColor::resizeEvent(QResizeEvent*)
{
    // The preview as wide as its two columns, the parts list and its buttons beside it.
    const int cx = width();
    const int previewWidth = m_preview->columnWidth(0) + m_preview->columnWidth(1) + 2 * m_preview->frameWidth();
    // Ten pixels of margin, the preview and a gap of ten. With an editor 300 wide and a preview of
    // 120 the right column starts at 140 and gets 150, which leaves a margin of ten; in a very
    // narrow editor its width stops at 0.
    const int right = 20 + previewWidth;
    const int rest = std::max(0, cx - right - 10);
    m_group->setGeometry(0, 0, cx, height() - 5);
    // The fixed row is counted as the grid's header and the other five as rows, which makes the
    // six set in the constructor. A height above 160 is cut off.
    const int previewHeight = m_preview->horizontalHeader()->height() + 5 * m_preview->rowHeight(0)
        + 2 * m_preview->frameWidth();
    m_preview->setGeometry(10, 20, previewWidth, std::min(160, previewHeight));
    m_parts->setGeometry(right, 20, rest, 85);
    m_change->setGeometry(right, 110, rest, 22);
    m_standard->setGeometry(right, 134, rest, 22);
    m_show->setGeometry(right, 158, rest, 22);
}

} // namespace prefserv

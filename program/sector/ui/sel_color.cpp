/*
 * Fills an 8 x 8 grid with 64 colours computed from the cell index and reports one outcome through
 * Picked. ShowAt places and shows the popup; a pressed or activated cell reaches OnGridSelect,
 * which reports the colour and closes. Hiding without a pick ends in hideEvent, which reports a
 * dismissal. Both share m_told, which is set before the signal goes out and is not reset, so one
 * object reports once.
 */
#include "sel_color.h"

#include "flex_grid.h"
#include "sector_text.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kSteps[] = {0, 85, 170, 255};
constexpr int kColumnTwips = 240;

// COLORREF keeps red in its low byte and blue in the third, so 0x0000FF becomes pure red.
QColor QtColour(COLORREF colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

ZSelColor::ZSelColor(QWidget* creator) : QWidget(creator, Qt::Popup), m_grid(new CvsFlexGrid(this))
{
    setObjectName(QStringLiteral("dlg_376"));
    setAttribute(Qt::WA_DeleteOnClose, false);  // its creator owns it
    setAccessibleName(QString::fromStdString(SectorWindowText(res_ids::IDS_ASRW_COLOUR_PICKER)));
    m_grid->setObjectName(QStringLiteral("ctl_1781"));
    m_grid->SetRows(kSide);
    m_grid->SetCols(kSide);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int col = 0; col < kSide; ++col)
        m_grid->SetColWidthTwips(col, kColumnTwips);
    for (int row = 0; row < kSide; ++row) {
        // (135 - 4) / 8 gives 16 pixels a row, which equals the 240 twips of a column at 96 dpi.
        m_grid->verticalHeader()->resizeSection(row, (kSize - 4) / kSide);
        for (int col = 0; col < kSide; ++col)
            m_grid->SetCellBackColor(row, col, QtColour(SwatchColour(row, col)));
    }
    // The swatch under the press, or the one Enter or Space takes.
    connect(m_grid, &QTableWidget::cellPressed, this, [this](int row, int col) { OnGridSelect(row, col); });
    connect(m_grid, &QTableWidget::cellActivated, this, [this](int row, int col) { OnGridSelect(row, col); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(kSize, kSize);
}

COLORREF ZSelColor::SwatchColour(int row, int col)
{
    // Row 3, column 6 is k = 30: red kSteps[1] = 85, green kSteps[7 % 4] = 255, blue kSteps[2] =
    // 170, packed as 0xAAFF55.
    const int k = row * kSide + col;
    const int red = kSteps[k / 16];
    const int green = kSteps[(k / 4) % 4];
    const int blue = kSteps[k % 4];
    if (red == 0 && green == 0 && blue == 0)
        return 0x010101;
    return static_cast<COLORREF>(red + 256 * green + 65536 * blue);
}

QPoint ZSelColor::PlaceOnScreen(const QPoint& cursor, const QSize& screen)
{
    // At a width of 1920 a cursor at x = 1800 reaches 1940, so the corner moves back to 1780.
    return {cursor.x() + kScreenMargin > screen.width() ? screen.width() - kScreenMargin : cursor.x(),
            cursor.y() + kScreenMargin > screen.height() ? screen.height() - kScreenMargin : cursor.y()};
}

void ZSelColor::ShowAt(const QPoint& cursor)
{
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    move(screen ? PlaceOnScreen(cursor, screen->geometry().size()) : cursor);
    show();
    m_grid->setFocus();
}

void ZSelColor::OnGridSelect(int row, int col)
{
    if (m_told || row < 0 || col < 0)
        return;
    // Set before close(), because closing hides the popup and hideEvent would otherwise report a
    // dismissal after the pick.
    m_told = true;
    Q_EMIT Picked(true, SwatchColour(row, col));
    close();
}

void ZSelColor::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_told)
        return;
    m_told = true;
    Q_EMIT Picked(false, 0);
}

#pragma once
// ZSelColor: the 8 x 8 colour popup of the sector property grid. Pressing a
// swatch picks its colour; moving the focus elsewhere dismisses it. Either
// way it tells its creator once, through Picked, and closes.
#include "win_types.h"

#include <QWidget>

class CvsFlexGrid;

class ZSelColor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 8;
    static constexpr int kSize = 135;
    static constexpr int kScreenMargin = 140;

    explicit ZSelColor(QWidget* creator);

    // The palette colour of a swatch (COLORREF; black is 0x010101).
    static COLORREF SwatchColour(int row, int col);
    // The popup's corner for a press at cursor, kept on the screen.
    static QPoint PlaceOnScreen(const QPoint& cursor, const QSize& screen);
    // Shows the popup with its corner at the cursor.
    void ShowAt(const QPoint& cursor);

    CvsFlexGrid* Grid() const { return m_grid; }
    void OnGridSelect(int row, int col);

Q_SIGNALS:
    // chosen: a swatch was pressed and colour is its colour; else dismissed.
    void Picked(bool chosen, COLORREF colour);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    CvsFlexGrid* m_grid;
    bool m_told = false;
};

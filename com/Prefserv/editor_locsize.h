#pragma once
// The location-and-size item editor: left, top, width and height of a host
// window and how it opens ("left|top|width|height|type"), typed, taken from
// the host's window ("Huidig") or drawn with the mouse over it ("Teken").
#include "item_editor.h"

#include <QPointer>
#include <QRubberBand>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace prefserv {

// A transparent cover over a window on which the user drags a rectangle;
// reports it in the window's coordinates and removes itself.
class ZRubberBandCover : public QWidget {
    Q_OBJECT
public:
    explicit ZRubberBandCover(QWidget* window);

signals:
    void drawn(const QRect& rect);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRubberBand m_band;
    QPoint m_origin;
    bool m_pressed = false;
};

class ZDlgLocsize : public ZItemEditor {
    Q_OBJECT
public:
    enum WindowType { Manual = 0, Minimised = 1, Maximised = 2, SystemDefault = 3 };

    // ruler: the host's window that positions are taken from or drawn over;
    // rulee: the window whose place is edited when positions are relative.
    ZDlgLocsize(int itemId, QWidget* ruler, QWidget* rulee, bool relative, QWidget* parent);
    void SetText(const QString& text) override;
    QString GetText() override;
    void TabNext(int fromId) override;
    void TabPrev(int fromId) override;

    // "Huidig" and "Teken".
    void takeCurrent();
    void startDrawing();
    ZRubberBandCover* cover() const { return m_cover; }
    // Room for every text uncut.
    QSize minimumSizeHint() const override;

protected:
    QWidget* firstControl() override;
    QWidget* lastControl() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the columns stand for the texts' widths.
    struct Columns {
        int labelWidth = 0;
        int fieldX = 0;
        int typeX = 0;
        int buttonWidth = 0;
        int minimumWidth = 0;
    };
    Columns columns() const;
    void updateControls();
    void setFields(const QRect& rect);
    void finishDrawing(const QRect& rect);
    // The controls in Tab order.
    std::array<QWidget*, 10> tabOrder() const;

    QGroupBox* m_group;
    std::array<QLabel*, 4> m_labels{};
    std::array<QLineEdit*, 4> m_fields{};
    std::array<QRadioButton*, 4> m_types{};
    QPushButton* m_current;
    QPushButton* m_draw;
    QPointer<QWidget> m_ruler;
    QPointer<QWidget> m_rulee;
    bool m_relative;
    QPointer<ZRubberBandCover> m_cover;
};

} // namespace prefserv

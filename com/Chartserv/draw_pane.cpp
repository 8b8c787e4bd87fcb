/*
 * Shows one pane of a chart in a scroll area and turns keys, mouse and wheel into zooming, panning
 * and scrolling. The scale inside the pane holds the view; the scroll bars mirror it and feed user
 * moves back through onScrollValue. A change of the x view is passed to the owner, which shares it
 * with the other panes, and ends in new scroll bars and a repaint. Most handlers call the owner's
 * FlushPending before they touch the scale.
 */
#include "draw_pane.h"

#include "bmp_file.h"
#include "graph_chart.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// A rubber band must be larger than this (pixels) both ways to zoom.
constexpr int kMinimumBand = 10;

} // namespace

// The pane asks for axis labels through this callback, which passes the widget along so the owner
// knows which pane is asking.
ZDraw::ZDraw(ZGraphChart* owner, const std::string& fontSpec, QWidget* parent)
    : QAbstractScrollArea(parent),
      owner_(owner),
      pane_(fontSpec, [this](int axis, double value) { return owner_->FormatLabel(this, axis, value); })
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves arrive just while a button is held, and the tooltip and readout
    // would stand still.
    viewport()->setMouseTracking(true);
    // Qt does not clear the background first, so paintEvent must cover the whole exposed area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { onScrollValue(0, value); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { onScrollValue(1, value); });
}

void ZDraw::SetFont(const std::string& spec)
{
    pane_.SetFont(spec);
    owner_->ShareXRange(this);
    UpdateScrollBars();
}

void ZDraw::CopyOptions(const ZDraw& other)
{
    pane_.SetOptions(other.pane_.options());
    pane_.SetBackColor(other.pane_.backColor());
}

// Takes over the x range of another pane. It does not call ShareXRange in turn, which would send
// the range round in circles.
void ZDraw::TakeXRange(const ZChartScale& source)
{
    // A pane offered its own scale has nothing to take over.
    if (&source == &pane_.scale())
        return;
    pane_.scale().TakeXRange(source);
    UpdateScrollBars();
    Repaint();
}

void ZDraw::Repaint()
{
    viewport()->update();
}

void ZDraw::configureBar(int axis, bool shown, int range)
{
    QScrollBar* bar = axis == 0 ? horizontalScrollBar() : verticalScrollBar();
    // Setting the range or value would otherwise emit valueChanged and run onScrollValue in the
    // middle of the update.
    const QSignalBlocker block(bar);
    // A hidden bar has no room to move, so the keys leave an unzoomed view alone.
    bar->setRange(0, shown ? std::max(0, range) : 0);
    // A step is a hundredth of the range and a page ten steps: range 2500 gives 25 and 250, while
    // range 40 gives the minimum of 1 and 10.
    const int line = std::max(1, range / 100);
    bar->setSingleStep(line);
    bar->setPageStep(10 * line);
    // Must follow setRange, because the bar clamps a value to its current range.
    if (shown)
        bar->setValue(pane_.scale().ScrollPos(axis));
    const auto policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (axis == 0)
        setHorizontalScrollBarPolicy(policy);
    else
        setVerticalScrollBarPolicy(policy);
}

void ZDraw::UpdateScrollBars()
{
    const ZChartScale& scale = pane_.scale();
    const ZScrollRange range = scale.ScrollRange();
    // An axis gets a bar just when it is zoomed in beyond 1.
    configureBar(0, scale.xZoom() > 1, range.x);
    configureBar(1, scale.yZoom() > 1, range.y);
}

void ZDraw::onScrollValue(int axis, int value)
{
    ZChartScale& scale = pane_.scale();
    if (value == scale.ScrollPos(axis))
        return;
    scale.SetScrollPos(axis, value);
    QScrollBar* bar = axis == 0 ? horizontalScrollBar() : verticalScrollBar();
    {
        const QSignalBlocker block(bar);
        // The bar shows the position the scale settled on, which may differ from the one asked
        // for. Signals are blocked so this does not come back here.
        bar->setValue(scale.ScrollPos(axis));
    }
    owner_->ShareXRange(this);
    Repaint();
}

void ZDraw::scrollContentsBy(int, int)
{
    // The scale moves the view; nothing is scrolled as pixels.
}

void ZDraw::afterViewChange(bool shareX)
{
    // Needed when x may have changed; switching the logarithmic scale affects y alone and passes
    // false.
    if (shareX)
        owner_->ShareXRange(this);
    UpdateScrollBars();
    Repaint();
}

void ZDraw::OnCommand(int id)
{
    // The owner hears of all commands, the pane's own ones included; other ids end there.
    owner_->OnPaneCommand(id);
    if (id == kCommandReset)
        OnReset();
    else if (id == kCommandLogarithmic)
        OnLogarithmic();
}

void ZDraw::OnReset()
{
    owner_->FlushPending();
    pane_.scale().ResetZoom();
    afterViewChange(true);
}

void ZDraw::OnLogarithmic()
{
    owner_->FlushPending();
    pane_.scale().ToggleLog();
    afterViewChange(false);
}

QImage ZDraw::Picture()
{
    owner_->FlushPending();
    // Grabbing paints the widget with its children, so visible scroll bars are part of the
    // picture.
    return grab().toImage();
}

int ZDraw::SaveBitmap(const std::string& path, int* width, int* height)
{
    QImage picture = Picture();
    // Whole multiples of 4 pixels, so rows need no padding.
    const int w = picture.width() / 4 * 4;
    // Cuts off up to 3 columns on the right: a width of 643 becomes 640.
    const int h = picture.height();
    // On failure the width and height of the caller stay as they were.
    if (!writeBmp24(path, picture.copy(0, 0, w, h)))
        return 2;
    if (width)
        *width = w;
    if (height)
        *height = h;
    return 0;
}

void ZDraw::paintEvent(QPaintEvent* event)
{
    owner_->FlushPending();
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    canvas_.Paint(painter, event->region(), [this](QPainter& on) { pane_.Draw(on, mouse_); });
}

void ZDraw::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    owner_->FlushPending();
    // The viewport is the area without the scroll bars. Showing or hiding a bar changes it and
    // leads back here.
    const QSize size = viewport()->size();
    pane_.Resize(size.width(), size.height(), logicalDpiX(), logicalDpiY());
    // An empty pane has no x range to hand on: the others keep theirs.
    if (!pane_.scale().isXRangeEmpty())
        owner_->ShareXRange(this);
    UpdateScrollBars();
    Repaint();
}

void ZDraw::keyPressEvent(QKeyEvent* event)
{
    // Keys move the scroll bars and not the scale, so they take the same path as the mouse,
    // through valueChanged and onScrollValue. A bar with range 0 does not move.
    switch (event->key()) {
    case Qt::Key_PageUp:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Left:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ZDraw::mousePressEvent(QMouseEvent* event)
{
    owner_->FlushPending();
    const QPoint at = event->position().toPoint();
    // Handled before the margin check, so the menu opens over the axes as well.
    if (event->button() == Qt::RightButton) {
        owner_->ShowMenu(this, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const ZChartScale& scale = pane_.scale();
    // Presses in the margins start nothing. Mouse y counts from the top: with height 200 and a
    // bottom margin of 30, y 170 is refused and y 169 accepted.
    if (at.x() <= scale.leftMargin() || scale.height() - at.y() <= scale.bottomMargin()
        || scale.isXRangeEmpty())
        return;
    if (event->modifiers() & Qt::ShiftModifier) {
        startPanning(at);
        return;
    }
    bandOrigin_ = at;
    // Made on first use and then reused; the viewport owns it.
    if (!band_)
        band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    band_->setGeometry(QRect(at, QSize()));
    band_->show();
}

void ZDraw::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of any button ends the panning, and no zoom follows.
    if (panning_) {
        panning_ = false;
        viewport()->unsetCursor();
        return;
    }
    if (band_ && band_->isVisible()) {
        band_->hide();
        zoomToBand(bandOrigin_, event->position().toPoint());
    }
}

void ZDraw::zoomToBand(QPoint from, QPoint to)
{
    // Both sides must exceed the minimum, so a click or a band of 50 by 10 pixels does not zoom.
    if (std::abs(to.x() - from.x()) <= kMinimumBand || std::abs(to.y() - from.y()) <= kMinimumBand)
        return;
    ZChartScale& scale = pane_.scale();
    // The band may be drawn in any direction. The low corner takes the smaller x and the larger y,
    // as screen y grows downwards.
    const ZValuePoint low =
        pane_.ValueAt({std::min(from.x(), to.x()), std::max(from.y(), to.y())});
    const ZValuePoint high =
        pane_.ValueAt({std::max(from.x(), to.x()), std::min(from.y(), to.y())});
    // Written as a negation so that NaN is refused too; it also keeps the divisions below away
    // from zero.
    if (!(low.x < high.x && high.y > low.y))
        return;
    // The factor is the scale's range over the band's: a range of 100 and a band from 20 to 45
    // give 100 / 25 = 4, starting at 20.
    scale.SetZoom((scale.xMax() - scale.xMin()) / (high.x - low.x),
                  (scale.yMax() - scale.yMin()) / (high.y - low.y), low.x, low.y);
    afterViewChange(true);
}

void ZDraw::startPanning(QPoint at)
{
    panning_ = true;
    panPoint_ = at;
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void ZDraw::panTo(QPoint at)
{
    // Both values are read before Pan shifts the scale, or they would belong to different views.
    const ZValuePoint previous = pane_.ValueAt(panPoint_);
    const ZValuePoint now = pane_.ValueAt(at);
    pane_.scale().Pan(now.x - previous.x, now.y - previous.y);
    // Each move pans by the step since the last one, not by the distance from the press.
    panPoint_ = at;
    afterViewChange(true);
}

void ZDraw::takeFocusFromSiblings()
{
    // Take the focus only from within the host's window, never from
    // another window the user is typing in.
    QWidget* focus = QApplication::focusWidget();
    QWidget* scope = parentWidget();
    // Goes one level above the parent, so focus held by a neighbour of the chart counts as inside
    // too.
    if (scope && scope->parentWidget())
        scope = scope->parentWidget();
    if (!focus || (scope && (focus == scope || scope->isAncestorOf(focus))))
        setFocus(Qt::MouseFocusReason);
}

void ZDraw::updateTooltip(QPoint at, QPoint global)
{
    const bool shown = pane_.options().showTooltip && pane_.InPlotArea(at)
                       && pane_.scale().HasRange() && pane_.HasData();
    if (!shown) {
        // Tooltips are shared by the application, so one is hidden just when this pane has put it
        // up.
        if (!tooltip_.empty())
            QToolTip::hideText();
        tooltip_.clear();
        return;
    }
    const std::string text = pane_.PositionText(at);
    // Showing an unchanged text again for each small move would make the tooltip jump along.
    if (text == tooltip_)
        return;
    tooltip_ = text;
    QToolTip::showText(global, QString::fromStdString(text), viewport());
}

void ZDraw::mouseMoveEvent(QMouseEvent* event)
{
    owner_->FlushPending();
    takeFocusFromSiblings();
    const QPoint at = event->position().toPoint();
    // Panning comes first, then the rubber band; tooltip and readout follow the mouse just when
    // neither is active.
    if (panning_) {
        panTo(at);
        return;
    }
    if (band_ && band_->isVisible()) {
        band_->setGeometry(QRect(bandOrigin_, at).normalized());
        return;
    }
    updateTooltip(at, event->globalPosition().toPoint());
    if (pane_.options().showMouse) {
        const QRect readout = pane_.ReadoutRect();
        mouse_ = at;
        // Repaints the readout alone, so moving the mouse does not redraw the whole pane.
        viewport()->update(readout);
    }
}

void ZDraw::wheelEvent(QWheelEvent* event)
{
    // Accepted even without Ctrl, so a plain wheel turn neither scrolls the pane nor reaches the
    // parent.
    event->accept();
    if (!(event->modifiers() & Qt::ControlModifier))
        return;
    owner_->FlushPending();
    const QPoint at = event->position().toPoint();
    // The scale counts y from the bottom: with height 200, y 50 becomes 150. The value found under
    // the mouse is handed to ZoomAt along with the wheel movement.
    const QPoint logical = QPoint(at.x(), pane_.scale().height() - at.y());
    const ZLogicalPoint point = pane_.scale().ToLogical({logical.x(), logical.y()});
    pane_.scale().ZoomAt(event->angleDelta().y(), point.x, point.y);
    afterViewChange(true);
}

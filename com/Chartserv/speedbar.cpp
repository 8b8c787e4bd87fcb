/*
 * Draws a queue of values as vertical lines, the newest at the right edge, scaled so that the
 * largest fills the height. AddValue only queues and asks for a repaint; the window's paintEvent
 * calls back into Paint, which also trims the queue.
 */
#include "speedbar.h"

#include "chart_colors.h"

#include <QPainter>

#include <algorithm>

namespace {

const QRect kPlaceholder(10010, 10010, 100, 100);

} // namespace

ZSpeedbar::~ZSpeedbar()
{
    // The window keeps a bare pointer to this object, so it must not outlive it.
    delete window_.data();
}

QWidget* ZSpeedbar::Create(QWidget* parent, unsigned id)
{
    window_ = new ZSpeedbarWnd(this, parent);
    window_->setWindowTitle(QStringLiteral("Speedbar"));
    window_->setObjectName(QStringLiteral("ctl_%1").arg(id));
    window_->setGeometry(kPlaceholder);
    window_->show();
    return window_;
}

QWidget* ZSpeedbar::window() const
{
    return window_.data();
}

void ZSpeedbar::AddValue(int value)
{
    values_.push_back(value);
    if (window_)
        window_->update();
}

void ZSpeedbar::Paint(QPainter& painter, int width, int height)
{
    painter.fillRect(0, 0, width, height, toQColor(background_));
    // One value per pixel column: narrowing the window drops the oldest values for good.
    while (values_.size() > static_cast<std::size_t>(std::max(width, 0)))
        values_.pop_front();
    int largest = 0;
    for (int v : values_)
        largest = std::max(largest, v);
    // Avoids dividing by zero below.
    if (largest == 0)
        return;
    const double f = static_cast<double>(height) / largest;
    painter.setPen(QPen(toQColor(kLineColor), 1));
    int x = width - 1;
    for (auto v = values_.rbegin(); v != values_.rend(); ++v, --x)
        painter.drawLine(x, height, x, height - static_cast<int>(f * *v));
}

ZSpeedbarWnd::ZSpeedbarWnd(ZSpeedbar* owner, QWidget* parent) : QWidget(parent), owner_(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ZSpeedbarWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    owner_->Paint(painter, width(), height());
}

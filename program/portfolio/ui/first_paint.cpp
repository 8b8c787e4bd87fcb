#include "first_paint.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// Lives as the widget's child: the widget's end takes it and its pending call along.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& widget, std::function<void()> call) : QObject(&widget), m_call(std::move(call))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the rest of the frame paints and shows first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::function<void()> call = std::move(m_call);
                    deleteLater();
                    call();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_call;
};

}  // namespace

void CallAfterFirstPaint(QWidget& widget, std::function<void()> call)
{
    new FirstPaintWatch(widget, std::move(call));
}

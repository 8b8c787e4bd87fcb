/*
 * Decides whether a painting goes straight to the target or through the kept image, and copies the
 * result back. The detour needs an exposed region of several rectangles and a target that ends up
 * in an unscaled image, shifted by whole pixels at most.
 */
#include "scratch_canvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace {

// The image the painter writes to, when it is one at one device pixel per
// pixel and the painter only moves by whole pixels; otherwise null.
const QImage* mirrorableDevice(const QPainter& painter)
{
    // The engine's device is asked because a widget's painter may really write to a backing image.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || device->devicePixelRatio() != 1)
        return nullptr;
    const QTransform& place = painter.deviceTransform();
    if (place.type() > QTransform::TxTranslate || place.dx() != std::trunc(place.dx())
        || place.dy() != std::trunc(place.dy()))
        return nullptr;
    return static_cast<const QImage*>(device);
}

} // namespace

bool ZScratchCanvas::Paint(QPainter& target, const QRegion& exposed, const Painting& paint)
{
    const QImage* device = exposed.rectCount() > 1 ? mirrorableDevice(target) : nullptr;
    if (!device) {
        paint(target);
        return false;
    }
    if (image_.size() != device->size() || image_.format() != device->format())
        image_ = QImage(device->size(), device->format());
    // Fonts given in points come out the size they have on the window.
    constexpr double kMetresPerInch = 0.0254;
    // For 96 dots per inch this gives 96 / 0.0254, rounded to 3780.
    image_.setDotsPerMeterX(qRound(target.device()->logicalDpiX() / kMetresPerInch));
    image_.setDotsPerMeterY(qRound(target.device()->logicalDpiY() / kMetresPerInch));
    {
        // The block ends this painter before the image is read below.
        QPainter scratch(&image_);
        scratch.setTransform(target.deviceTransform());
        scratch.setRenderHints(target.renderHints());
        scratch.setPen(target.pen());
        scratch.setBrush(target.brush());
        scratch.setFont(target.font());
        scratch.setLayoutDirection(target.layoutDirection());
        paint(scratch);
    }
    // The bounding rectangle may include pixels outside exposed, so the target's own clip must
    // keep those from being overwritten. paint must cover all of exposed, since image_ still holds
    // earlier pixels.
    const QRect area = exposed.boundingRect();
    // The casts lose nothing: mirrorableDevice accepted whole-pixel shifts only.
    const QPoint offset(static_cast<int>(target.deviceTransform().dx()),
                        static_cast<int>(target.deviceTransform().dy()));
    target.save();
    target.setCompositionMode(QPainter::CompositionMode_Source);
    target.drawImage(area, image_, area.translated(offset));
    target.restore();
    return true;
}

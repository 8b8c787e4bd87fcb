#pragma once

#include <QImage>

#include <functional>

class QPainter;
class QRegion;

// Paints a window's content through an image laid out like the painter's
// device when the area to paint is not one rectangle, as when another
// window lies over part of it. Under such a clip the raster engine blends
// antialiased lines a few pixels at a time through the clip's spans; on the
// image, clipped by rectangles only, it writes them directly, which costs a
// fraction. The pixels are the same: the image has the device's size,
// format and the painter's placement, so lines are cut at the same edges.
class ZScratchCanvas {
public:
    using Painting = std::function<void(QPainter&)>;

    // Runs paint on target, or on the image and copies the exposed part
    // (widget coordinates) over; true when it went through the image.
    bool Paint(QPainter& target, const QRegion& exposed, const Painting& paint);

private:
    // Kept between paints: only the pixels the window covers are ever
    // touched, and a repaint then writes into memory already mapped.
    QImage image_;
};

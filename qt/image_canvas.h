#pragma once
// A Canvas that writes into a backing QImage (32 bits a pixel) in device pixels: the
// logical rectangle the core names covers logical × devicePixelRatio pixels, filled by
// the core's own nearest-neighbour copy, and the rectangle is reported as changed.
#include <QImage>
#include <QRect>
#include <functional>

#include "platform/canvas.h"

namespace zarn {

class ImageCanvas final : public Canvas {
public:
    explicit ImageCanvas(QImage& image) : Image(image) {}
    void CopyScaled(const Bitmap& source, Rect from, Rect to) override;

    // Told of each changed rectangle, in logical pixels; off while a whole repaint runs.
    std::function<void(const QRect&)> OnChanged;
    bool ReportChanges = true;

private:
    QImage& Image;
};

// The device-pixel span of a logical span, rounded so that neighbouring cells meet.
int DeviceEdge(int logical, qreal ratio);

}  // namespace zarn

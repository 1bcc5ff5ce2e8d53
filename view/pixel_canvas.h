#pragma once
// A canvas that draws into a picture of its own: the field's backing image on the
// desktop, and what tests look at.
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace zarn {

class PixelCanvas final : public Canvas {
public:
    PixelCanvas(int32_t width, int32_t height, uint32_t fill = 0xFF000000);

    // A fresh picture of the new size, all `fill`.
    void Resize(int32_t width, int32_t height, uint32_t fill = 0xFF000000);

    // Nearest neighbour: target pixel (x, y) of `to` takes source pixel
    // (from.X + x·from.Width / to.Width, from.Y + y·from.Height / to.Height).
    // Whatever lies outside either picture is left alone.
    void CopyScaled(const Bitmap& source, Rect from, Rect to) override;

    Bitmap Image;
};

}  // namespace zarn

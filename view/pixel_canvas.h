#pragma once
// A canvas that draws into a picture of its own: what tests, benchmarks and the
// pattern preview look at.
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace zarn {

class PixelCanvas final : public Canvas {
public:
    PixelCanvas(int32_t width, int32_t height, uint32_t fill = 0xFF000000);

    // A fresh picture of the new size, all `fill`.
    void Resize(int32_t width, int32_t height, uint32_t fill = 0xFF000000);

    // By CopyNearest, the same scaler the desktop's canvas uses.
    void CopyScaled(const Bitmap& source, Rect from, Rect to) override;

    Bitmap Image;
};

}  // namespace zarn

#include "view/pixel_canvas.h"

#include <algorithm>

namespace zarn {

PixelCanvas::PixelCanvas(int32_t width, int32_t height, uint32_t fill) { Resize(width, height, fill); }

void PixelCanvas::Resize(int32_t width, int32_t height, uint32_t fill) {
    Image.Width = std::max(width, 0);
    Image.Height = std::max(height, 0);
    Image.Pixels.assign(static_cast<size_t>(Image.Width) * Image.Height, fill);
}

void PixelCanvas::CopyScaled(const Bitmap& source, Rect from, Rect to) {
    if (from.Width <= 0 || from.Height <= 0 || to.Width <= 0 || to.Height <= 0 || source.Empty()) return;
    const int32_t left = std::max(to.X, 0);
    const int32_t right = std::min<int64_t>(int64_t{to.X} + to.Width, Image.Width);
    const int32_t top = std::max(to.Y, 0);
    const int32_t bottom = std::min<int64_t>(int64_t{to.Y} + to.Height, Image.Height);
    for (int32_t y = top; y < bottom; ++y) {
        int64_t sy = from.Y + (int64_t{y - to.Y} * from.Height) / to.Height;
        if (sy < 0 || sy >= source.Height) continue;
        const uint32_t* sourceRow = &source.Pixels[static_cast<size_t>(sy) * source.Width];
        uint32_t* targetRow = &Image.Pixels[static_cast<size_t>(y) * Image.Width];
        for (int32_t x = left; x < right; ++x) {
            int64_t sx = from.X + (int64_t{x - to.X} * from.Width) / to.Width;
            if (sx >= 0 && sx < source.Width) targetRow[x] = sourceRow[sx];
        }
    }
}

}  // namespace zarn

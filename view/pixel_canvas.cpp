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
    // Source columns step by whole pixels plus a remainder, as floor(k · from / to) does.
    const int32_t step = from.Width / to.Width;
    const int32_t carry = from.Width % to.Width;
    const int64_t firstOffset = int64_t{left - to.X} * from.Width;
    for (int32_t y = top; y < bottom; ++y) {
        int64_t sy = from.Y + (int64_t{y - to.Y} * from.Height) / to.Height;
        if (sy < 0 || sy >= source.Height) continue;
        const uint32_t* sourceRow = &source.Pixels[static_cast<size_t>(sy) * source.Width];
        uint32_t* targetRow = &Image.Pixels[static_cast<size_t>(y) * Image.Width];
        if (from.Width == to.Width) {  // one to one: the usual cell size
            const int64_t shift = int64_t{from.X} - to.X;
            const int64_t begin = std::max<int64_t>(left, -shift);
            const int64_t end = std::min<int64_t>(right, source.Width - shift);
            if (begin < end) std::copy(sourceRow + begin + shift, sourceRow + end + shift, targetRow + begin);
            continue;
        }
        int64_t sx = from.X + firstOffset / to.Width;
        int32_t remainder = static_cast<int32_t>(firstOffset % to.Width);
        for (int32_t x = left; x < right; ++x) {
            if (sx >= 0 && sx < source.Width) targetRow[x] = sourceRow[sx];
            sx += step;
            remainder += carry;
            if (remainder >= to.Width) {
                remainder -= to.Width;
                ++sx;
            }
        }
    }
}

}  // namespace zarn

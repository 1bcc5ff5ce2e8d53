/*
 * Keeps a tightly packed picture, its stride equal to its width, and hands it to CopyNearest as
 * the target; negative sizes become zero, which leaves an empty picture that copies do not touch.
 */
#include "view/pixel_canvas.h"

#include <algorithm>

#include "view/nearest_copy.h"

namespace zarn {

PixelCanvas::PixelCanvas(int32_t width, int32_t height, uint32_t fill) { Resize(width, height, fill); }

void PixelCanvas::Resize(int32_t width, int32_t height, uint32_t fill) {
    Image.Width = std::max(width, 0);
    Image.Height = std::max(height, 0);
    Image.Pixels.assign(static_cast<size_t>(Image.Width) * Image.Height, fill);
}

void PixelCanvas::CopyScaled(const Bitmap& source, Rect from, Rect to) {
    CopyNearest(source, from, {Image.Pixels.data(), Image.Width, Image.Height, static_cast<size_t>(Image.Width)}, to);
}

}  // namespace zarn

#pragma once
// The one scaler the field is drawn with: nearest neighbour, into 32-bit pixels that
// the caller owns (a PixelCanvas's picture, the desktop's backing image).
#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace zarn {

// Rows of 32-bit pixels, Stride pixels apart (a toolkit image pads its rows).
struct PixelTarget {
    uint32_t* Pixels = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    size_t Stride = 0;
};

// Target pixel (x, y) of `to` takes source pixel
// (from.X + (x - to.X)·from.Width / to.Width, from.Y + (y - to.Y)·from.Height / to.Height)
// as it is: a Bitmap is opaque already. Whatever lies outside either picture is left alone, and so is
// everything when a rectangle is empty or the source holds fewer pixels than it claims.
void CopyNearest(const Bitmap& source, Rect from, PixelTarget target, Rect to);

}  // namespace zarn

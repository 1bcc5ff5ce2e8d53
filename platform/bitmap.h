#pragma once
// A picture in the display's format: 32-bit pixels 0xAARRGGBB (alpha always 0xFF),
// rows from the top. The tile sheet is held as one of these once it is decoded.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarn {

struct Bitmap {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;  // Width * Height, row-major from the top

    uint32_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

}  // namespace zarn

#pragma once
// Device-independent bitmaps as paint programs write them, turned into the display's
// format. Nothing outside the given bytes is ever read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/bitmap.h"

namespace zarn {

// Larger pictures are refused before anything is allocated for them.
inline constexpr int64_t MaxDibPixels = int64_t{1} << 22;

// `info` starts with the info header (BITMAPINFOHEADER of 40 bytes or one of its later
// versions of 52, 56, 108 or 124 bytes), followed by bit masks and the colour table;
// the pixel rows start at `pixelOffset` within it. Rows are stored bottom-up.
// Accepted: 1, 4 and 8 bits with a colour table, RLE8 and RLE4, 16, 24 and 32 bits
// plain or with bit fields. None when the bytes do not hold a complete picture.
std::optional<Bitmap> DecodeDib(std::span<const uint8_t> info, size_t pixelOffset);

}  // namespace zarn

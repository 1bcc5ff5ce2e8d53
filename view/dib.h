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

// The most bytes the info header, its bit masks and a full colour table can take: what
// must be read ahead of the pixel rows, wherever those start.
inline constexpr size_t MaxDibHeadBytes = 124 + 256 * 4;

// `info` starts with the info header (BITMAPINFOHEADER of 40 bytes or one of its later
// versions of 52, 56, 108 or 124 bytes), followed by bit masks and the colour table;
// `rows` holds the pixel rows, stored bottom-up. Accepted: 1, 4 and 8 bits with a colour
// table, RLE8 and RLE4, 16, 24 and 32 bits plain or with bit fields. None when the
// bytes do not hold a complete picture.
std::optional<Bitmap> DecodeDib(std::span<const uint8_t> info, std::span<const uint8_t> rows);

// As above, with the rows at `pixelOffset` within `info`.
std::optional<Bitmap> DecodeDib(std::span<const uint8_t> info, size_t pixelOffset);

// Whether `info` starts with a header of a kind the decoder reads: its size, bit depth
// and compression, whatever follows them.
bool DibKindKnown(std::span<const uint8_t> info);

// How many bytes of pixel rows the picture `info` declares can need: exactly its rows
// when they are not compressed; for RLE twice what the least thrifty encoder writes (a
// run of one for every pixel), which leaves room for a writer's odd choices. None when
// `info` holds no picture of a known layout.
std::optional<size_t> DibRowBytes(std::span<const uint8_t> info);

}  // namespace zarn

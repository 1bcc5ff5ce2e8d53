/*
 * Turns a device-independent bitmap held in memory into a Bitmap of opaque pixels, top row first.
 * ReadFormat checks the header and gathers what the pixels need, bit masks or a colour table, into
 * a Format; DecodeRows or DecodeRle then fills the picture from it. No pixels are allocated until
 * the header has passed, and a failure at any step gives no picture rather than a partial one.
 * DibRowBytes runs the same checks to size the row data, while DibKindKnown looks at the header
 * alone.
 */
#include "view/dib.h"

#include <array>
#include <bit>

namespace zarn {

namespace {

enum : uint32_t {
    BiRgb = 0,
    BiRle8 = 1,
    BiRle4 = 2,
    BiBitfields = 3,
    BiAlphaBitfields = 6,
};

constexpr uint32_t OpaqueBlack = 0xFF000000;

// Bounds-checked little-endian reads over the bytes we were given.
struct Bytes {
    std::span<const uint8_t> Data;

    // Subtracts instead of adding offset and count, so a huge value cannot wrap round and pass.
    bool Has(size_t offset, size_t count) const {
        return offset <= Data.size() && count <= Data.size() - offset;
    }
    // The reads do not check their range themselves: a successful Has must cover it first.
    uint32_t U16(size_t at) const { return Data[at] | (Data[at + 1] << 8); }
    uint32_t U32(size_t at) const {
        // The top byte is widened before the shift, as shifting an int by 24 would reach its sign
        // bit.
        return Data[at] | (Data[at + 1] << 8) | (Data[at + 2] << 16) | (uint32_t{Data[at + 3]} << 24);
    }
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
};

struct Channel {
    uint32_t Mask = 0;
    int Shift = 0;
    uint32_t Max = 0;
};

Channel MakeChannel(uint32_t mask) {
    // A zero mask has no lowest set bit: the shift would be 32, which is undefined. Max stays 0,
    // and Scale then gives 0.
    if (mask == 0) return {};
    int shift = std::countr_zero(mask);
    // The mask 0x03E0 gives shift 5 and max 31.
    return {mask, shift, mask >> shift};
}

// Any field width to eight bits: the nearest of 0..255 to value × 255 / max. For 5 and 6
// bits this is one off the bit replication some programs use for 4 of the 32 and 10 of
// the 64 values (5-bit 3 gives 25, replication 24); one rule serves every mask.
uint32_t Scale(uint32_t pixel, const Channel& channel) {
    if (channel.Max == 0) return 0;
    // 64 bits, because a wide mask's value times 255 overflows 32.
    uint64_t value = (pixel & channel.Mask) >> channel.Shift;
    if (channel.Max == 255) return static_cast<uint32_t>(value);
    // Adding half of max rounds to the nearest: 5-bit 16 gives (4080 + 15) / 31 = 132.
    return static_cast<uint32_t>((value * 255 + channel.Max / 2) / channel.Max);
}

// Bits decides which of the two colour members ReadFormat fills; the other keeps its zeros.
struct Format {
    int32_t Width = 0;
    int32_t Height = 0;
    uint32_t Bits = 0;
    uint32_t Compression = 0;
    std::array<Channel, 3> Rgb{};               // for 16, 24 and 32 bits
    std::array<uint32_t, 256> Palette{};        // for 1, 4 and 8 bits
};

bool KnownHeaderSize(uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool KnownLayout(uint32_t bits, uint32_t compression) {
    switch (compression) {
    case BiRgb: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BiRle8: return bits == 8;
    case BiRle4: return bits == 4;
    case BiBitfields:
    case BiAlphaBitfields: return bits == 16 || bits == 24 || bits == 32;
    default: return false;
    }
}

// Masks follow a 40-byte header; the later headers carry them inside.
bool ReadMasks(const Bytes& in, uint32_t headerSize, Format& format, size_t& tableStart) {
    std::array<uint32_t, 3> masks{};
    if (format.Compression == BiBitfields || format.Compression == BiAlphaBitfields) {
        size_t count = format.Compression == BiAlphaBitfields ? 4 : 3;
        if (headerSize == 40) {
            if (!in.Has(40, count * 4)) return false;
            tableStart += count * 4;
        }
        // Both cases find the masks at offset 40: right behind a 40-byte header, or inside a
        // header of 52 bytes or more. The alpha mask is not read, since decoded pixels are opaque.
        masks = {in.U32(40), in.U32(44), in.U32(48)};
    } else if (format.Bits == 16) {
        masks = {0x7C00, 0x03E0, 0x001F};
    } else {
        masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    for (size_t i = 0; i < 3; ++i) format.Rgb[i] = MakeChannel(masks[i]);
    return true;
}

bool ReadPalette(const Bytes& in, uint32_t colourCount, size_t tableStart, Format& format) {
    // Entries the file does not supply stay black, so a pixel index beyond a short table still
    // finds a colour.
    format.Palette.fill(OpaqueBlack);
    size_t entries = size_t{1} << format.Bits;
    // Zero or too large a count means the full table: at 4 bits, 10 gives 10 entries, but 0 or 300
    // gives 16.
    if (colourCount != 0 && colourCount < entries) entries = colourCount;
    if (!in.Has(tableStart, entries * 4)) return false;
    for (size_t i = 0; i < entries; ++i) {
        size_t at = tableStart + i * 4;  // blue, green, red, unused
        format.Palette[i] = OpaqueBlack | (uint32_t{in.Data[at + 2]} << 16) | (in.Data[at + 1] << 8) | in.Data[at];
    }
    return true;
}

std::optional<Format> ReadFormat(const Bytes& in) {
    if (!in.Has(0, 40)) return std::nullopt;
    uint32_t headerSize = in.U32(0);
    if (!KnownHeaderSize(headerSize) || !in.Has(0, headerSize)) return std::nullopt;
    Format format;
    format.Width = in.I32(4);
    format.Height = in.I32(8);
    format.Bits = in.U16(14);
    format.Compression = in.U32(16);
    // This also refuses a negative height, the format's mark for rows stored top-down.
    if (format.Width <= 0 || format.Height <= 0) return std::nullopt;
    // Multiplied in 64 bits, as two large 32-bit sides would overflow.
    if (int64_t{format.Width} * format.Height > MaxDibPixels) return std::nullopt;
    // Must come before the masks and palette are read: it limits Bits to 8 in ReadPalette, so the
    // table fits its 256 entries.
    if (!KnownLayout(format.Bits, format.Compression)) return std::nullopt;
    size_t tableStart = headerSize;
    if (format.Bits > 8) {
        if (!ReadMasks(in, headerSize, format, tableStart)) return std::nullopt;
    } else if (!ReadPalette(in, in.U32(32), tableStart, format)) {
        return std::nullopt;
    }
    return format;
}

bool IsRle(const Format& format) { return format.Compression == BiRle8 || format.Compression == BiRle4; }

// Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 whole words
// since division rounds down, so 16 bytes.
size_t RowStride(const Format& format) { return (static_cast<size_t>(format.Width) * format.Bits + 31) / 32 * 4; }

bool DecodeRows(std::span<const uint8_t> rows, const Format& format, Bitmap& out) {
    size_t stride = RowStride(format);
    // Dividing avoids an overflowing product. The stride is at least 4 because the width is
    // positive.
    if (rows.size() / stride < static_cast<size_t>(format.Height)) return false;
    size_t bytesPerPixel = format.Bits / 8;
    for (int32_t row = 0; row < format.Height; ++row) {
        const uint8_t* source = rows.data() + row * stride;
        uint32_t* target = &out.Pixels[static_cast<size_t>(format.Height - 1 - row) * format.Width];
        for (int32_t x = 0; x < format.Width; ++x) {
            if (format.Bits <= 8) {
                size_t bit = static_cast<size_t>(x) * format.Bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 starts at bit 4,
                // so the shift is 8 - 4 - 4 = 0 and the low half is taken.
                uint32_t index = (source[bit / 8] >> (8 - format.Bits - bit % 8)) & ((1u << format.Bits) - 1);
                target[x] = format.Palette[index];
                continue;
            }
            const uint8_t* p = source + x * bytesPerPixel;
            uint32_t value = 0;
            // Pixels are little-endian, so the first byte is the lowest.
            for (size_t i = 0; i < bytesPerPixel; ++i) value |= uint32_t{p[i]} << (8 * i);
            target[x] = OpaqueBlack | (Scale(value, format.Rgb[0]) << 16) |
                        (Scale(value, format.Rgb[1]) << 8) | Scale(value, format.Rgb[2]);
        }
    }
    return true;
}

// RLE8 and RLE4. Pixels the stream skips keep colour 0. A run that would leave its
// row or the picture, or a stream that ends before its end-of-bitmap mark, is refused.
bool DecodeRle(std::span<const uint8_t> stream, const Format& format, Bitmap& out) {
    const bool four = format.Compression == BiRle4;
    int32_t x = 0;
    int32_t row = 0;  // from the bottom
    // Writes one pixel and moves right, or returns false at the edge; both kinds of run rely on
    // this for their bounds.
    auto put = [&](uint32_t index) {
        if (x >= format.Width || row >= format.Height) return false;
        out.Pixels[static_cast<size_t>(format.Height - 1 - row) * format.Width + x++] = format.Palette[index];
        return true;
    };
    size_t at = 0;
    // at never passes the end, since every advance is checked first, so the subtraction cannot
    // wrap.
    while (stream.size() - at >= 2) {
        uint32_t count = stream[at];
        uint32_t value = stream[at + 1];
        at += 2;
        if (count > 0) {
            for (uint32_t i = 0; i < count; ++i) {
                // In RLE4 the two halves of the byte alternate: count 3 with 0x12 gives 1, 2, 1.
                uint32_t index = !four ? value : (i % 2 == 0 ? value >> 4 : value & 0xF);
                if (!put(index)) return false;
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            // row may equal Height, because some writers end the last row too before the end of
            // the bitmap. put then refuses further pixels.
            if (++row > format.Height) return false;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // move right and up
            if (stream.size() - at < 2) return false;
            x += stream[at];
            row += stream[at + 1];
            at += 2;
            // Resting just past the last column or row is allowed; drawing there is not.
            if (x > format.Width || row > format.Height) return false;
        } else {  // a run of literal pixels, padded to a 16-bit boundary
            // Five RLE4 pixels take 3 bytes and are padded to 4.
            size_t bytes = four ? (value + 1) / 2 : value;
            size_t padded = bytes + (bytes & 1);
            if (stream.size() - at < padded) return false;
            for (uint32_t i = 0; i < value; ++i) {
                uint8_t byte = stream[at + (four ? i / 2 : i)];
                uint32_t index = !four ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0xF);
                if (!put(index)) return false;
            }
            at += padded;
        }
    }
    return false;
}

}  // namespace

std::optional<Bitmap> DecodeDib(std::span<const uint8_t> info, std::span<const uint8_t> rows) {
    std::optional<Format> format = ReadFormat(Bytes{info});
    if (!format) return std::nullopt;
    Bitmap out;
    out.Width = format->Width;
    out.Height = format->Height;
    bool rle = IsRle(*format);
    // RLE streams may skip pixels, so the picture starts out in colour 0, which is why the palette
    // must be read first.
    out.Pixels.assign(static_cast<size_t>(out.Width) * out.Height, rle ? format->Palette[0] : OpaqueBlack);
    bool complete = rle ? DecodeRle(rows, *format, out) : DecodeRows(rows, *format, out);
    if (!complete) return std::nullopt;
    return out;
}

std::optional<Bitmap> DecodeDib(std::span<const uint8_t> info, size_t pixelOffset) {
    // An offset equal to the size passes here, but leaves no rows, and the decoder refuses that.
    if (pixelOffset > info.size()) return std::nullopt;
    return DecodeDib(info, info.subspan(pixelOffset));
}

bool DibKindKnown(std::span<const uint8_t> info) {
    const Bytes in{info};
    return in.Has(0, 40) && KnownHeaderSize(in.U32(0)) && KnownLayout(in.U16(14), in.U32(16));
}

// The masks or colour table must already be in info, because ReadFormat fails without them.
std::optional<size_t> DibRowBytes(std::span<const uint8_t> info) {
    std::optional<Format> format = ReadFormat(Bytes{info});
    if (!format) return std::nullopt;
    size_t height = static_cast<size_t>(format->Height);
    if (!IsRle(*format)) return RowStride(*format) * height;
    // Two bytes a pixel, an end of line a row, the end of the bitmap; then doubled.
    size_t pixels = static_cast<size_t>(format->Width) * height;
    // A 2 by 2 picture gives 2 * (8 + 4 + 2) = 28. MaxDibPixels keeps the sum small.
    return 2 * (2 * pixels + 2 * height + 2);
}

}  // namespace zarn

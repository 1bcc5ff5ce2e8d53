#pragma once
// Writes bitmap files the way paint programs do, in every layout the loader accepts,
// so that each test makes exactly the file it needs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zarn::testing {

enum : uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3, BiAlphaBitfields = 6 };

struct BmpLayout {
    uint32_t HeaderSize = 40;
    uint16_t Bits = 24;
    uint32_t Compression = BiRgb;
    std::array<uint32_t, 4> Masks{};  // red, green, blue, alpha: for bit fields
    uint32_t ColoursUsed = 0;         // 0: the full table
    int32_t Width = 384;
    int32_t Height = 32;
    // RLE: the last row too ends with an end-of-line before the end of the bitmap, as
    // ImageMagick's writer lays it out; otherwise the end of the bitmap ends it.
    bool EndEveryRow = false;
};

using Bytes = std::vector<uint8_t>;

// Least significant byte first, as the format stores its numbers; the buffer must already reach
// past the written bytes.
inline void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
inline void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// The file around a header, colour table and pixel data.
inline Bytes AssembleBmp(const BmpLayout& layout, const std::vector<uint32_t>& palette, const Bytes& pixels) {
    // Only the 40-byte header is followed by masks of their own; the longer ones hold them inside
    // the header.
    bool separateMasks = layout.HeaderSize == 40 &&
                         (layout.Compression == BiBitfields || layout.Compression == BiAlphaBitfields);
    size_t maskBytes = separateMasks ? (layout.Compression == BiAlphaBitfields ? 16 : 12) : 0;
    // For a 40-byte header and 256 colours without masks this is 14 + 40 + 0 + 1024 = 1078.
    size_t offBits = 14 + layout.HeaderSize + maskBytes + palette.size() * 4;
    Bytes file(offBits, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 10, static_cast<uint32_t>(offBits));
    Put32(file, 14, layout.HeaderSize);
    Put32(file, 18, static_cast<uint32_t>(layout.Width));
    Put32(file, 22, static_cast<uint32_t>(layout.Height));
    Put16(file, 26, 1);
    Put16(file, 28, layout.Bits);
    Put32(file, 30, layout.Compression);
    Put32(file, 34, static_cast<uint32_t>(pixels.size()));
    Put32(file, 38, 2835);
    Put32(file, 42, 2835);
    Put32(file, 46, layout.ColoursUsed);
    // Offset 54 serves both cases: right behind a 40-byte header, or the mask fields within a
    // longer one.
    size_t masksAt = 14 + 40;
    for (size_t i = 0; i < 4; ++i) {
        // A 52-byte header has room for three masks, since 40 + 12 is not below 52; from 56 bytes
        // on the alpha mask is written too.
        if (separateMasks ? i * 4 < maskBytes : 40 + i * 4 < layout.HeaderSize) Put32(file, masksAt + i * 4, layout.Masks[i]);
    }
    if (layout.HeaderSize >= 108) Put32(file, 14 + 56, 0x73524742);  // 'sRGB'
    if (layout.HeaderSize >= 124) Put32(file, 14 + 108, 4);           // picture intent
    size_t tableAt = 14 + layout.HeaderSize + maskBytes;
    // The top byte of a table entry is reserved and is cleared, so colours may be passed with
    // alpha.
    for (size_t i = 0; i < palette.size(); ++i) Put32(file, tableAt + i * 4, palette[i] & 0xFFFFFF);
    file.insert(file.end(), pixels.begin(), pixels.end());
    Put32(file, 2, static_cast<uint32_t>(file.size()));
    return file;
}

// One row of RLE8 or RLE4: runs of three or more equal pixels are encoded, the rest
// goes out as literal runs (or short encoded runs when fewer than three).
inline void EncodeRleRow(Bytes& out, const uint8_t* row, int32_t width, bool four) {
    auto literal = [&](int32_t from, int32_t count) {
        // After a zero byte, the counts 0, 1 and 2 mean end of line, end of bitmap and a move, so
        // a literal run needs at least three pixels.
        if (count < 3) {
            for (int32_t i = 0; i < count; ++i) {
                out.push_back(1);
                out.push_back(four ? static_cast<uint8_t>(row[from + i] << 4) : row[from + i]);
            }
            return;
        }
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(count));
        size_t start = out.size();
        for (int32_t i = 0; i < count; ++i) {
            if (!four) {
                out.push_back(row[from + i]);
            } else if (i % 2 == 0) {
                out.push_back(static_cast<uint8_t>(row[from + i] << 4));
            } else {
                // The second pixel of a pair fills the low half of the byte just written; indices
                // must therefore stay below 16.
                out.back() |= row[from + i];
            }
        }
        // Literal data is padded to an even length: five RLE4 pixels take three bytes and one of
        // padding.
        if ((out.size() - start) % 2) out.push_back(0);
    };
    int32_t x = 0;
    int32_t pending = 0;  // literal pixels gathered before x
    while (x < width) {
        int32_t run = 1;
        while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
        // The pixels 1 1 1 1 2 3 become the pairs (4, 1), (1, 2), (1, 3): one run, then two
        // leftovers too few for a literal.
        if (run >= 3) {
            literal(x - pending, pending);
            pending = 0;
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(four ? static_cast<uint8_t>(row[x] << 4 | row[x]) : row[x]);
            x += run;
        } else {
            ++pending;
            ++x;
            // The count is a single byte, so a full literal goes out before it could overflow.
            if (pending == 255) {
                literal(x - pending, pending);
                pending = 0;
            }
        }
    }
    literal(x - pending, pending);
}

// Indices are top row first, as the picture is seen.
inline Bytes IndexedBmp(const BmpLayout& layout, const std::vector<uint32_t>& palette, const std::vector<uint8_t>& indices) {
    Bytes pixels;
    const int32_t w = layout.Width;
    for (int32_t row = 0; row < layout.Height; ++row) {
        const uint8_t* line = &indices[static_cast<size_t>(layout.Height - 1 - row) * w];
        if (layout.Compression == BiRle8 || layout.Compression == BiRle4) {
            EncodeRleRow(pixels, line, w, layout.Compression == BiRle4);
            const bool last = row + 1 == layout.Height;
            if (!last || layout.EndEveryRow) pixels.insert(pixels.end(), {0, 0});  // end of line
            if (last) pixels.insert(pixels.end(), {0, 1});                        // end of bitmap
            continue;
        }
        size_t stride = (static_cast<size_t>(w) * layout.Bits + 31) / 32 * 4;
        size_t base = pixels.size();
        pixels.resize(base + stride, 0);
        for (int32_t x = 0; x < w; ++x) {
            size_t bit = static_cast<size_t>(x) * layout.Bits;
            pixels[base + bit / 8] |= static_cast<uint8_t>(line[x] << (8 - layout.Bits - bit % 8));
        }
    }
    return AssembleBmp(layout, palette, pixels);
}

// Scales an 8-bit value to the mask's width with rounding, then moves it into place. The mask must
// be one unbroken group of bits. For 128 and 0x7C00 the shift is 10 and the maximum 31, so (128 *
// 31 + 127) / 255 = 16 and the result is 0x4000.
inline uint32_t PackChannel(uint32_t value8, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    uint32_t max = mask >> shift;
    return static_cast<uint32_t>((uint64_t{value8} * max + 127) / 255) << shift & mask;
}

// 16, 24 or 32 bits; colours 0xRRGGBB, top row first. Plain layouts use the masks the
// format implies.
inline Bytes TrueColourBmp(BmpLayout layout, const std::vector<uint32_t>& colours) {
    std::array<uint32_t, 4> masks = layout.Masks;
    if (layout.Compression == BiRgb) {
        masks = layout.Bits == 16 ? std::array<uint32_t, 4>{0x7C00, 0x3E0, 0x1F, 0}
                                  : std::array<uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
    }
    Bytes pixels;
    const int32_t w = layout.Width;
    const size_t bytes = layout.Bits / 8;
    const size_t stride = (static_cast<size_t>(w) * layout.Bits + 31) / 32 * 4;
    for (int32_t row = 0; row < layout.Height; ++row) {
        size_t base = pixels.size();
        pixels.resize(base + stride, 0);
        for (int32_t x = 0; x < w; ++x) {
            uint32_t c = colours[static_cast<size_t>(layout.Height - 1 - row) * w + x];
            // The alpha mask is set whole, which makes each pixel fully opaque; plain layouts have
            // none, so their spare bits stay zero.
            uint32_t v = PackChannel(c >> 16 & 0xFF, masks[0]) | PackChannel(c >> 8 & 0xFF, masks[1]) |
                         PackChannel(c & 0xFF, masks[2]) | masks[3];
            for (size_t i = 0; i < bytes; ++i) pixels[base + x * bytes + i] = (v >> (8 * i)) & 0xFF;
        }
    }
    return AssembleBmp(layout, {}, pixels);
}

}  // namespace zarn::testing

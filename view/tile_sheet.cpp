#include "view/tile_sheet.h"

#include <algorithm>
#include <new>

#include "view/dib.h"

namespace zarn {

namespace {

uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
}

std::nullopt_t Refused(SheetDecode& decode, SheetWhy why) {
    decode.Why = why;
    return std::nullopt;
}

// What follows the file header, as far as bfSize and the file both go. A bfSize past
// the end of the file is no fault by itself; one that leaves out the file header, as
// some writers do, still covers every pixel.
uint64_t Extent(std::span<const uint8_t> fileHeader, uint64_t fileSize) {
    return std::min<uint64_t>(U32(fileHeader.data() + 2), fileSize - SheetFileHeaderSize);
}

// What the terminal is told of a header that is not the pattern's: a file of another
// kind altogether, or a bitmap of another shape. A 12-byte core header holds its size in
// 16-bit words, which read as nonsense here: it is a kind the decoder does not read.
SheetWhy ShapeFault(std::span<const uint8_t> fileHeader, std::span<const uint8_t> info) {
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') return SheetWhy::NotBitmap;
    return U32(info.data()) == 12 ? SheetWhy::UnknownKind : SheetWhy::WrongSize;
}

// The bytes of `file` a step asks for, as a reader of the file would get them.
std::span<const uint8_t> Within(std::span<const uint8_t> file, const SheetBytes& bytes) {
    if (bytes.Offset >= file.size()) return {};
    return file.subspan(bytes.Offset, std::min<uint64_t>(bytes.Count, file.size() - bytes.Offset));
}

// Where the info header, its masks and its colour table lie; none when the file is too
// short for them.
std::optional<SheetBytes> SheetInfoBytes(std::span<const uint8_t> fileHeader, uint64_t fileSize, SheetDecode& decode) {
    if (fileHeader.size() < SheetFileHeaderSize || fileSize < SheetFileHeaderSize) return Refused(decode, SheetWhy::TooShort);
    // Only what the headers speak of is read: the info header with its masks and colour
    // table, then the rows of the declared layout from bfOffBits on, whatever lies
    // between (a colour profile, a gap) or beyond. So a file of gigabytes costs no more
    // than a real pattern, wherever its rows start.
    return SheetBytes{SheetFileHeaderSize, std::min<uint64_t>(Extent(fileHeader, fileSize), MaxDibHeadBytes)};
}

// Where the pixel rows lie, from the info header read (fewer bytes when the file ended
// first); none, with the figures set, when the headers are no pattern's.
std::optional<SheetBytes> SheetRowBytes(std::span<const uint8_t> fileHeader, uint64_t fileSize,
                                        std::span<const uint8_t> info, SheetDecode& decode) {
    // The width and height at file offsets 18 and 22, whatever header holds them: a
    // 12-byte core header fails here, and so does a top-down picture.
    if (info.size() < 12) return Refused(decode, SheetWhy::TooShort);
    decode.Width = static_cast<int32_t>(U32(&info[4]));
    decode.Height = static_cast<int32_t>(U32(&info[8]));
    if (decode.Width != SheetWidth || decode.Height != SheetHeight) return Refused(decode, ShapeFault(fileHeader, info));
    std::optional<size_t> rowBytes = DibRowBytes(info);
    if (!rowBytes) {
        if (info.size() >= 20) {
            decode.Bits = info[14] | (info[15] << 8);
            decode.Compression = U32(&info[16]);
        }
        // A known kind that still gives no rows has its masks or colour table cut short.
        return Refused(decode, info.size() >= 40 && !DibKindKnown(info) ? SheetWhy::UnknownKind : SheetWhy::TooShort);
    }
    const uint64_t extent = Extent(fileHeader, fileSize);
    const uint32_t pixelOffset = U32(fileHeader.data() + 10);
    if (pixelOffset < SheetFileHeaderSize || pixelOffset - SheetFileHeaderSize > extent) {
        return Refused(decode, SheetWhy::Damaged);
    }
    return SheetBytes{pixelOffset, std::min<uint64_t>(*rowBytes, extent - (pixelOffset - SheetFileHeaderSize))};
}

void DecodeSheetRows(std::span<const uint8_t> info, std::span<const uint8_t> rows, SheetDecode& decode) {
    try {
        decode.Sheet = DecodeDib(info, rows);
        if (!decode.Sheet) decode.Why = SheetWhy::Damaged;
    } catch (const std::bad_alloc&) {
        decode.Why = SheetWhy::NoMemory;
    }
}

}  // namespace

void DecodeSheetFile(std::span<const uint8_t> fileHeader, uint64_t fileSize, const SheetRead& read, SheetDecode& decode) {
    std::vector<uint8_t> info, rows;
    const std::optional<SheetBytes> infoBytes = SheetInfoBytes(fileHeader, fileSize, decode);
    if (!infoBytes || !read(*infoBytes, info)) return;
    const std::optional<SheetBytes> rowBytes = SheetRowBytes(fileHeader, fileSize, info, decode);
    if (!rowBytes || !read(*rowBytes, rows)) return;
    DecodeSheetRows(info, rows, decode);
}

SheetDecode DecodeTileSheet(std::span<const uint8_t> file) {
    SheetDecode decode;
    const std::span<const uint8_t> fileHeader = file.first(std::min(file.size(), SheetFileHeaderSize));
    DecodeSheetFile(fileHeader, file.size(), [file](const SheetBytes& bytes, std::vector<uint8_t>& into) {
        const std::span<const uint8_t> part = Within(file, bytes);
        into.assign(part.begin(), part.end());
        return true;
    }, decode);
    return decode;
}

}  // namespace zarn

#pragma once
// The pattern: the picture of twelve 32 × 32 tiles that the whole field is copied from,
// decoded from the bytes of its file. Whoever reads the file hands the bytes in, a piece
// at a time: the file header says where the info header lies, the info header where the
// rows lie, so that a file of gigabytes is read no further than a real pattern.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace zarn {

inline constexpr int32_t SheetWidth = 384;
inline constexpr int32_t SheetHeight = 32;
inline constexpr int32_t TileCount = 12;

// Tile indices beyond the cell codes.
enum : int32_t {
    TileWall = 10,
    TileStart = 11,
};

// Why a file was refused. The first three are the reader's, which meets the name and
// the file before any byte; the rest are what the bytes are not.
enum class SheetWhy {
    None,
    File,         // the file could not be opened or read: the reader says why
    PathTooLong,  // 256 bytes or more, more than the path buffer holds
    PathHasZero,  // a zero byte would cut the name short
    TooShort,     // ends before its headers do
    NotBitmap,    // not "BM" and not 384 x 32 either: some other kind of file
    WrongSize,    // a picture of another size, or stored top-down (a negative height)
    UnknownKind,  // a header, bit depth or compression the decoder does not read
    Damaged,      // the pixel rows are cut short or do not decode
    NoMemory,
};

// What the bytes made: the sheet, or why not with the figures the headers gave.
struct SheetDecode {
    std::optional<Bitmap> Sheet;
    SheetWhy Why = SheetWhy::None;
    int32_t Width = 0;         // as the header gives them, for WrongSize
    int32_t Height = 0;
    uint32_t Bits = 0;         // and for UnknownKind
    uint32_t Compression = 0;
};

// The bytes of the file at `Offset`: what is to be read next.
struct SheetBytes {
    uint64_t Offset = 0;
    uint64_t Count = 0;
};

inline constexpr size_t SheetFileHeaderSize = 14;

// Reads the bytes a step asks for into `into`, fewer when the file ends first; false when
// the read fails, the reader keeping why.
using SheetRead = std::function<bool(const SheetBytes& bytes, std::vector<uint8_t>& into)>;

// The pattern from the file's first bytes (as many of the 14 as it has) and its size: the
// file header says where the info header, its masks and its colour table lie, and those
// where the rows lie; `read` fetches each. decode.Sheet, or decode.Why (with the figures
// the headers gave) when the bytes make none; nothing more once a read has failed.
void DecodeSheetFile(std::span<const uint8_t> fileHeader, uint64_t fileSize, const SheetRead& read, SheetDecode& decode);

// The three steps on a whole file held in memory.
SheetDecode DecodeTileSheet(std::span<const uint8_t> file);

}  // namespace zarn

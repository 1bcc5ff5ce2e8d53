#pragma once
// The pattern: the picture of twelve 32 × 32 tiles that the whole field is copied from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/file_fault.h"

namespace zarn {

inline constexpr int32_t SheetWidth = 384;
inline constexpr int32_t SheetHeight = 32;
inline constexpr int32_t TileCount = 12;

// Tile indices beyond the cell codes.
enum : int32_t {
    TileWall = 10,
    TileStart = 11,
};

enum class SheetFault {
    None,
    CannotOpen,
    CannotRead,
    NoMemory,
    WrongFormat,
};

// What the user is told, by fault.
std::string_view SheetFaultText(SheetFault fault);

// Why a file was refused, finer than the player's message: for the terminal, where the
// path and the reason can be read together.
enum class SheetWhy {
    None,
    File,         // the file could not be opened or read: SheetLoad::File says why
    PathTooLong,  // 256 bytes or more, more than the path buffer holds
    PathHasZero,  // a zero byte would cut the name short
    TooShort,     // ends before its headers do
    NotBitmap,    // not "BM" and not 384 x 32 either: some other kind of file
    WrongSize,    // a picture of another size, or stored top-down (a negative height)
    UnknownKind,  // a header, bit depth or compression the decoder does not read
    Damaged,      // the pixel rows are cut short or do not decode
    NoMemory,
};

struct SheetLoad {
    std::optional<Bitmap> Sheet;
    SheetFault Fault = SheetFault::None;
    SheetWhy Why = SheetWhy::None;
    FileTrouble File;          // for SheetWhy::File
    std::string Path;          // the file that was opened, or tried, once the data folder had its say
    int32_t Width = 0;         // as the header gives them, for WrongSize
    int32_t Height = 0;
    uint32_t Bits = 0;         // and for UnknownKind
    uint32_t Compression = 0;
};

// Reads and decodes a pattern file and touches nothing else: the new sheet, or why not.
// A relative `path` is looked for in the current directory, then in `dataDirectory`.
SheetLoad ReadTileSheet(const std::string& path, std::string_view dataDirectory);

}  // namespace zarn

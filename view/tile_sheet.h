#pragma once
// The pattern: the picture of twelve 32 × 32 tiles that the whole field is copied from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

enum class SheetFault {
    None,
    CannotOpen,
    CannotRead,
    NoMemory,
    WrongFormat,
};

// What the user is told, by fault.
std::string_view SheetFaultText(SheetFault fault);

struct SheetLoad {
    std::optional<Bitmap> Sheet;
    SheetFault Fault = SheetFault::None;
};

// Reads and decodes a pattern file and touches nothing else: the new sheet, or why not.
// A relative `path` is looked for in the current directory, then in `dataDirectory`.
SheetLoad ReadTileSheet(const std::string& path, std::string_view dataDirectory);

}  // namespace zarn

#include "view/tile_sheet.h"

#include <unistd.h>

#include <algorithm>
#include <new>
#include <span>
#include <vector>

#include "platform/data_files.h"
#include "session/session.h"
#include "view/dib.h"

namespace zarn {

namespace {

constexpr size_t FileHeaderSize = 14;

constexpr std::string_view FaultTexts[] = {
    "",
    "ファイルがオープンできません。",
    "ファイルを読み込みできません。",
    "メモリが足りません。",
    "ファイルの形式が違います。",
};

uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
}

// A longer path would not fit the program's path buffer, and a zero byte would cut it
// short: either way the name that reached the system could be another file's.
bool UsablePath(const std::string& path) {
    return path.size() < PathBufferSize && path.find('\0') == std::string::npos;
}

SheetLoad Fail(SheetFault fault) { return {std::nullopt, fault}; }

// Reads `count` bytes at `offset` into `into`, fewer when the file ends first (it may
// have shrunk since it was opened): a fault when memory or the read fails.
SheetFault ReadAt(int fd, uint64_t offset, size_t count, std::vector<uint8_t>& into) {
    try {
        into.resize(count);
    } catch (const std::bad_alloc&) {
        return SheetFault::NoMemory;
    }
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return SheetFault::CannotRead;
    ssize_t got = ReadUpTo(fd, into.data(), count);
    if (got < 0) return SheetFault::CannotRead;
    into.resize(static_cast<size_t>(got));
    return SheetFault::None;
}

}  // namespace

std::string_view SheetFaultText(SheetFault fault) { return FaultTexts[static_cast<size_t>(fault)]; }

SheetLoad ReadTileSheet(const std::string& path, std::string_view dataDirectory) {
    if (!UsablePath(path)) return Fail(SheetFault::CannotOpen);
    RegularFile file;
    if (!OpenRegularFile(ResolveDataFile(path, dataDirectory), file)) return Fail(SheetFault::CannotOpen);
    const uint64_t fileSize = file.Size;

    uint8_t header[FileHeaderSize];
    ssize_t got = ReadUpTo(file.Fd, header, FileHeaderSize);
    if (got < 0) return Fail(SheetFault::CannotRead);
    if (got < static_cast<ssize_t>(FileHeaderSize) || fileSize < FileHeaderSize) return Fail(SheetFault::WrongFormat);
    uint32_t declaredSize = U32(header + 2);
    uint32_t pixelOffset = U32(header + 10);

    // What follows the file header, as far as bfSize and the file both go. A bfSize past
    // the end of the file is no fault by itself; one that leaves out the file header, as
    // some writers do, still covers every pixel.
    const uint64_t extent = std::min<uint64_t>(declaredSize, fileSize - FileHeaderSize);
    // Only what the headers speak of is read: the info header with its masks and colour
    // table, then the rows of the declared layout from bfOffBits on, whatever lies
    // between (a colour profile, a gap) or beyond. So a file of gigabytes costs no more
    // than a real pattern, wherever its rows start.
    std::vector<uint8_t> info;
    if (SheetFault fault = ReadAt(file.Fd, FileHeaderSize, std::min<uint64_t>(extent, MaxDibHeadBytes), info);
        fault != SheetFault::None) {
        return Fail(fault);
    }
    // The width and height at file offsets 18 and 22, whatever header holds them: a
    // 12-byte core header fails here, and so does a top-down picture.
    if (info.size() < 12 || static_cast<int32_t>(U32(&info[4])) != SheetWidth ||
        static_cast<int32_t>(U32(&info[8])) != SheetHeight) {
        return Fail(SheetFault::WrongFormat);
    }
    std::optional<size_t> rowBytes = DibRowBytes(info);
    if (!rowBytes || pixelOffset < FileHeaderSize || pixelOffset - FileHeaderSize > extent) {
        return Fail(SheetFault::WrongFormat);
    }
    std::vector<uint8_t> rows;
    const uint64_t rowsWanted = std::min<uint64_t>(*rowBytes, extent - (pixelOffset - FileHeaderSize));
    if (SheetFault fault = ReadAt(file.Fd, pixelOffset, rowsWanted, rows); fault != SheetFault::None) {
        return Fail(fault);
    }
    try {
        std::optional<Bitmap> sheet = DecodeDib(info, rows);
        if (!sheet) return Fail(SheetFault::WrongFormat);
        return {std::move(sheet), SheetFault::None};
    } catch (const std::bad_alloc&) {
        return Fail(SheetFault::NoMemory);
    }
}

}  // namespace zarn

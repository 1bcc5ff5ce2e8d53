#include "view/tile_sheet.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// The player's message for each reason; a file the system would not open is told apart
// by the caller.
SheetFault FaultOf(SheetWhy why) {
    switch (why) {
    case SheetWhy::None: return SheetFault::None;
    case SheetWhy::File: return SheetFault::CannotRead;
    case SheetWhy::PathTooLong:
    case SheetWhy::PathHasZero: return SheetFault::CannotOpen;
    case SheetWhy::NoMemory: return SheetFault::NoMemory;
    default: return SheetFault::WrongFormat;
    }
}

SheetLoad Refused(SheetLoad& load, SheetWhy why, SheetFault fault) {
    load.Why = why;
    load.Fault = fault;
    return std::move(load);
}

SheetLoad Refused(SheetLoad& load, SheetWhy why) { return Refused(load, why, FaultOf(why)); }

// Reads `count` bytes at `offset` into `into`, fewer when the file ends first (it may
// have shrunk since it was opened): a fault when memory or the read fails.
SheetWhy ReadAt(int fd, uint64_t offset, size_t count, std::vector<uint8_t>& into, FileTrouble& trouble) {
    try {
        into.resize(count);
    } catch (const std::bad_alloc&) {
        return SheetWhy::NoMemory;
    }
    ssize_t got = ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? -1 : ReadUpTo(fd, into.data(), count);
    if (got < 0) {
        trouble = {FileFault::CannotRead, errno};
        return SheetWhy::File;
    }
    into.resize(static_cast<size_t>(got));
    return SheetWhy::None;
}

// What the terminal is told of a header that is not the pattern's: a file of another
// kind altogether, or a bitmap of another shape. A 12-byte core header holds its size in
// 16-bit words, which read as nonsense here: it is a kind the decoder does not read.
SheetWhy ShapeFault(const uint8_t* header, const std::vector<uint8_t>& info) {
    if (header[0] != 'B' || header[1] != 'M') return SheetWhy::NotBitmap;
    return U32(info.data()) == 12 ? SheetWhy::UnknownKind : SheetWhy::WrongSize;
}

}  // namespace

std::string_view SheetFaultText(SheetFault fault) { return FaultTexts[static_cast<size_t>(fault)]; }

SheetLoad ReadTileSheet(const std::string& path, std::string_view dataDirectory) {
    SheetLoad load;
    // A longer path would not fit the program's path buffer, and a zero byte would cut it
    // short: either way the name that reached the system could be another file's.
    if (path.size() >= PathBufferSize) return Refused(load, SheetWhy::PathTooLong);
    if (path.find('\0') != std::string::npos) return Refused(load, SheetWhy::PathHasZero);
    load.Path = ResolveDataFile(path, dataDirectory);
    RegularFile file;
    if (!OpenRegularFile(load.Path, file)) {
        load.File = file.Trouble;
        return Refused(load, SheetWhy::File, SheetFault::CannotOpen);
    }
    const uint64_t fileSize = file.Size;

    uint8_t header[FileHeaderSize];
    ssize_t got = ReadUpTo(file.Fd, header, FileHeaderSize);
    if (got < 0) {
        load.File = {FileFault::CannotRead, errno};
        return Refused(load, SheetWhy::File);
    }
    if (got < static_cast<ssize_t>(FileHeaderSize) || fileSize < FileHeaderSize) return Refused(load, SheetWhy::TooShort);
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
    if (SheetWhy why = ReadAt(file.Fd, FileHeaderSize, std::min<uint64_t>(extent, MaxDibHeadBytes), info, load.File);
        why != SheetWhy::None) {
        return Refused(load, why);
    }
    // The width and height at file offsets 18 and 22, whatever header holds them: a
    // 12-byte core header fails here, and so does a top-down picture.
    if (info.size() < 12) return Refused(load, SheetWhy::TooShort);
    load.Width = static_cast<int32_t>(U32(&info[4]));
    load.Height = static_cast<int32_t>(U32(&info[8]));
    if (load.Width != SheetWidth || load.Height != SheetHeight) return Refused(load, ShapeFault(header, info));
    std::optional<size_t> rowBytes = DibRowBytes(info);
    if (!rowBytes) {
        if (info.size() >= 20) {
            load.Bits = info[14] | (info[15] << 8);
            load.Compression = U32(&info[16]);
        }
        // A known kind that still gives no rows has its masks or colour table cut short.
        return Refused(load, info.size() >= 40 && !DibKindKnown(info) ? SheetWhy::UnknownKind : SheetWhy::TooShort);
    }
    if (pixelOffset < FileHeaderSize || pixelOffset - FileHeaderSize > extent) return Refused(load, SheetWhy::Damaged);
    std::vector<uint8_t> rows;
    const uint64_t rowsWanted = std::min<uint64_t>(*rowBytes, extent - (pixelOffset - FileHeaderSize));
    if (SheetWhy why = ReadAt(file.Fd, pixelOffset, rowsWanted, rows, load.File); why != SheetWhy::None) {
        return Refused(load, why);
    }
    try {
        load.Sheet = DecodeDib(info, rows);
        if (!load.Sheet) return Refused(load, SheetWhy::Damaged);
        return load;
    } catch (const std::bad_alloc&) {
        return Refused(load, SheetWhy::NoMemory);
    }
}

}  // namespace zarn

#include "view/tile_sheet.h"

#include <algorithm>
#include <new>
#include <span>
#include <vector>

#include "platform/data_files.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "view/dib.h"
#include "view/pattern_path.h"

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

// The most a 384 × 32 pattern can need after its file header: the largest info header
// (bit masks included, or following a 40-byte one), a full colour table and 32-bit rows.
// Whatever lies beyond is no part of any pattern, so a file of gigabytes costs no more
// than a real one, and the format checks still see every byte a picture could use.
constexpr size_t LargestInfoHeader = 124;
constexpr size_t FullColourTable = 256 * 4;
constexpr size_t LargestPixelRows = size_t{SheetWidth} * SheetHeight * 4;
constexpr size_t MostAfterFileHeader = LargestInfoHeader + FullColourTable + LargestPixelRows;

// The rest of the file, read on from its header: bfSize bytes of it, as far as the file
// and a pattern's own size go. A bfSize past the end of the file is no fault by itself (the
// rows and the table are checked against what was read); one that leaves out the file
// header, as some writers do, still reads every pixel.
SheetFault ReadInfo(int fd, uint64_t fileSize, uint32_t declaredSize, std::vector<uint8_t>& info) {
    if (fileSize < FileHeaderSize) return SheetFault::WrongFormat;
    size_t wanted = std::min<uint64_t>({declaredSize, fileSize - FileHeaderSize, MostAfterFileHeader});
    try {
        info.resize(wanted);
    } catch (const std::bad_alloc&) {
        return SheetFault::NoMemory;
    }
    ssize_t got = ReadUpTo(fd, info.data(), wanted);
    if (got < 0) return SheetFault::CannotRead;
    info.resize(static_cast<size_t>(got));  // the file may have shrunk since we asked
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
    if (got < static_cast<ssize_t>(FileHeaderSize)) return Fail(SheetFault::WrongFormat);
    uint32_t declaredSize = U32(header + 2);
    uint32_t pixelOffset = U32(header + 10);

    std::vector<uint8_t> info;
    if (SheetFault fault = ReadInfo(file.Fd, fileSize, declaredSize, info); fault != SheetFault::None) {
        return Fail(fault);
    }
    // The width and height at file offsets 18 and 22, whatever header holds them: a
    // 12-byte core header fails here, and so does a top-down picture.
    if (info.size() < 12 || static_cast<int32_t>(U32(&info[4])) != SheetWidth ||
        static_cast<int32_t>(U32(&info[8])) != SheetHeight) {
        return Fail(SheetFault::WrongFormat);
    }
    if (pixelOffset < FileHeaderSize || pixelOffset - FileHeaderSize > info.size()) {
        return Fail(SheetFault::WrongFormat);
    }
    try {
        std::optional<Bitmap> sheet = DecodeDib(info, pixelOffset - FileHeaderSize);
        if (!sheet) return Fail(SheetFault::WrongFormat);
        return {std::move(sheet), SheetFault::None};
    } catch (const std::bad_alloc&) {
        return Fail(SheetFault::NoMemory);
    }
}

bool LoadTileSheet(App& app) {
    SheetLoad load = ReadTileSheet(app.TileSheetPath, app.DataDirectory);
    if (!load.Sheet) {
        app.Os.MessageBoxes->Show(Owner::Frame, SheetFaultText(load.Fault), app.BaseTitle, MbOk | MbIconExclamation);
        return false;
    }
    // Only a sheet that decoded completely replaces the one in use.
    app.TileSheet = std::move(load.Sheet);
    return true;
}

bool ChooseTileSheet(App& app, std::string_view title) {
    OpenFileRequest request;
    request.Owner = Owner::Frame;
    request.Title = title;
    request.FilterName = "ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)";
    request.FilterPattern = "*.bmp";
    request.Flags = OfnHideReadOnly | OfnPathMustExist | OfnFileMustExist | OfnNoTestFileCreate;
    std::string path = DialogStartPath(app.TileSheetPath, app.DataDirectory);
    if (!app.Os.FileDialogs->GetOpenFileName(request, path)) return false;
    app.TileSheetPath = std::move(path);
    return true;
}

}  // namespace zarn

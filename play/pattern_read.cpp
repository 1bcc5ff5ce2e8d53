#include "play/pattern_read.h"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <span>
#include <vector>

#include "platform/data_files.h"
#include "session/session.h"

namespace zarn {

namespace {

SheetLoad Refused(SheetLoad& load, SheetWhy why) {
    load.Why = why;
    return std::move(load);
}

// Reads the bytes a step asks for into `into`, fewer when the file ends first (it may
// have shrunk since it was opened): false, with load.Why set, when memory or the read
// fails.
bool ReadAt(int fd, const SheetBytes& bytes, std::vector<uint8_t>& into, SheetLoad& load) {
    try {
        into.resize(bytes.Count);
    } catch (const std::bad_alloc&) {
        load.Why = SheetWhy::NoMemory;
        return false;
    }
    ssize_t got = ::lseek(fd, static_cast<off_t>(bytes.Offset), SEEK_SET) < 0 ? -1 : ReadUpTo(fd, into.data(), bytes.Count);
    if (got < 0) {
        load.File = {FileFault::CannotRead, errno};
        load.Why = SheetWhy::File;
        return false;
    }
    into.resize(static_cast<size_t>(got));
    return true;
}

}  // namespace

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
        return Refused(load, SheetWhy::File);
    }
    load.Opened = true;

    uint8_t header[SheetFileHeaderSize];
    const ssize_t got = ReadUpTo(file.Fd, header, SheetFileHeaderSize);
    if (got < 0) {
        load.File = {FileFault::CannotRead, errno};
        return Refused(load, SheetWhy::File);
    }
    const std::span<const uint8_t> fileHeader(header, static_cast<size_t>(got));
    DecodeSheetFile(fileHeader, file.Size, [&](const SheetBytes& bytes, std::vector<uint8_t>& into) {
        return ReadAt(file.Fd, bytes, into, load);
    }, load);
    return load;
}

}  // namespace zarn

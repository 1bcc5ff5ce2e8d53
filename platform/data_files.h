#pragma once
// Shipped files (the patterns, the sounds, the music) are named relatively. A relative
// name is looked for in the current directory first, then in the program's data directory.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_fault.h"

namespace zarn {

// True when `path` names a regular file (a folder or a pipe is no file to open).
bool IsRegularFile(const std::string& path);

// A file named from outside (settings, the command line, a drop) may name a folder, a
// FIFO or a device: it is opened without waiting for a writer and kept only when it is a
// regular file. Closed when this goes.
struct RegularFile {
    int Fd = -1;
    uint64_t Size = 0;  // as it was when opened
    FileTrouble Trouble;  // why not, when the open failed
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();
};

// False when `path` cannot be opened or is no regular file; file.Trouble then says which.
bool OpenRegularFile(const std::string& path, RegularFile& file);

// Tells one state of a file from another without reading it: every replacement makes
// a new inode, and an edit from outside changes the size or the times.
struct FileStamp {
    bool Exists = false;
    uint64_t Device = 0, Inode = 0, Size = 0;
    int64_t ModifiedNs = 0, ChangedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp StampOf(const struct stat& info);
// The stamp of whatever `path` names, links followed; Exists is false when it names nothing.
FileStamp StampFile(const std::string& path);

// Why `path` is no folder whose files can be read; FileFault::None when it is one.
FileTrouble FolderTrouble(const std::string& path);

// Reads until `count` bytes are in or the file ends: the count read, or -1 on an error.
ssize_t ReadUpTo(int fd, uint8_t* into, size_t count);

// The path to open for `name`: `name` itself when it is absolute or exists from the
// current directory, else the data directory's file when that exists, else `name`.
std::string ResolveDataFile(std::string_view name, std::string_view dataDirectory);

}  // namespace zarn

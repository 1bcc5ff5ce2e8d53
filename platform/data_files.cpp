/*
 * Opens, reads, stamps and locates files on POSIX calls. OpenRegularFile leaves an open descriptor
 * and a size in a RegularFile, whose destructor closes it, or a FileTrouble saying why not;
 * ReadUpTo then works on such a descriptor. The stamps and the folder and name checks go by path
 * and open nothing.
 */
#include "platform/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zarn {

RegularFile::~RegularFile() {
    if (Fd >= 0) ::close(Fd);
}

bool OpenRegularFile(const std::string& path, RegularFile& file) {
    // Without O_NONBLOCK the open of a FIFO would wait for a writer for good.
    file.Fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.Fd < 0) {
        file.Trouble = TroubleOfOpenError(errno);
        return false;
    }
    // Asks the descriptor, not the path, so the answer holds for the very file that was opened. On
    // failure the descriptor stays in `file` for the destructor to close.
    struct stat info {};
    if (::fstat(file.Fd, &info) != 0) {
        file.Trouble = {FileFault::CannotRead, errno};
        return false;
    }
    if (!S_ISREG(info.st_mode) || info.st_size < 0) {
        file.Trouble = {S_ISDIR(info.st_mode) ? FileFault::Folder : FileFault::NotRegular, 0};
        return false;
    }
    file.Size = static_cast<uint64_t>(info.st_size);
    return true;
}

ssize_t ReadUpTo(int fd, uint8_t* into, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd, into + done, count - done);
        // A signal before any byte arrived is no error, so the read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

FileStamp StampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.Exists = true;
    stamp.Device = info.st_dev;
    stamp.Inode = info.st_ino;
    stamp.Size = static_cast<uint64_t>(info.st_size);
    stamp.ModifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.ChangedNs = static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

FileStamp StampFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    // Missing files all get the default stamp, so two of them compare equal.
    return StampOf(info);
}

FileTrouble FolderTrouble(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return TroubleOfOpenError(errno);
    if (!S_ISDIR(info.st_mode)) return {FileFault::NotAFolder, 0};
    // Listing a folder needs read permission, reaching its files needs search permission.
    if (::access(path.c_str(), R_OK | X_OK) != 0) return TroubleOfOpenError(errno);
    return {};
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ResolveDataFile(std::string_view name, std::string_view dataDirectory) {
    std::string direct(name);
    if (direct.empty() || direct.front() == '/' || dataDirectory.empty() || IsRegularFile(direct)) {
        return direct;
    }
    std::string shipped(dataDirectory);
    if (shipped.back() != '/') shipped += '/';
    shipped += direct;
    // With neither file there, the name comes back as given, so a later error speaks of what was
    // asked for.
    return IsRegularFile(shipped) ? shipped : direct;
}

}  // namespace zarn

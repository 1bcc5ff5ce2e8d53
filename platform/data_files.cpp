/*
 * Finds, opens and reads data files through POSIX calls. ResolveDataFile picks the path,
 * OpenRegularFile puts descriptor and size into a RegularFile, which closes it on destruction, and
 * ReadUpTo fills a buffer from such a descriptor.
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
    struct stat info {};
    // fstat asks about the open descriptor, so the check holds for the very file that will be
    // read. On failure Fd may stay open until the destructor closes it.
    if (file.Fd < 0 || ::fstat(file.Fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return false;
    file.Size = static_cast<uint64_t>(info.st_size);
    return true;
}

ssize_t ReadUpTo(int fd, uint8_t* into, size_t count) {
    size_t done = 0;
    while (done < count) {
        // A read may return fewer bytes than asked, so the next one continues after them.
        ssize_t got = ::read(fd, into + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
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
    // With "/data", "a.wav" becomes "/data/a.wav" if that exists.
    return IsRegularFile(shipped) ? shipped : direct;
}

}  // namespace zarn

#include "sound/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zarn {

namespace {

struct OpenFile {
    int Fd;
    ~OpenFile() {
        if (Fd >= 0) ::close(Fd);
    }
};

// Without O_NONBLOCK the open of a FIFO would wait for a writer for good.
bool OpenRegular(const std::string& path, OpenFile& file, struct stat& info) {
    file.Fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return file.Fd >= 0 && ::fstat(file.Fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0;
}

// Reads until `bytes` is full or the file ends; the count read, or -1.
ssize_t ReadUpTo(int fd, std::vector<uint8_t>& bytes) {
    size_t have = 0;
    while (have < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(have);
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadSoundFile(const std::string& path, size_t maxBytes) {
    OpenFile file{-1};
    struct stat info {};
    if (!OpenRegular(path, file, info) || static_cast<uint64_t>(info.st_size) > maxBytes) return std::nullopt;
    // One byte more than the file should hold, so a file that grew meanwhile is refused
    // rather than read without end.
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size) + 1);
    const ssize_t have = ReadUpTo(file.Fd, bytes);
    if (have < 0 || static_cast<uint64_t>(have) > static_cast<uint64_t>(info.st_size)) return std::nullopt;
    bytes.resize(static_cast<size_t>(have));
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadSoundFileStart(const std::string& path, size_t count) {
    OpenFile file{-1};
    struct stat info {};
    if (!OpenRegular(path, file, info)) return std::nullopt;
    std::vector<uint8_t> bytes(count);
    const ssize_t have = ReadUpTo(file.Fd, bytes);
    if (have < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(have));
    return bytes;
}

}  // namespace zarn

#include "store/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace zarn {

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

bool MakeOneDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    struct stat info {};
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The whole file or nothing: a part of it, written back, would lose the rest.
bool ReadWhole(int fd, const struct stat& info, std::string& text) {
    if (static_cast<uint64_t>(info.st_size) > MaxSettingsBytes) return false;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > MaxSettingsBytes) return false;  // it grew while we read
    }
}

FileStamp StampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.Exists = true;
    stamp.Device = info.st_dev;
    stamp.Inode = info.st_ino;
    stamp.Size = static_cast<uint64_t>(info.st_size);
    stamp.ModifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

std::string SettingsDirectory(const char* xdgConfigHome, const char* home) {
    if (IsAbsolute(xdgConfigHome)) return std::string(xdgConfigHome) + "/zarngame";
    if (IsAbsolute(home)) return std::string(home) + "/.config/zarngame";
    return "";
}

bool PrepareDirectory(const std::string& directory) {
    if (directory.empty() || directory.front() != '/') return false;
    for (size_t at = directory.find('/', 1); at != std::string::npos; at = directory.find('/', at + 1)) {
        if (!MakeOneDirectory(directory.substr(0, at))) return false;
    }
    if (!MakeOneDirectory(directory)) return false;
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

FileStamp StampFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return StampOf(info);
}

SettingsSnapshot ReadSettingsFile(const std::string& path) {
    SettingsSnapshot snapshot;
    // Non-blocking, so that a pipe put in the file's place cannot hang the program.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        snapshot.State = errno == ENOENT ? FileState::Missing : FileState::Unreadable;
        return snapshot;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        snapshot.State = FileState::Unreadable;
    } else if (S_ISREG(info.st_mode)) {
        snapshot.Stamp = StampOf(info);
        snapshot.State = ReadWhole(fd, info, snapshot.Text) ? FileState::Read : FileState::Unreadable;
    }
    ::close(fd);
    if (snapshot.State != FileState::Read) snapshot.Text.clear();
    snapshot.Parsed = ParseSettings(snapshot.Text);
    return snapshot;
}

bool ReplaceSettingsFile(const std::string& path, const std::string& text) {
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // The data must be on disk before the rename can be: otherwise a power cut could
    // leave the new name on an empty file.
    // fchmod as well as the open's mode: the umask may have taken bits the owner needs.
    bool written = WriteAll(fd, text) && ::fchmod(fd, 0600) == 0 && ::fdatasync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

SettingsLock::SettingsLock(const std::string& lockPath, int waitMs) {
    Fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (Fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto pause = std::chrono::milliseconds(1);
    while (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            Busy = errno == EWOULDBLOCK;
            ::close(Fd);
            Fd = -1;
            return;
        }
        // Another copy holds it for a millisecond or two while it writes; a longer hold
        // is rare, so the pause grows rather than spinning.
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

SettingsLock::~SettingsLock() {
    if (Fd >= 0) ::close(Fd);  // closing releases the lock
}

}  // namespace zarn

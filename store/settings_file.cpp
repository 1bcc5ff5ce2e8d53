#include "store/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <string_view>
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

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A regular file of ours that no other name shares: nobody else's file is reached
// through it.
bool UsableAsOurs(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
}

// Takes away what lies at `path` (as `now` shows it), so that a file of ours can be made
// there; false when it cannot be. A name that holds no data of its own (a symlink, a pipe,
// a socket, a second name of a file, an empty folder) is removed; a file or a folder with
// something in it keeps it, moved aside under a random name made exclusively.
bool TakeAway(const std::string& path, const struct stat& now) {
    const bool folder = S_ISDIR(now.st_mode);
    if (folder ? ::rmdir(path.c_str()) == 0 : !S_ISREG(now.st_mode) || now.st_nlink > 1) {
        return folder || ::unlink(path.c_str()) == 0 || errno == ENOENT;
    }
    std::string aside = path + ".moved-XXXXXX";
    if (folder) {
        if (::mkdtemp(aside.data()) == nullptr) return false;
    } else {
        int fd = ::mkostemp(aside.data(), O_CLOEXEC);
        if (fd < 0) return false;
        ::close(fd);
    }
    // A folder may be renamed over an empty folder, a file over a file.
    if (::rename(path.c_str(), aside.c_str()) == 0) return true;
    const bool gone = errno == ENOENT;
    folder ? ::rmdir(aside.c_str()) : ::unlink(aside.c_str());
    return gone;
}

// Whether an open failed because of what lies at the name rather than for want of room,
// descriptors or permission on the folder.
bool ThingInTheWay(int error) {
    return error == ELOOP || error == EISDIR || error == ENXIO || error == ENODEV || error == EACCES ||
           error == EPERM || error == ETXTBSY || error == EWOULDBLOCK || error == EOPNOTSUPP;
}

// Takes the lock on `fd`, waiting until `deadline` for another holder; `busy` tells a
// holder that kept it from any other failure.
bool LockWithin(int fd, std::chrono::steady_clock::time_point deadline, bool& busy) {
    auto pause = std::chrono::milliseconds(1);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        busy = errno == EWOULDBLOCK;
        if (!busy || std::chrono::steady_clock::now() >= deadline) return false;
        // Another copy holds it for a millisecond or two while it writes; a longer hold
        // is rare, so the pause grows rather than spinning.
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    return true;
}

// What a temporary file of `path` is called before its random part.
std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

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

int64_t WallClockNs() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool SettledSince(const FileStamp& stamp, int64_t seenNs, int64_t tickNs) {
    // No file: any that comes makes the stamp differ.
    if (!stamp.Exists) return true;
    return std::max(stamp.ModifiedNs, stamp.ChangedNs) + tickNs < seenNs;
}

SettingsSnapshot ReadSettingsText(const std::string& path) {
    SettingsSnapshot snapshot;
    // Non-blocking, so that a pipe put in the file's place cannot hang the program.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        snapshot.State = errno == ENOENT ? FileState::Missing : FileState::Unreadable;
        return snapshot;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        snapshot.State = FileState::Unreadable;
    } else if (S_ISREG(info.st_mode)) {
        snapshot.Stamp = StampOf(info);
        snapshot.SeenNs = WallClockNs();
        snapshot.State = ReadWhole(fd, info, snapshot.Text) ? FileState::Read : FileState::Unreadable;
    }
    ::close(fd);
    if (snapshot.State != FileState::Read) std::string().swap(snapshot.Text);
    return snapshot;
}

SettingsSnapshot ReadSettingsFile(const std::string& path, const KeyFilter& keep) {
    SettingsSnapshot snapshot = ReadSettingsText(path);
    snapshot.Parsed = ParseSettings(snapshot.Text, keep);
    return snapshot;
}

bool ReplaceSettingsFile(const std::string& path, const std::string& text, FileStamp* written) {
    // mkostemp opens with O_EXCL: a name already taken, by a file, a link or a pipe, is
    // never opened, and another name is tried.
    std::string temporary = TemporaryPrefix(path) + "XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The data must be on disk before the rename can be: otherwise a power cut could
    // leave the new name on an empty file.
    // fchmod as well as the open's mode: the umask may have taken bits the owner needs.
    bool done = WriteAll(fd, text) && ::fchmod(fd, 0600) == 0 && ::fdatasync(fd) == 0;
    struct stat info {};
    done = done && ::fstat(fd, &info) == 0;
    done = ::close(fd) == 0 && done;
    if (!done || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename lives in the folder: until the folder is on disk, a power cut may bring
    // back the old name or none. The file is already replaced, so a folder that cannot
    // be flushed (some file systems refuse) does not fail the write.
    int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    if (written != nullptr) *written = StampOf(info);
    return true;
}

void RemoveStaleTemporaryFiles(const std::string& path) {
    const std::string folderPath = FolderOf(path);
    const std::string prefix = TemporaryPrefix(path).substr(folderPath.size() + 1);
    const std::string olderName = path.substr(folderPath.size() + 1) + ".tmp";
    DIR* folder = ::opendir(folderPath.c_str());
    if (folder == nullptr) return;
    const int folderFd = ::dirfd(folder);
    while (const struct dirent* entry = ::readdir(folder)) {
        std::string_view name = entry->d_name;
        bool ours = name == olderName || (name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix);
        struct stat info {};
        if (!ours || ::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // What we made and left: a file with a second name, or another's, is not.
        if (UsableAsOurs(info)) ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(folder);
}

namespace {

// Clears the lock's name of what lies there, `refused` being what would not open, if
// anything. Under a lock on the folder itself: two copies that both found something in
// the way must not take away the lock file that one of them has just made in its place.
// Where a folder cannot be locked (a network file system), it is cleared without.
bool ClearLockName(const std::string& lockPath, const struct stat* refused,
                   std::chrono::steady_clock::time_point deadline, bool& busy) {
    int folder = ::open(FolderOf(lockPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0 && !LockWithin(folder, deadline, busy) && busy) {
        ::close(folder);
        return false;
    }
    struct stat now {};
    bool cleared = false;
    if (::lstat(lockPath.c_str(), &now) != 0) {
        cleared = errno == ENOENT;
    } else if (UsableAsOurs(now) &&
               (refused == nullptr || now.st_dev != refused->st_dev || now.st_ino != refused->st_ino)) {
        cleared = true;  // a lock file another copy made meanwhile: use it
    } else {
        cleared = TakeAway(lockPath, now);
    }
    if (folder >= 0) ::close(folder);  // and with it the folder's lock
    return cleared;
}

}  // namespace

SettingsLock::SettingsLock(const std::string& lockPath, int waitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    // Each round either locks, fails, or takes away one thing that stood in the way; a
    // few rounds are plenty unless someone keeps planting things, and then it fails.
    for (int round = 0; round < 8; ++round) {
        struct stat seen {};
        if (::lstat(lockPath.c_str(), &seen) == 0 && !UsableAsOurs(seen)) {
            if (!ClearLockName(lockPath, nullptr, deadline, Busy)) return;
            continue;
        }
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Something is there that will not open as a lock file (put there since the
            // look above, or a file of ours without permission): take it away too. Any
            // other failure (no room, too many open files, nothing there and no
            // permission on the folder) says nothing against what is there.
            if (!ThingInTheWay(errno) || ::lstat(lockPath.c_str(), &seen) != 0 ||
                !ClearLockName(lockPath, &seen, deadline, Busy)) {
                return;
            }
            continue;
        }
        struct stat locked {};
        if (::fstat(fd, &locked) != 0 || !UsableAsOurs(locked)) {
            ::close(fd);
            continue;
        }
        if (!LockWithin(fd, deadline, Busy)) {
            ::close(fd);
            return;
        }
        // A lock on a file that no longer has the name keeps out nobody.
        struct stat now {};
        if (::lstat(lockPath.c_str(), &now) == 0 && now.st_dev == locked.st_dev && now.st_ino == locked.st_ino) {
            Fd = fd;
            return;
        }
        ::close(fd);
    }
}

SettingsLock::~SettingsLock() {
    if (Fd >= 0) ::close(Fd);  // closing releases the lock
}

}  // namespace zarn

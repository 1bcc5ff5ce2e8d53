#pragma once
// The settings file on disk: where it lives, reading it, replacing it atomically and the
// lock that keeps two running copies of the program from overwriting each other.
#include <cstdint>
#include <string>

#include "store/settings_text.h"

namespace zarn {

inline constexpr char SettingsFileName[] = "settings.reg";

// "$XDG_CONFIG_HOME/zarngame", or "$HOME/.config/zarngame" when XDG_CONFIG_HOME is unset,
// empty or relative; "" when neither gives an absolute folder. Either may be null.
std::string SettingsDirectory(const char* xdgConfigHome, const char* home);

// Creates the folder and every missing parent (mode 0700, as the base-directory rules
// ask), then checks that files can be made in it.
bool PrepareDirectory(const std::string& directory);

// Tells one state of the file from another without reading it: every replacement makes
// a new inode, and an edit from outside changes the size or the time.
struct FileStamp {
    bool Exists = false;
    uint64_t Device = 0, Inode = 0, Size = 0;
    int64_t ModifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp StampFile(const std::string& path);

enum class FileState {
    // Nothing of ours is there: no file, or a pipe, a device or a folder in its place.
    // Such a thing holds no settings, so it reads as empty and may be replaced (a
    // folder cannot be, and every write then fails).
    Missing,
    Read,
    // A file is there but could not be read whole (no permission, an I/O error, or
    // larger than MaxSettingsBytes). It may hold the player's values, so it must never
    // be replaced: the store then runs on the defaults and writes nothing.
    Unreadable,
};

struct SettingsSnapshot {
    FileState State = FileState::Missing;
    std::string Text;  // the file as it is, for a rewrite that keeps every other line
    ParsedSettings Parsed;
    FileStamp Stamp;
};

// Far above any settings file of ours (a few KiB), and still small enough to read whole.
inline constexpr size_t MaxSettingsBytes = 16 << 20;
SettingsSnapshot ReadSettingsFile(const std::string& path);

// Writes `text` to a temporary file beside `path`, flushes it and renames it over `path`,
// so that the file is always either the old one or the new one. The new file is always
// mode 0600: it holds the player's paths, and a symlink's target or an older file of
// another mode says nothing about who may read it. Call under the lock: the temporary
// file's name is fixed.
bool ReplaceSettingsFile(const std::string& path, const std::string& text);

// An exclusive advisory lock on a lock file beside the settings, held while alive. Waits
// at most `waitMs` for another holder to let go (0: one try), so that a copy of the
// program that hangs while holding it cannot freeze this one.
class SettingsLock {
public:
    SettingsLock(const std::string& lockPath, int waitMs);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    bool Held() const { return Fd >= 0; }
    // Not held because another holder kept it for the whole wait.
    bool TimedOut() const { return Busy; }

private:
    int Fd = -1;
    bool Busy = false;
};

}  // namespace zarn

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

struct SettingsSnapshot {
    ParsedSettings Parsed;
    FileStamp Stamp;
};

// A missing or unreadable file reads as an empty tree. Only the first MaxSettingsBytes
// are looked at (up to the last whole line): no settings file of ours comes near that.
inline constexpr size_t MaxSettingsBytes = 1 << 20;
SettingsSnapshot ReadSettingsFile(const std::string& path);

// Writes `text` to a temporary file beside `path`, flushes it and renames it over `path`,
// so that the file is always either the old one or the new one. Call under the lock:
// the temporary file's name is fixed.
bool ReplaceSettingsFile(const std::string& path, const std::string& text);

// An exclusive advisory lock on a lock file beside the settings, held while alive.
class SettingsLock {
public:
    explicit SettingsLock(const std::string& lockPath);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    bool Held() const { return Fd >= 0; }

private:
    int Fd = -1;
};

}  // namespace zarn

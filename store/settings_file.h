#pragma once
// The settings file on disk: where it lives, reading it, replacing it atomically and the
// lock that keeps two running copies of the program from overwriting each other.
#include <cstdint>
#include <string>

#include "platform/data_files.h"
#include "store/settings_text.h"

namespace zarn {

inline constexpr char SettingsFileName[] = "settings.reg";

// "$XDG_CONFIG_HOME/zarngame", or "$HOME/.config/zarngame" when XDG_CONFIG_HOME is unset,
// empty or relative; "" when neither gives an absolute folder. Either may be null.
std::string SettingsDirectory(const char* xdgConfigHome, const char* home);

// Creates the folder and every missing parent (mode 0700, as the base-directory rules
// ask), then checks that files can be made in it.
bool PrepareDirectory(const std::string& directory);

// The wall clock, which file times follow.
int64_t WallClockNs();
// Whether a file that shows `stamp` now, as it did when it was looked at (at `seenNs` on
// the wall clock), cannot have changed in between. File times keep to a tick of the file
// system's clock (a second or two on some), so a change in the tick of the last one may
// leave the times as they were; and a replacement may be given the inode of the file it
// replaced, once that is gone. A change after a look taken ticks later always shows.
inline constexpr int64_t CoarsestFileTickNs = 2'000'000'000;  // FAT's; every other is finer
bool SettledSince(const FileStamp& stamp, int64_t seenNs, int64_t tickNs = CoarsestFileTickNs);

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
    int64_t SeenNs = 0;  // the wall clock just after the stamp was taken
};

// Far above any settings file of ours (a few KiB), and still small enough to read whole.
// No write makes a file larger: one the next start would refuse to read would cost
// every value in it.
inline constexpr size_t MaxSettingsBytes = 16 << 20;
// The file's state, text and stamp; nothing parsed yet.
SettingsSnapshot ReadSettingsText(const std::string& path);
// The same, with the values of the keys `keep` asks for (of every key when it is empty).
SettingsSnapshot ReadSettingsFile(const std::string& path, const KeyFilter& keep = {});

// Writes `text` to a new temporary file beside `path`, flushes it and renames it over
// `path`, then flushes the folder, so that after a crash or a power cut the file is
// either the old one or the new one. The temporary file is made exclusively under a name
// nobody can guess (the file's name, ".tmp-", then random letters), so nothing planted in the
// folder is written through. The new file is always mode 0600: it holds the player's
// paths, and a symlink's target or an older file of another mode says nothing about who
// may read it.
// `written`, when given, gets the device and inode of the new file: whoever has the name
// after the rename, that is the file holding `text`.
bool ReplaceSettingsFile(const std::string& path, const std::string& text, FileStamp* written = nullptr);
// Removes the temporary files that writers killed mid-write left beside `path`: regular
// files of ours with no other name, under that name or the fixed name older
// versions used. Call under the lock, where no writer's temporary file is in use.
void RemoveStaleTemporaryFiles(const std::string& path);

// An exclusive advisory lock on a lock file beside the settings, held while alive. Waits
// at most `waitMs` for another holder to let go (0: one try), so that a copy of the
// program that hangs while holding it cannot freeze this one.
//
// Whatever is found at the lock's name and is not a lock file of ours (a regular file of
// ours with no other name, that opens) is taken away first: a symlink, a pipe, a socket,
// a second name of a file and an empty folder lose that name; another's file and a folder
// with something in it are moved aside whole under a random name. The clearing is done
// under a lock on the folder, so that two copies never both clear the name. The lock file is never
// written, and is opened without following a link or blocking on a pipe. Once locked,
// the name must still be the file locked; if another copy replaced it meanwhile, the
// lock is taken again on what is there now.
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

#pragma once
// The settings store of the Linux program: the Registry interface over one text file
// (settings_text.h) in the user's configuration folder.
//
// Reads come from the file as it is now (re-read whenever it changed on disk); only the
// keys opened are parsed, so the rest of a file costs no memory. Every write takes the
// lock, reads the file afresh, changes its values' lines and replaces the file, so a
// second running copy never loses a value the other wrote, and every line a person wrote
// stays. A file that is there but cannot be read is never replaced: no key
// opens on it, and no write goes through while it stays so.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "store/settings_file.h"

namespace zarn {

class FileRegistry final : public Registry {
public:
    // `directory` (absolute; see SettingsDirectory) holds the settings file and is made,
    // with its parents, when the first key is opened. An empty, relative or unusable one
    // makes every key fail to open. Opening a key writes nothing: a key reaches the file
    // with its first value.
    explicit FileRegistry(std::string directory, int lockWaitMs = DefaultLockWaitMs);

    // How long a write waits for a lock another copy holds before it fails. Once a wait
    // has run out, the lock is taken as stuck, and later writes try it once without
    // waiting until one gets it: a start-up's many writes must not each wait again.
    static constexpr int DefaultLockWaitMs = 2000;

    KeyHandle CurrentUser() override;
    KeyHandle CreateKey(KeyHandle parent, std::string_view path) override;
    bool QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) override;
    bool SetValue(KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) override;
    bool UpdateValues(KeyHandle key, std::span<const std::string_view> names, const ValueChange& change) override;

    const std::string& FilePath() const { return Path; }
    // How many times this store replaced the file.
    uint64_t Replacements() const { return ReplacementCount; }

private:
    const std::string* KeyPath(KeyHandle key) const;
    bool IsOpenKey(std::string_view path) const;
    // The file as it is now; its values parsed only when `parsed`.
    const SettingsSnapshot& Current(bool parsed);
    void Remember(SettingsSnapshot snapshot, bool parsed);

    std::string Directory;
    std::string Path;
    std::string LockPath;
    std::vector<std::string> KeyPaths;  // by handle id - 1; the user's root is "" (id 1)
    int LockWaitMs;
    bool LockStuck = false;
    // The file as last read or written, with the values of the keys opened so far.
    SettingsSnapshot Cache;
    bool CacheValid = false;
    size_t CacheKeys = 0;  // how many of KeyPaths the cache holds the values of
    bool StaleFilesRemoved = false;
    uint64_t ReplacementCount = 0;
};

}  // namespace zarn

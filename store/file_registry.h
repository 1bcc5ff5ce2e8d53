#pragma once
// The settings store of the Linux program: the Registry interface over one text file
// (settings_text.h) in the user's configuration folder.
//
// Reads come from the file as it is now (re-read whenever it changed on disk); the store
// holds its text and, for the keys opened, where each value's line is, so a file costs
// about its size in memory. Every write takes the lock, reads the file afresh unless it
// provably is the one last read or written, changes its values' lines and replaces the
// file, so a second running copy never loses a value the other wrote, and every line a
// person wrote stays. Writes gathered between BeginWrites and EndWrites make one
// replacement. A file that is there but cannot be read is never replaced: no key opens
// on it, and no write goes through while it stays so; nor is a file replaced by one
// larger than MaxSettingsBytes, which the next start could not read.
#include <cstdint>
#include <functional>
#include <optional>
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
    // `fileTickNs`: how coarse file times may be (see SettledSince).
    explicit FileRegistry(std::string directory, int lockWaitMs = DefaultLockWaitMs,
                          int64_t fileTickNs = CoarsestFileTickNs);

    // How long a write waits for a lock another copy holds before it fails. Once a wait
    // has run out, the lock is taken as stuck, and later writes try it once without
    // waiting until one gets it: a start-up's many writes must not each wait again.
    static constexpr int DefaultLockWaitMs = 2000;

    KeyHandle CurrentUser() override;
    KeyHandle CreateKey(KeyHandle parent, std::string_view path) override;
    bool QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) override;
    bool SetValue(KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) override;
    bool UpdateValues(KeyHandle key, std::span<const std::string_view> names, const ValueChange& change) override;
    void BeginWrites() override;
    bool EndWrites() override;

    const std::string& FilePath() const { return Path; }
    // How many times this store replaced the file.
    uint64_t Replacements() const { return ReplacementCount; }
    // How many times it read the file.
    uint64_t Reads() const { return ReadCount; }

private:
    // A value to write into the key of handle id Key.
    struct KeyWrite {
        uint32_t Key;
        ValueWrite Write;
    };
    // The stored value of a name in a key, or none.
    using StoredLookup = std::function<std::optional<StoredValue>(uint32_t key, std::string_view name)>;
    using WritesFor = std::function<std::vector<KeyWrite>(const StoredLookup& stored)>;

    const std::string* KeyPath(KeyHandle key) const;
    // The place of an open key among KeyPaths.
    std::optional<size_t> OpenKeyPlace(std::string_view path) const;
    // The file as it is now; its values indexed only when `indexed`.
    const SettingsSnapshot& Current(bool indexed);
    std::optional<StoredValue> Stored(uint32_t key, std::string_view name);
    void Remember(SettingsSnapshot snapshot);
    void Forget();
    void ReadAgain();
    // Under the lock: the file as it is now, read again only when it may have changed
    // since; false when it cannot be read.
    bool CurrentUnderLock();
    // One locked read, change and replacement: `writes` may look up the values as they
    // are stored then.
    bool Store(const WritesFor& writes);
    // The last write gathered to the name in the key, if any.
    const ValueWrite* Gathered(uint32_t key, std::string_view name) const;
    // Stores what was gathered; false (and remembered for EndWrites) when it could not be.
    bool StoreGathering();

    std::string Directory;
    std::string Path;
    std::string LockPath;
    std::vector<std::string> KeyPaths;  // by handle id - 1; the user's root is "" (id 1)
    int LockWaitMs;
    int64_t FileTickNs;
    uint64_t ReadCount = 0;
    bool LockStuck = false;
    // The file as last read or written (its text; nothing parsed), and where in it the
    // values of the keys opened so far are.
    SettingsSnapshot Cache;
    bool CacheValid = false;
    ValueIndex Index;
    size_t CacheKeys = 0;  // how many of KeyPaths the index covers
    bool StaleFilesRemoved = false;
    uint64_t ReplacementCount = 0;
    // The writes gathered since the outermost BeginWrites, in order.
    int GatherDepth = 0;
    std::vector<KeyWrite> Gathering;
    bool GatherFailed = false;
};

}  // namespace zarn

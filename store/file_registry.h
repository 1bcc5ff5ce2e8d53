#pragma once
// The settings store of the Linux program: the Registry interface over one text file
// (settings_text.h) in the user's configuration folder.
//
// Reads come from the file as it is now (re-read whenever it changed on disk). Every
// write takes the lock, reads the file afresh, changes the one value and replaces the
// file, so a second running copy never loses a value the other wrote.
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
    explicit FileRegistry(std::string directory);

    KeyHandle CurrentUser() override;
    KeyHandle CreateKey(KeyHandle parent, std::string_view path) override;
    bool QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) override;
    bool SetValue(KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) override;

    const std::string& FilePath() const { return Path; }
    // How many times this store replaced the file.
    uint64_t Replacements() const { return ReplacementCount; }

private:
    const std::string* KeyPath(KeyHandle key) const;
    const SettingsTree& Current();

    std::string Directory;
    std::string Path;
    std::string LockPath;
    std::vector<std::string> KeyPaths;  // by handle id - 1; the user's root is "" (id 1)
    SettingsTree Cache;
    FileStamp CacheStamp;
    bool CacheValid = false;
    uint64_t ReplacementCount = 0;
};

}  // namespace zarn

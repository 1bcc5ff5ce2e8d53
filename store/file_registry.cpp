#include "store/file_registry.h"

#include <cstring>

namespace zarn {

FileRegistry::FileRegistry(std::string directory)
    : Directory(std::move(directory)),
      Path(Directory + "/" + SettingsFileName),
      LockPath(Path + ".lock"),
      KeyPaths{""} {}

KeyHandle FileRegistry::CurrentUser() { return KeyHandle{1}; }

const std::string* FileRegistry::KeyPath(KeyHandle key) const {
    if (!key || key.Id > KeyPaths.size()) return nullptr;
    return &KeyPaths[key.Id - 1];
}

KeyHandle FileRegistry::CreateKey(KeyHandle parent, std::string_view path) {
    const std::string* parentPath = KeyPath(parent);
    if (parentPath == nullptr) return {};
    std::string full = *parentPath;
    if (!path.empty()) full += (full.empty() ? "" : "\\") + std::string(path);
    if (!ValidKeyPath(full) || !PrepareDirectory(Directory)) return {};
    // A key holds no data of its own, so opening one writes nothing: it reaches the
    // file with its first value.
    NoCaseLess less;
    for (size_t i = 0; i < KeyPaths.size(); ++i) {
        if (!less(KeyPaths[i], full) && !less(full, KeyPaths[i])) return KeyHandle{static_cast<uint32_t>(i + 1)};
    }
    KeyPaths.push_back(full);
    return KeyHandle{static_cast<uint32_t>(KeyPaths.size())};
}

const SettingsTree& FileRegistry::Current() {
    FileStamp stamp = StampFile(Path);
    if (!CacheValid || !(stamp == CacheStamp)) {
        SettingsSnapshot snapshot = ReadSettingsFile(Path);
        Cache = std::move(snapshot.Parsed.Tree);
        CacheStamp = snapshot.Stamp;
        CacheValid = true;
    }
    return Cache;
}

bool FileRegistry::QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) {
    const std::string* path = KeyPath(key);
    if (path == nullptr || path->empty()) return false;
    const SettingsTree& tree = Current();
    auto found = tree.Keys.find(*path);
    if (found == tree.Keys.end()) return false;
    auto value = found->second.find(name);
    if (value == found->second.end()) return false;
    const std::string& bytes = value->second.Data;
    bool fits = bytes.size() <= size;
    size = static_cast<uint32_t>(bytes.size());
    type = value->second.Type;
    if (!fits) return false;
    if (data != nullptr && !bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    return true;
}

bool FileRegistry::SetValue(KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) {
    const std::string* path = KeyPath(key);
    if (path == nullptr || path->empty() || (data == nullptr && size != 0)) return false;
    if (!PrepareDirectory(Directory)) return false;
    SettingsLock lock(LockPath);
    if (!lock.Held()) return false;
    // What another copy of the program wrote since we last looked must survive this write.
    SettingsSnapshot snapshot = ReadSettingsFile(Path);
    StoredValue value{type, size == 0 ? std::string() : std::string(static_cast<const char*>(data), size)};
    ValueMap& values = EnsureKey(snapshot.Parsed.Tree, *path);
    auto old = values.find(name);
    bool unchanged = old != values.end() && old->second == value;
    if (!unchanged) {
        values.insert_or_assign(std::string(name), std::move(value));
        if (!ReplaceSettingsFile(Path, SerialiseSettings(snapshot.Parsed.Tree))) return false;
        ++ReplacementCount;
        snapshot.Stamp = StampFile(Path);
    }
    Cache = std::move(snapshot.Parsed.Tree);
    CacheStamp = snapshot.Stamp;
    CacheValid = true;
    return true;
}

}  // namespace zarn

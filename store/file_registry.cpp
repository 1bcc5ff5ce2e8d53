#include "store/file_registry.h"

#include <cstring>

namespace zarn {

FileRegistry::FileRegistry(std::string directory, int lockWaitMs)
    : Directory(std::move(directory)),
      Path(Directory + "/" + SettingsFileName),
      LockPath(Path + ".lock"),
      KeyPaths{""},
      LockWaitMs(lockWaitMs) {}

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
    // The player's values may be in there: run on the defaults rather than overwrite them.
    if (Current().State == FileState::Unreadable) return {};
    // A key holds no data of its own, so opening one writes nothing: it reaches the
    // file with its first value.
    NoCaseLess less;
    for (size_t i = 0; i < KeyPaths.size(); ++i) {
        if (!less(KeyPaths[i], full) && !less(full, KeyPaths[i])) return KeyHandle{static_cast<uint32_t>(i + 1)};
    }
    KeyPaths.push_back(full);
    return KeyHandle{static_cast<uint32_t>(KeyPaths.size())};
}

const SettingsSnapshot& FileRegistry::Current() {
    if (!CacheValid || !(StampFile(Path) == Cache.Stamp)) Remember(ReadSettingsFile(Path));
    return Cache;
}

void FileRegistry::Remember(SettingsSnapshot snapshot) {
    snapshot.Text.clear();  // only a write needs it, and a write reads the file afresh
    Cache = std::move(snapshot);
    CacheValid = true;
}

bool FileRegistry::QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) {
    const std::string* path = KeyPath(key);
    if (path == nullptr || path->empty()) return false;
    const SettingsTree& tree = Current().Parsed.Tree;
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
    if (data == nullptr && size != 0) return false;
    ValueWrite write{std::string(name), type, size == 0 ? std::string() : std::string(static_cast<const char*>(data), size)};
    return UpdateValues(key, {}, [&](const auto&) { return std::vector<ValueWrite>{write}; });
}

bool FileRegistry::UpdateValues(KeyHandle key, std::span<const std::string_view> names, const ValueChange& change) {
    const std::string* path = KeyPath(key);
    if (path == nullptr || path->empty() || !PrepareDirectory(Directory)) return false;
    SettingsLock lock(LockPath, LockStuck ? 0 : LockWaitMs);
    if (!lock.Held()) {
        LockStuck = LockStuck || lock.TimedOut();
        return false;
    }
    LockStuck = false;
    // What another copy of the program wrote since we last looked must survive this write.
    SettingsSnapshot snapshot = ReadSettingsFile(Path);
    if (snapshot.State == FileState::Unreadable) {
        Remember(std::move(snapshot));
        return false;
    }
    ValueMap& values = EnsureKey(snapshot.Parsed.Tree, *path);
    std::vector<std::optional<std::string>> current;
    for (std::string_view name : names) {
        auto found = values.find(name);
        current.push_back(found == values.end() ? std::nullopt : std::optional<std::string>(found->second.Data));
    }
    std::string text = snapshot.Text.empty() ? NewSettingsText() : std::move(snapshot.Text);
    bool changed = false;
    for (ValueWrite& write : change(current)) {
        StoredValue value{write.Type, std::move(write.Data)};
        auto old = values.find(write.Name);
        if (old != values.end() && old->second == value) continue;
        SetValueInText(text, *path, write.Name, value);
        values.insert_or_assign(std::move(write.Name), std::move(value));
        changed = true;
    }
    if (changed) {
        if (!ReplaceSettingsFile(Path, text)) return false;
        ++ReplacementCount;
        snapshot.Stamp = StampFile(Path);
    }
    Remember(std::move(snapshot));
    return true;
}

}  // namespace zarn

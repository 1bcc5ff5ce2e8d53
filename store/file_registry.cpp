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

bool FileRegistry::IsOpenKey(std::string_view path) const {
    // Once for every header in the file: a million sections must cost no more than that.
    for (const std::string& key : KeyPaths) {
        if (EqualNoCase(key, path)) return true;
    }
    return false;
}

KeyHandle FileRegistry::CreateKey(KeyHandle parent, std::string_view path) {
    const std::string* parentPath = KeyPath(parent);
    if (parentPath == nullptr) return {};
    std::string full = *parentPath;
    if (!path.empty()) full += (full.empty() ? "" : "\\") + std::string(path);
    if (!ValidKeyPath(full) || !PrepareDirectory(Directory)) return {};
    // The player's values may be in there: run on the defaults rather than overwrite them.
    if (Current(false).State == FileState::Unreadable) return {};
    // A key holds no data of its own, so opening one writes nothing: it reaches the
    // file with its first value.
    for (size_t i = 0; i < KeyPaths.size(); ++i) {
        if (EqualNoCase(KeyPaths[i], full)) return KeyHandle{static_cast<uint32_t>(i + 1)};
    }
    KeyPaths.push_back(full);
    return KeyHandle{static_cast<uint32_t>(KeyPaths.size())};
}

const SettingsSnapshot& FileRegistry::Current(bool parsed) {
    if (!CacheValid || !(StampFile(Path) == Cache.Stamp)) Remember(ReadSettingsText(Path), false);
    // Keys are opened one after another before the first read: parse once they are.
    if (parsed && CacheKeys < KeyPaths.size()) {
        Cache.Parsed = ParseSettings(Cache.Text, [this](std::string_view key) { return IsOpenKey(key); });
        CacheKeys = KeyPaths.size();
    }
    return Cache;
}

void FileRegistry::Remember(SettingsSnapshot snapshot, bool parsed) {
    Cache = std::move(snapshot);
    CacheValid = true;
    CacheKeys = parsed ? KeyPaths.size() : 0;
}

bool FileRegistry::QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) {
    const std::string* path = KeyPath(key);
    if (path == nullptr || path->empty()) return false;
    const SettingsTree& tree = Current(true).Parsed.Tree;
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
    // Under the lock no other writer is between its temporary file and the rename, so
    // every temporary file there is one a killed writer left.
    if (!StaleFilesRemoved) {
        RemoveStaleTemporaryFiles(Path);
        StaleFilesRemoved = true;
    }
    // What another copy of the program wrote since we last looked must survive this write.
    SettingsSnapshot snapshot = ReadSettingsText(Path);
    if (snapshot.State == FileState::Unreadable) {
        Remember(std::move(snapshot), false);
        return false;
    }
    // Mostly the file is as this store left it, and its values are known already. They
    // go over to the new state of the cache; until it is there, there is none.
    if (CacheValid && CacheKeys == KeyPaths.size() && snapshot.Text == Cache.Text) {
        snapshot.Parsed = std::move(Cache.Parsed);
        CacheValid = false;
    } else {
        snapshot.Parsed = ParseSettings(snapshot.Text, [this](std::string_view k) { return IsOpenKey(k); });
    }
    ValueMap& values = EnsureKey(snapshot.Parsed.Tree, *path);
    std::vector<std::optional<std::string>> current;
    for (std::string_view name : names) {
        auto found = values.find(name);
        current.push_back(found == values.end() ? std::nullopt : std::optional<std::string>(found->second.Data));
    }
    std::vector<ValueEdit> edits;
    for (ValueWrite& write : change(current)) {
        StoredValue value{write.Type, std::move(write.Data)};
        auto old = values.find(write.Name);
        if (old != values.end() && old->second == value) continue;
        values.insert_or_assign(write.Name, value);
        edits.push_back({std::move(write.Name), std::move(value), write.Beside});
    }
    if (!edits.empty()) {
        std::string text = snapshot.Text.empty() ? NewSettingsText() : std::move(snapshot.Text);
        SetValuesInText(text, *path, edits);
        if (!ReplaceSettingsFile(Path, text)) return false;
        ++ReplacementCount;
        snapshot.Text = std::move(text);
        snapshot.State = FileState::Read;
        snapshot.Stamp = StampFile(Path);
    }
    Remember(std::move(snapshot), true);
    return true;
}

}  // namespace zarn

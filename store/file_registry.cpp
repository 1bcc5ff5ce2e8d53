#include "store/file_registry.h"

#include <cstring>

namespace zarn {

FileRegistry::FileRegistry(std::string directory, int lockWaitMs, int64_t fileTickNs)
    : Directory(std::move(directory)),
      Path(Directory + "/" + SettingsFileName),
      LockPath(Path + ".lock"),
      KeyPaths{""},
      LockWaitMs(lockWaitMs),
      FileTickNs(fileTickNs) {}

KeyHandle FileRegistry::CurrentUser() { return KeyHandle{1}; }

const std::string* FileRegistry::KeyPath(KeyHandle key) const {
    if (!key || key.Id > KeyPaths.size()) return nullptr;
    return &KeyPaths[key.Id - 1];
}

std::optional<size_t> FileRegistry::OpenKeyPlace(std::string_view path) const {
    // Once for every header in the file: a million sections must cost no more than that.
    for (size_t place = 0; place < KeyPaths.size(); ++place) {
        if (EqualNoCase(KeyPaths[place], path)) return place;
    }
    return std::nullopt;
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

const SettingsSnapshot& FileRegistry::Current(bool indexed) {
    if (!CacheValid || !(StampFile(Path) == Cache.Stamp)) {
        ReadAgain();
    }
    // Keys are opened one after another before the first read: index once they are.
    if (indexed && CacheKeys < KeyPaths.size()) {
        Index = ValueIndex(
            Cache.Text, [this](std::string_view key) { return OpenKeyPlace(key); }, KeyPaths.size());
        CacheKeys = KeyPaths.size();
    }
    return Cache;
}

std::optional<StoredValue> FileRegistry::Stored(uint32_t key, std::string_view name) {
    return Index.Find(Current(true).Text, key - 1, name);
}

void FileRegistry::Remember(SettingsSnapshot snapshot) {
    Cache = std::move(snapshot);
    CacheValid = true;
    CacheKeys = 0;
}

void FileRegistry::ReadAgain() {
    Forget();  // first: the old text and the new are never held at once
    Remember(ReadSettingsText(Path));
    ++ReadCount;
}

void FileRegistry::Forget() {
    Cache = SettingsSnapshot();
    CacheValid = false;
    Index = ValueIndex();
    CacheKeys = 0;
}

bool FileRegistry::CurrentUnderLock() {
    // What another copy of the program wrote since we last looked must survive this
    // write, so the file is read again unless it provably is the one the cache holds.
    if (!CacheValid || !(StampFile(Path) == Cache.Stamp) || !SettledSince(Cache.Stamp, Cache.SeenNs, FileTickNs)) {
        ReadAgain();
    }
    return Cache.State != FileState::Unreadable;
}

namespace {

// A value's data into a caller's buffer, as QueryValue answers.
bool Answer(uint32_t storedType, const std::string& bytes, uint32_t& type, void* data, uint32_t& size) {
    bool fits = bytes.size() <= size;
    size = static_cast<uint32_t>(bytes.size());
    type = storedType;
    if (!fits) return false;
    if (data != nullptr && !bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    return true;
}

}  // namespace

const ValueWrite* FileRegistry::Gathered(uint32_t key, std::string_view name) const {
    for (size_t i = Gathering.size(); i-- > 0;) {
        if (Gathering[i].Key == key && EqualNoCase(Gathering[i].Write.Name, name)) return &Gathering[i].Write;
    }
    return nullptr;
}

bool FileRegistry::QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) {
    const std::string* path = KeyPath(key);
    if (path == nullptr || path->empty()) return false;
    if (const ValueWrite* gathered = Gathered(key.Id, name)) {
        return Answer(gathered->Type, gathered->Data, type, data, size);
    }
    std::optional<StoredValue> value = Stored(key.Id, name);
    if (!value) return false;
    return Answer(value->Type, value->Data, type, data, size);
}

bool FileRegistry::SetValue(KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) {
    if (data == nullptr && size != 0) return false;
    ValueWrite write{std::string(name), type, size == 0 ? std::string() : std::string(static_cast<const char*>(data), size)};
    return UpdateValues(key, {}, [&](const auto&) { return std::vector<ValueWrite>{write}; });
}

bool FileRegistry::UpdateValues(KeyHandle key, std::span<const std::string_view> names, const ValueChange& change) {
    const std::string* path = KeyPath(key);
    if (path == nullptr || path->empty()) return false;
    if (GatherDepth > 0 && names.empty()) {
        for (ValueWrite& write : change({})) Gathering.push_back({key.Id, std::move(write)});
        return true;
    }
    // It reads what is stored: what was gathered must be stored first.
    if (GatherDepth > 0) StoreGathering();
    return Store([&](const StoredLookup& stored) {
        std::vector<std::optional<std::string>> current;
        for (std::string_view name : names) {
            std::optional<StoredValue> value = stored(key.Id, name);
            current.push_back(value ? std::optional<std::string>(std::move(value->Data)) : std::nullopt);
        }
        std::vector<KeyWrite> writes;
        for (ValueWrite& write : change(current)) writes.push_back({key.Id, std::move(write)});
        return writes;
    });
}

void FileRegistry::BeginWrites() { ++GatherDepth; }

bool FileRegistry::EndWrites() {
    if (GatherDepth == 0 || --GatherDepth > 0) return true;
    const bool stored = StoreGathering() && !GatherFailed;
    GatherFailed = false;
    return stored;
}

bool FileRegistry::StoreGathering() {
    if (Gathering.empty()) return true;
    std::vector<KeyWrite> writes = std::move(Gathering);
    Gathering.clear();
    const bool stored = Store([&](const StoredLookup&) { return std::move(writes); });
    GatherFailed = GatherFailed || !stored;
    return stored;
}

bool FileRegistry::Store(const WritesFor& writesFor) {
    if (!PrepareDirectory(Directory)) return false;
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
    if (!CurrentUnderLock()) return false;
    std::vector<KeyedEdit> edits;
    for (KeyWrite& write : writesFor([this](uint32_t key, std::string_view name) { return Stored(key, name); })) {
        StoredValue value{write.Write.Type, std::move(write.Write.Data)};
        edits.push_back({KeyPaths[write.Key - 1], {std::move(write.Write.Name), std::move(value), write.Write.Beside}});
    }
    if (edits.empty()) return true;
    // The lines may move, so the index goes before the edit: then the old text and the
    // new are all the memory a write takes. It is made again when a value is next asked
    // for, which after the load is seldom.
    Index = ValueIndex();
    CacheKeys = 0;
    const bool fresh = Cache.Text.empty();
    if (fresh) Cache.Text = NewSettingsText();
    // A write of what is stored already changes nothing, as it would on its own; one
    // that would make a file the next start refuses to read is not made.
    const TextEdit edit = SetValuesInText(Cache.Text, edits, MaxSettingsBytes);
    if (!edit.Changed && fresh) Cache.Text.clear();
    if (!edit.Changed) return !edit.TooLarge;
    FileStamp written;
    if (edit.TooLarge || !ReplaceSettingsFile(Path, Cache.Text, &written)) {
        Forget();  // it holds what was not stored
        return false;
    }
    ++ReplacementCount;
    Cache.State = FileState::Read;
    Cache.Stamp = StampFile(Path);
    Cache.SeenNs = WallClockNs();
    // One that takes no lock (a person's editor) may have put its file there since.
    if (Cache.Stamp.Device != written.Device || Cache.Stamp.Inode != written.Inode) Forget();
    return true;
}

}  // namespace zarn

/*
 * Answers the Registry calls from nested maps, so a test can run code that stores values and then
 * look at the result. CreateKey turns a path into a handle, an index into a list of paths;
 * QueryValue, SetValue and UpdateValues turn the handle back into the path that reaches the map.
 * Both writing calls go through one helper that logs first and stores second, while the Put
 * helpers change the map directly and leave the log and the step count alone.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace zarn::testing {

// An in-memory store with the registry's semantics that logs every write. Key paths are
// full paths from the user's root, components joined by '\'.
class FakeRegistry final : public Registry {
public:
    struct Value {
        uint32_t Type = 0;
        std::string Data;
    };
    struct Write {
        std::string Key;
        std::string Name;
        uint32_t Type;
        std::string Data;
    };

    KeyHandle CurrentUser() override { return KeyHandle{1}; }

    // A handle is the path's position in Paths plus one, so the root is 1. On a fresh store, "A"
    // under handle 1 gives 2, "B" under 2 gives 3 for the full path "A\B", and asking for "A"
    // again gives 2. An empty path names the parent itself.
    KeyHandle CreateKey(KeyHandle parent, std::string_view path) override {
        if (!parent || parent.Id > Paths.size() || Unusable) return {};
        std::string full = Paths[parent.Id - 1];
        if (!path.empty()) full += (full.empty() ? "" : "\\") + std::string(path);
        Keys[full];
        for (size_t i = 0; i < Paths.size(); ++i) {
            if (Paths[i] == full) return KeyHandle{static_cast<uint32_t>(i + 1)};
        }
        Paths.push_back(full);
        return KeyHandle{static_cast<uint32_t>(Paths.size())};
    }

    // A buffer that is too small gets nothing copied, but size and type are still set: a 4-byte
    // value asked for with size 2 returns false and leaves size at 4.
    bool QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) override {
        const Value* value = Find(key, name);
        if (value == nullptr) return false;
        bool fits = value->Data.size() <= size;
        size = static_cast<uint32_t>(value->Data.size());
        type = value->Type;
        if (fits && data != nullptr) value->Data.copy(static_cast<char*>(data), value->Data.size());
        return fits;
    }

    bool SetValue(KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) override {
        if (!key || key.Id > Paths.size()) return false;
        CountStep();
        std::string bytes = size == 0 ? std::string() : std::string(static_cast<const char*>(data), size);
        return Apply(key, {std::string(name), type, bytes});
    }

    bool UpdateValues(KeyHandle key, std::span<const std::string_view> names, const ValueChange& change) override {
        if (!key || key.Id > Paths.size()) return false;
        CountStep();
        std::vector<std::optional<std::string>> current;
        for (std::string_view name : names) {
            const Value* value = Find(key, name);
            current.push_back(value ? std::optional<std::string>(value->Data) : std::nullopt);
        }
        bool stored = true;
        // Apply stands before the && so that one failed write does not keep the later ones from
        // being tried and logged.
        for (const ValueWrite& write : change(current)) stored = Apply(key, write) && stored;
        return stored;
    }

    // Gathered writes take effect at once here; only the count of steps waits for the end.
    void BeginWrites() override { ++Depth; }
    // Only the outermost call closes a gathering: two BeginWrites, two SetValue calls and two
    // EndWrites add one step, at the second EndWrites. An unmatched call changes nothing and
    // returns true.
    bool EndWrites() override {
        if (Depth == 0 || --Depth > 0) return true;
        if (Gathered) ++Steps;
        Gathered = false;
        return !FailWrites;
    }

    // Setting up and looking at the store from a test.
    void PutDword(const std::string& key, const std::string& name, uint32_t number) {
        std::string bytes(4, '\0');
        // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(number >> (8 * i));
        Keys[key][name] = {RegDword, bytes};
    }
    void PutString(const std::string& key, const std::string& name, const std::string& text) {
        // The ending NUL is part of the data, so "ab" takes 3 bytes; String cuts it off again.
        Keys[key][name] = {RegSz, text + '\0'};
    }
    void Erase(const std::string& key, const std::string& name) { Keys[key].erase(name); }
    std::optional<uint32_t> Dword(const std::string& key, const std::string& name) const {
        const Value* value = Lookup(key, name);
        if (value == nullptr || value->Data.size() != 4) return std::nullopt;
        uint32_t number = 0;
        // The cast keeps a byte such as 0xFF from widening to a negative number where char is
        // signed, which would set all the upper bits.
        for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value->Data[i]);
        return number;
    }
    std::optional<std::string> String(const std::string& key, const std::string& name) const {
        const Value* value = Lookup(key, name);
        if (value == nullptr) return std::nullopt;
        return value->Data.substr(0, value->Data.find('\0'));
    }
    // The value names written, in order.
    std::vector<std::string> WrittenNames() const {
        std::vector<std::string> names;
        for (const Write& write : Writes) names.push_back(write.Name);
        return names;
    }

    std::map<std::string, std::map<std::string, Value>> Keys;
    std::vector<Write> Writes;
    bool Unusable = false;    // every key fails to open, as with a folder that cannot be made
    bool FailWrites = false;  // writes are logged but lost
    // SetValue and UpdateValues calls outside BeginWrites/EndWrites, and gatherings that
    // wrote: each would be one file replacement.
    size_t Steps = 0;

private:
    void CountStep() {
        if (Depth == 0) ++Steps;
        else Gathered = true;
    }
    bool Apply(KeyHandle key, const ValueWrite& write) {
        Writes.push_back({Paths[key.Id - 1], write.Name, write.Type, write.Data});
        if (FailWrites) return false;
        Keys[Paths[key.Id - 1]][write.Name] = {write.Type, write.Data};
        return true;
    }
    // Searches with find because operator[] would create the key or value it was asked about.
    const Value* Lookup(const std::string& key, const std::string& name) const {
        auto k = Keys.find(key);
        if (k == Keys.end()) return nullptr;
        auto v = k->second.find(name);
        return v == k->second.end() ? nullptr : &v->second;
    }
    const Value* Find(KeyHandle key, std::string_view name) const {
        if (!key || key.Id > Paths.size()) return nullptr;
        return Lookup(Paths[key.Id - 1], std::string(name));
    }
    // Only ever appended to, so a handle given out keeps naming the same path.
    std::vector<std::string> Paths{""};
    int Depth = 0;
    bool Gathered = false;
};

}  // namespace zarn::testing

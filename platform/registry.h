#pragma once
// The per-user store of settings: a tree of keys holding named, typed values.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

struct KeyHandle {
    uint32_t Id = 0;  // 0 is the null handle
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(KeyHandle, KeyHandle) = default;
};

enum : uint32_t {
    RegSz = 1,     // text and its terminating zero
    RegDword = 4,  // 4 bytes, little-endian
};

struct ValueWrite {
    std::string Name;
    uint32_t Type = 0;
    std::string Data;
    // A default in place of stored data that did not read: what a person wrote stays
    // beside it where the store can keep both.
    bool Beside = false;
};

// Gets the data of the values asked for (none for a missing one), in the order asked,
// and gives back the values to write; none to write nothing.
using ValueChange = std::function<std::vector<ValueWrite>(const std::vector<std::optional<std::string>>& current)>;

class Registry {
public:
    virtual ~Registry() = default;
    // The root under which the program keeps its tree (the current user's).
    virtual KeyHandle CurrentUser() = 0;
    // Opens `path` (backslash-separated) under `parent`, creating it and every missing
    // key on the way. A null parent, or a store that cannot be used, gives a null handle.
    virtual KeyHandle CreateKey(KeyHandle parent, std::string_view path) = 0;
    // `size` goes in as the buffer's size and comes back as the data's size. Fails when
    // the value is missing, the key is null or the data does not fit.
    virtual bool QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) = 0;
    // Creates or replaces the value. Fails on a null key or a store that cannot be written.
    virtual bool SetValue(KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) = 0;
    // Reads the values `names` of `key` as they are stored now and writes what `change`
    // makes of them, all in one step: no other copy of the program comes between the
    // read and the write, and it sees all the writes or none. Fails, writing nothing,
    // where SetValue would.
    virtual bool UpdateValues(KeyHandle key, std::span<const std::string_view> names, const ValueChange& change) = 0;
    // The writes from here to the matching EndWrites become one step of the store: a
    // start-up that fills in forty values, or a table emptied, costs one replacement of
    // the file and not one each. Reads in between see the writes gathered; a write
    // gathered reports success, and EndWrites whether they were stored (when not, they
    // count for this run only). Pairs may nest: the outermost stores. An UpdateValues
    // that reads stores what was gathered before it, then takes its own step.
    virtual void BeginWrites() = 0;
    virtual bool EndWrites() = 0;
};

}  // namespace zarn

#pragma once
// The per-user store of settings: a tree of keys holding named, typed values.
#include <cstdint>
#include <string_view>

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
};

}  // namespace zarn

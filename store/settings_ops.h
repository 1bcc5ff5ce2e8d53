#pragma once
// The few operations through which the program reads and writes its settings. Every
// access to the store outside these goes through the four Read/Write operations.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "session/session.h"
#include "platform/registry.h"

namespace zarn {

// Opens `path` under `parent`, creating what is missing; null on failure or a null parent.
KeyHandle OpenKey(Registry& store, KeyHandle parent, std::string_view path);
// `size` goes in as the buffer's size and comes back as the data's. A null key fails.
bool QueryValue(Registry& store, KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size);
// Creates or replaces the value. A null key fails and stores nothing.
bool SetValue(Registry& store, KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size);

// The stored number, or `fallback` (which is then written back, after the stored line
// where the store keeps lines) when the value is missing or longer than 4 bytes. Shorter data reads as its bytes, zero-extended.
uint32_t ReadDword(Registry& store, KeyHandle key, std::string_view name, uint32_t fallback);
void WriteDword(Registry& store, KeyHandle key, std::string_view name, uint32_t value);

struct NamedDword {
    std::string_view Name;
    uint32_t Value;
};
// Stores several numbers of one key in one step (one replacement of the file), in the
// order given; false when the step was not stored (no key, the file could not be written).
bool WriteDwords(Registry& store, KeyHandle key, std::initializer_list<NamedDword> values);

// The writes made while it lives go to the store as one step (one replacement of the
// file): a command that writes several values costs one. Reads meanwhile see them.
class WriteBatch {
public:
    explicit WriteBatch(Registry& store) : Store(store) { Store.BeginWrites(); }
    ~WriteBatch() {
        if (!Ended) Store.EndWrites();
    }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    // Stores them now; false when they were not stored and count for this run only.
    bool End() {
        Ended = true;
        return Store.EndWrites();
    }

private:
    Registry& Store;
    bool Ended = false;
};

// A number as ReadDword takes it from stored data: up to 4 bytes, little-endian and
// zero-extended; none for missing or longer data.
std::optional<uint32_t> DwordFromData(const std::optional<std::string>& data);
std::string DataOfDword(uint32_t value);

// The stored text, or `fallback` (which is then written back, after the stored line where
// the store keeps lines) when the value is missing or its text and terminating zero do
// not fit `bufferSize` bytes.
std::string ReadString(Registry& store, KeyHandle key, std::string_view name, std::string_view fallback,
                       size_t bufferSize = PathBufferSize);
// Stores the text up to its first zero byte, with the terminating zero.
void WriteString(Registry& store, KeyHandle key, std::string_view name, std::string_view text);

}  // namespace zarn

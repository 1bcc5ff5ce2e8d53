/*
 * Turns numbers and text into the raw bytes a registry-style store holds, and back. Reads go
 * through QueryValue; when one fails, the caller gets the fallback and WriteBack also hands it to
 * the store. Plain writes go through SetValue, while WriteBack and WriteDwords use UpdateValues to
 * pass a list of edits as one step. A null key is stopped before the store is touched, so reads on
 * it still yield their fallback.
 */
#include "store/settings_ops.h"

#include <cstring>
#include <vector>

namespace zarn {

KeyHandle OpenKey(Registry& store, KeyHandle parent, std::string_view path) {
    if (!parent) return {};
    return store.CreateKey(parent, path);
}

bool QueryValue(Registry& store, KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) {
    if (!key) return false;
    return store.QueryValue(key, name, type, data, size);
}

bool SetValue(Registry& store, KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) {
    if (!key) return false;
    return store.SetValue(key, name, type, data, size);
}

namespace {

// A default written back for a value that is missing or whose data did not read: a line
// a person wrote stays where it is, and the default follows it.
void WriteBack(Registry& store, KeyHandle key, std::string_view name, uint32_t type, std::string data) {
    if (!key) return;
    const ValueWrite write{std::string(name), type, std::move(data), /*Beside=*/true};
    // The callback ignores what it is given, since the edit does not depend on the values already
    // there. The result is dropped: the caller returns its fallback whether or not this was
    // stored.
    store.UpdateValues(key, {}, [&](const auto&) { return std::vector<ValueWrite>{write}; });
}

std::string DataOfText(std::string_view text) {
    std::string data(text.substr(0, text.find('\0')));
    data += '\0';
    return data;
}

}  // namespace

uint32_t ReadDword(Registry& store, KeyHandle key, std::string_view name, uint32_t fallback) {
    // Zeroed first so that shorter data reads zero-extended: bytes 2a 01 give 0x12a, or 298.
    unsigned char bytes[4] = {};
    uint32_t type = RegDword;
    uint32_t size = sizeof bytes;
    if (!QueryValue(store, key, name, type, bytes, size)) {
        WriteBack(store, key, name, RegDword, DataOfDword(fallback));
        return fallback;
    }
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would
    // shift into the sign bit.
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void WriteDword(Registry& store, KeyHandle key, std::string_view name, uint32_t value) {
    std::string bytes = DataOfDword(value);
    SetValue(store, key, name, RegDword, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool WriteDwords(Registry& store, KeyHandle key, std::initializer_list<NamedDword> values) {
    if (!key) return false;
    std::vector<ValueWrite> writes;
    for (const NamedDword& value : values) writes.push_back({std::string(value.Name), RegDword, DataOfDword(value.Value)});
    return store.UpdateValues(key, {}, [&](const auto&) { return writes; });
}

std::optional<uint32_t> DwordFromData(const std::optional<std::string>& data) {
    if (!data || data->size() > 4) return std::nullopt;
    uint32_t value = 0;
    // Runs from the last byte down, so the first ends up lowest. Empty data skips the loop and
    // gives 0.
    for (size_t i = data->size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>((*data)[i]);
    return value;
}

std::string DataOfDword(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

std::string ReadString(Registry& store, KeyHandle key, std::string_view name, std::string_view fallback,
                       size_t bufferSize) {
    std::vector<char> buffer(bufferSize);
    uint32_t type = RegSz;
    uint32_t size = static_cast<uint32_t>(bufferSize);
    // The size check keeps memchr inside the buffer should the store report more than was asked
    // for.
    if (QueryValue(store, key, name, type, buffer.data(), size) && size <= bufferSize) {
        // Data stored without its terminating zero still has to leave room for one.
        const char* end = static_cast<const char*>(std::memchr(buffer.data(), '\0', size));
        size_t length = end != nullptr ? static_cast<size_t>(end - buffer.data()) : size;
        // With a 4-byte buffer, unterminated "abc" is returned, but unterminated "abcd" takes the
        // fallback.
        if (length < bufferSize) return std::string(buffer.data(), length);
    }
    WriteBack(store, key, name, RegSz, DataOfText(fallback));
    // Cut at the first zero as DataOfText does, so the caller gets the same text that was written
    // back.
    std::string text(fallback.substr(0, fallback.find('\0')));
    return text;
}

void WriteString(Registry& store, KeyHandle key, std::string_view name, std::string_view text) {
    std::string data = DataOfText(text);
    SetValue(store, key, name, RegSz, data.data(), static_cast<uint32_t>(data.size()));
}

}  // namespace zarn

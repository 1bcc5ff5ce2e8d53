#pragma once
// The settings file as text: a tree of keys holding named, typed values, written in the
// style of a registry export so that a person can read and edit it.
//
//   [Software\Brenfold\ZarnGame\Option]
//   "Level"=dword:00000002
//   "Name"="text with \\ and \" escaped, other control bytes as \x1f"
//   "Raw"=hex(7):41,00,00
//
// Parsing never fails as a whole: a line that cannot be read costs that line only, and a
// key header that cannot be read costs the values under it up to the next good header.
// A byte order mark before the first line is skipped.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace zarn {

// Key paths and value names compare without regard to ASCII case, as the registry does;
// the first spelling met is the one kept.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

struct StoredValue {
    uint32_t Type = 0;
    std::string Data;  // the raw bytes: 4 little-endian for a number, text and its zero for a string
    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

using ValueMap = std::map<std::string, StoredValue, NoCaseLess>;

// Key path (components joined by '\', relative to the user's root) to its values.
// Every ancestor of a key is itself a key of the tree.
struct SettingsTree {
    std::map<std::string, ValueMap, NoCaseLess> Keys;
    friend bool operator==(const SettingsTree&, const SettingsTree&) = default;
};

struct ParsedSettings {
    SettingsTree Tree;
    size_t BadLines = 0;  // lines that were neither blank, comment, header nor value
};

ParsedSettings ParseSettings(std::string_view text);
// The whole tree as a fresh file, in key and name order.
std::string SerialiseSettings(const SettingsTree& tree);

// The start of a file the program makes itself: a comment that tells a reader the format.
std::string NewSettingsText();
// Sets one value in the file's text and changes nothing else: every other line (comments,
// lines that do not read, values of other programs) stays as it is, where it is. The
// line that gives the value is rewritten; without one, the value goes after the last line
// of its key's last section, and a key with no section gets one at the end. `keyPath`
// must be a ValidKeyPath.
void SetValueInText(std::string& text, std::string_view keyPath, std::string_view name, const StoredValue& value);

// True when `path` is a usable key path: non-empty components without control bytes.
bool ValidKeyPath(std::string_view path);
// Adds the key and each of its ancestors; returns the key's values.
ValueMap& EnsureKey(SettingsTree& tree, std::string_view path);

}  // namespace zarn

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
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// Key paths and value names compare without regard to ASCII case, as the registry does;
// the first spelling met is the one kept.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
// The same key path or value name, in the registry's sense.
bool EqualNoCase(std::string_view a, std::string_view b);

struct StoredValue {
    uint32_t Type = 0;
    std::string Data;  // the raw bytes: 4 little-endian for a number, text and its zero for a string
    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

using ValueMap = std::map<std::string, StoredValue, NoCaseLess>;

// Key path (components joined by '\', relative to the user's root) to its values: the
// keys that headers name, and no others. A key of a hundred thousand components is one
// entry, not one for each of its ancestors.
struct SettingsTree {
    std::map<std::string, ValueMap, NoCaseLess> Keys;
    friend bool operator==(const SettingsTree&, const SettingsTree&) = default;
};

struct ParsedSettings {
    SettingsTree Tree;
    size_t BadLines = 0;  // lines that were neither blank, comment, header nor value
};

// Which keys a parse keeps the values of; an empty filter keeps every key. A reader that
// knows the few keys it will ask for costs nothing for the rest of the file.
using KeyFilter = std::function<bool(std::string_view keyPath)>;

// Time and memory in proportion to the text, whatever its shape.
ParsedSettings ParseSettings(std::string_view text, const KeyFilter& keep = {});
// The values of some keys of a text, found again without holding them: a few bytes a
// value, where a parsed tree takes several times the text. Good for the text it was
// built on while that is unchanged, and for texts under 4 GiB (a larger one indexes
// nothing).
class ValueIndex {
public:
    // The place of a key path among the keys to index, or none to pass it over.
    using KeyPlace = std::function<std::optional<size_t>(std::string_view keyPath)>;
    ValueIndex() = default;
    ValueIndex(std::string_view text, const KeyPlace& placeOf, size_t keys);
    // The value of `name` in the key at `place`, as its last line in `text` gives it.
    std::optional<StoredValue> Find(std::string_view text, size_t place, std::string_view name) const;

private:
    struct Entry {
        uint32_t Hash;  // of the name, without case
        uint32_t Line;  // where the line that gives the value starts
        friend bool operator<(const Entry& a, const Entry& b) {
            return a.Hash != b.Hash ? a.Hash < b.Hash : a.Line < b.Line;
        }
    };
    std::vector<std::vector<Entry>> Keys;  // by place, sorted
};

// The start of a file the program makes itself: a comment that tells a reader the format.
std::string NewSettingsText();
// The two kinds of line the program writes, without their line break: the header that
// opens a key's section, and the line that gives one value. What they write, the parser
// reads back as it was.
void AppendKeyHeader(std::string& out, std::string_view keyPath);
void AppendValueLine(std::string& out, std::string_view name, const StoredValue& value);
// Sets one value in the file's text and changes nothing else: every other line (comments,
// lines that do not read, values of other programs) stays as it is, where it is. The
// line that gives the value is rewritten; without one, the value goes after the last line
// of its key's last section, and a key with no section gets one at the end. A value that
// reads as it is to be already is left alone, line and spelling. `keyPath` must be a
// ValidKeyPath. False when the text did not change (and was not copied).
bool SetValueInText(std::string& text, std::string_view keyPath, std::string_view name, const StoredValue& value);

struct ValueEdit {
    std::string Name;
    StoredValue Value;
    // The line that gives the value stays, and the value goes on a line right after it:
    // for a default that replaces what a person wrote and the program could not use.
    bool Beside = false;
};
// Several values of one key, as one SetValueInText after another would set them, in one
// pass over the text.
bool SetValuesInText(std::string& text, std::string_view keyPath, std::span<const ValueEdit> edits);

// One value of one key to set.
struct KeyedEdit {
    std::string KeyPath;
    ValueEdit Edit;
};
struct TextEdit {
    bool Changed = false;   // the text is not what it was
    bool TooLarge = false;  // a key's edits would have made it longer than the limit: they,
                            // and those of the keys after it, were not made
};
// Values of several keys, as SetValueInText one after another in the order given would
// set them: one pass over the text for each key, the keys in the order they first come.
TextEdit SetValuesInText(std::string& text, std::span<const KeyedEdit> edits, size_t limit = SIZE_MAX);

// True when `path` is a usable key path: non-empty components without control bytes.
bool ValidKeyPath(std::string_view path);
// Adds the key (and no other); returns its values.
ValueMap& EnsureKey(SettingsTree& tree, std::string_view path);

}  // namespace zarn

#include "store/settings_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/registry.h"

namespace zarn {

namespace {

constexpr uint32_t RegBinary = 3;
constexpr std::string_view UserRootPrefix = "HKEY_CURRENT_USER\\";
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view FileHeader =
    "; ZarnGame settings. One [key] line, then its values, one a line:\n"
    ";   \"Name\"=dword:0000002a   \"Name\"=\"text\" (\\\\ \\\" \\xHH escaped)   \"Name\"=hex(type):2a,00\n"
    "; Comments and lines that do not read are kept as they are; a value whose line does\n"
    "; not read takes its default.\n";

unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Fold(text[i]) != Fold(prefix[i])) return false;
    }
    return true;
}

// Reads a quoted text whose opening quote `rest` starts with; leaves `rest` after the
// closing quote. Without `keep`, only tells whether it reads, and gives it empty: a
// reader that wants the names only must not hold a copy of a value of megabytes.
std::optional<std::string> ReadQuoted(std::string_view& rest, bool keep = true) {
    if (rest.empty() || rest.front() != '"') return std::nullopt;
    std::string text;
    size_t i = 1;
    while (i < rest.size()) {
        char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            return text;
        }
        if (c != '\\') {
            // The plain run up to the next quote or escape at once: a value may be megabytes.
            size_t run = rest.find_first_of("\"\\", i);
            if (run == std::string_view::npos) run = rest.size();
            if (keep) text.append(rest.substr(i, run - i));
            i = run;
            continue;
        }
        if (i + 1 >= rest.size()) return std::nullopt;
        char e = rest[i + 1];
        if (e == '\\' || e == '"') {
            if (keep) text += e;
            i += 2;
        } else if (e == 'x' && i + 3 < rest.size() && HexDigit(rest[i + 2]) >= 0 && HexDigit(rest[i + 3]) >= 0) {
            if (keep) text += static_cast<char>(HexDigit(rest[i + 2]) * 16 + HexDigit(rest[i + 3]));
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> ReadHexNumber(std::string_view digits, size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    return value;
}

// "2a,00,ff", or nothing at all for empty data.
std::optional<std::string> ReadHexBytes(std::string_view list, bool keep) {
    std::string bytes;
    if (list.empty()) return bytes;
    for (size_t i = 0;; i += 3) {
        if (i + 2 > list.size()) return std::nullopt;
        int high = HexDigit(list[i]);
        int low = HexDigit(list[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        if (keep) bytes += static_cast<char>(high * 16 + low);
        if (i + 2 == list.size()) return bytes;
        if (list[i + 2] != ',') return std::nullopt;
    }
}

// Without `keep`, whether the data reads, and its type; the data is left empty.
std::optional<StoredValue> ReadData(std::string_view data, bool keep) {
    if (!data.empty() && data.front() == '"') {
        std::optional<std::string> text = ReadQuoted(data, keep);
        if (!text || !data.empty()) return std::nullopt;
        *text += '\0';
        return StoredValue{RegSz, std::move(*text)};
    }
    if (StartsWithNoCase(data, "dword:")) {
        data.remove_prefix(6);
        // Exactly eight digits, so that a line cut short never reads as another number.
        if (data.size() != 8) return std::nullopt;
        std::optional<uint32_t> number = ReadHexNumber(data, 8);
        if (!number) return std::nullopt;
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((*number >> (8 * i)) & 0xff);
        return StoredValue{RegDword, bytes};
    }
    if (!StartsWithNoCase(data, "hex")) return std::nullopt;
    data.remove_prefix(3);
    uint32_t type = RegBinary;
    if (!data.empty() && data.front() == '(') {
        size_t close = data.find(')');
        if (close == std::string_view::npos) return std::nullopt;
        std::optional<uint32_t> number = ReadHexNumber(data.substr(1, close - 1), 8);
        if (!number) return std::nullopt;
        type = *number;
        data.remove_prefix(close + 1);
    }
    if (data.empty() || data.front() != ':') return std::nullopt;
    std::optional<std::string> bytes = ReadHexBytes(data.substr(1), keep);
    if (!bytes) return std::nullopt;
    return StoredValue{type, *bytes};
}

// "[path]": the key path, without the optional user-root prefix of a registry export.
std::optional<std::string_view> ReadKeyHeader(std::string_view line) {
    if (line.size() < 2 || line.back() != ']') return std::nullopt;
    std::string_view path = line.substr(1, line.size() - 2);
    if (StartsWithNoCase(path, UserRootPrefix)) path.remove_prefix(UserRootPrefix.size());
    if (!ValidKeyPath(path)) return std::nullopt;
    return path;
}

size_t Utf8SequenceLength(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = 0;
    uint32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3f);
    }
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (overlong || surrogate || code > 0x10ffff) return 0;
    return length;
}

// Valid UTF-8 stays readable in the file; every other byte that could confuse a reader
// or an editor is escaped, so that any byte string comes back unchanged.
void AppendQuoted(std::string& out, std::string_view text) {
    static const char Digits[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x80 && !IsControl(c)) {
            out += static_cast<char>(c);
            ++i;
        } else if (size_t length = c >= 0x80 ? Utf8SequenceLength(text, i) : 0; length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\\x";
            out += Digits[c >> 4];
            out += Digits[c & 0xf];
            ++i;
        }
    }
    out += '"';
}

void AppendData(std::string& out, const StoredValue& value) {
    static const char Digits[] = "0123456789abcdef";
    const std::string& data = value.Data;
    if (value.Type == RegSz && !data.empty() && data.back() == '\0') {
        AppendQuoted(out, std::string_view(data).substr(0, data.size() - 1));
        return;
    }
    if (value.Type == RegDword && data.size() == 4) {
        uint32_t number = 0;
        for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(data[i]);
        out += "dword:";
        for (int shift = 28; shift >= 0; shift -= 4) out += Digits[(number >> shift) & 0xf];
        return;
    }
    out += "hex";
    if (value.Type != RegBinary) {
        std::string type;
        uint32_t t = value.Type;
        do {
            type.insert(type.begin(), Digits[t & 0xf]);
            t >>= 4;
        } while (t != 0);
        out += '(' + type + ')';
    }
    out += ':';
    for (size_t i = 0; i < data.size(); ++i) {
        if (i > 0) out += ',';
        unsigned char c = static_cast<unsigned char>(data[i]);
        out += Digits[c >> 4];
        out += Digits[c & 0xf];
    }
}

enum class LineKind { Blank, Header, BadHeader, Value, Bad };

// What one line says. A blank line and a comment are alike to the reader: both are
// kept as they are and give nothing. The key paths point into the text: a header may be
// megabytes long, and every line under it would otherwise carry a copy.
struct ReadLine {
    LineKind Kind = LineKind::Blank;
    std::string_view KeyPath;     // of a header
    std::string Name;             // of a value
    StoredValue Value;
    bool InKey = false;           // the line lies under a header that read (a header: its own)
    std::string_view CurrentKey;  // that header's key
    size_t HeaderNumber = 0;      // counts the headers that read, so a caller can tell sections apart
};

// Where a line's text lies in the file: [Start, End) without the blanks around it and
// the line break; Next is where the next line starts.
struct LineSpan {
    size_t Start, End, Next;
};

ReadLine ReadOneLine(std::string_view line, bool inKey, bool keepData) {
    ReadLine read;
    if (line.empty() || line.front() == ';' || line.front() == '#') return read;
    if (line.front() == '[') {
        std::optional<std::string_view> path = ReadKeyHeader(line);
        read.Kind = path ? LineKind::Header : LineKind::BadHeader;
        if (path) read.KeyPath = *path;
        return read;
    }
    std::string_view rest = line;
    std::optional<std::string> name = ReadQuoted(rest);
    std::optional<StoredValue> value;
    if (inKey && name && !rest.empty() && rest.front() == '=') value = ReadData(rest.substr(1), keepData);
    if (!value) {
        read.Kind = LineKind::Bad;
        return read;
    }
    read.Kind = LineKind::Value;
    read.Name = std::move(*name);
    read.Value = std::move(*value);
    return read;
}

// Calls `visit`(span, line) for every line in order; the one place that says how lines
// are split, trimmed and tied to their headers, so that a rewrite finds exactly the
// line the parser read. Each byte is looked at a bounded number of times, whatever the
// shape of the file. Without `keepData`, a value line's data is checked but not kept.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit, bool keepData) {
    // An editor's byte order mark would otherwise spoil the first header and lose the
    // values under it.
    size_t at = text.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark ? Utf8ByteOrderMark.size() : 0;
    bool inKey = false;
    std::string_view currentKey;
    size_t headers = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        size_t start = at;
        while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
        size_t stop = end;
        while (stop > start && (text[stop - 1] == ' ' || text[stop - 1] == '\t' || text[stop - 1] == '\r')) --stop;
        ReadLine line = ReadOneLine(text.substr(start, stop - start), inKey, keepData);
        if (line.Kind == LineKind::Header) {
            inKey = true;
            currentKey = line.KeyPath;
            ++headers;
        } else if (line.Kind == LineKind::BadHeader) {
            inKey = false;
        }
        line.InKey = inKey;
        if (inKey) line.CurrentKey = currentKey;
        line.HeaderNumber = headers;
        visit(LineSpan{start, stop, next}, line);
        at = next;
    }
}

}  // namespace

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = Fold(a[i]), y = Fold(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

bool ValidKeyPath(std::string_view path) {
    if (path.empty()) return false;
    size_t componentLength = 0;
    for (char c : path) {
        if (c == '\\') {
            if (componentLength == 0) return false;
            componentLength = 0;
        } else if (IsControl(static_cast<unsigned char>(c))) {
            return false;
        } else {
            ++componentLength;
        }
    }
    return componentLength > 0;
}

ValueMap& EnsureKey(SettingsTree& tree, std::string_view path) {
    auto found = tree.Keys.find(path);
    if (found != tree.Keys.end()) return found->second;
    return tree.Keys.try_emplace(std::string(path)).first->second;
}

ParsedSettings ParseSettings(std::string_view text, const KeyFilter& keep) {
    ParsedSettings parsed;
    // None before the first header, after a broken one and under a key not asked for.
    ValueMap* key = nullptr;
    ForEachLine(text, [&](const LineSpan&, ReadLine& line) {
        switch (line.Kind) {
        case LineKind::Header:
            key = !keep || keep(line.KeyPath) ? &EnsureKey(parsed.Tree, line.KeyPath) : nullptr;
            break;
        case LineKind::BadHeader:
            key = nullptr;
            ++parsed.BadLines;
            break;
        case LineKind::Value:
            if (key != nullptr) (*key)[std::move(line.Name)] = std::move(line.Value);
            break;
        case LineKind::Bad:
            ++parsed.BadLines;
            break;
        case LineKind::Blank:
            break;
        }
    }, true);
    return parsed;
}

namespace {

uint32_t NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ Fold(static_cast<unsigned char>(c))) * 16777619u;
    return hash;
}

}  // namespace

ValueIndex::ValueIndex(std::string_view text, const KeyPlace& placeOf, size_t keys) : Keys(keys) {
    if (text.size() > UINT32_MAX) return;
    std::vector<Entry>* key = nullptr;
    size_t section = 0;
    ForEachLine(text, [&](const LineSpan& span, ReadLine& line) {
        if (!line.InKey) return;
        if (line.HeaderNumber != section) {
            section = line.HeaderNumber;
            std::optional<size_t> place = placeOf(line.CurrentKey);
            key = place && *place < Keys.size() ? &Keys[*place] : nullptr;
        }
        if (key != nullptr && line.Kind == LineKind::Value) {
            key->push_back({NameHash(line.Name), static_cast<uint32_t>(span.Start)});
        }
    }, false);
    for (std::vector<Entry>& entries : Keys) {
        std::sort(entries.begin(), entries.end());
        entries.shrink_to_fit();
    }
}

std::optional<StoredValue> ValueIndex::Find(std::string_view text, size_t place, std::string_view name) const {
    if (place >= Keys.size()) return std::nullopt;
    const std::vector<Entry>& entries = Keys[place];
    const uint32_t hash = NameHash(name);
    auto first = std::lower_bound(entries.begin(), entries.end(), Entry{hash, 0});
    // The candidates from the last line on: the last that gives the name counts.
    for (auto at = std::upper_bound(first, entries.end(), Entry{hash, UINT32_MAX}); at != first;) {
        --at;
        size_t start = at->Line;
        size_t end = std::min(text.find('\n', start), text.size());
        while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) --end;
        ReadLine line = ReadOneLine(text.substr(start, end - start), true, true);
        if (line.Kind == LineKind::Value && EqualNoCase(line.Name, name)) return std::move(line.Value);
    }
    return std::nullopt;
}

std::string NewSettingsText() { return std::string(FileHeader); }

void AppendKeyHeader(std::string& out, std::string_view keyPath) {
    out += '[';
    out += UserRootPrefix;  // as a registry export writes it; the parser takes it off again
    out += keyPath;
    out += ']';
}

void AppendValueLine(std::string& out, std::string_view name, const StoredValue& value) {
    AppendQuoted(out, name);
    out += '=';
    AppendData(out, value);
}

namespace {

// Adds what `step` came to onto `sum`, of the steps before; false when it was too large
// and the steps must stop.
bool Then(TextEdit& sum, TextEdit step) {
    sum.Changed = sum.Changed || step.Changed;
    sum.TooLarge = step.TooLarge;
    return !step.TooLarge;
}

TextEdit EditKeyValues(std::string& text, std::string_view keyPath, std::span<const ValueEdit> edits, size_t limit) {
    auto same = EqualNoCase;
    // One name twice: the later edit must find the line the earlier one wrote.
    for (size_t i = 0; i < edits.size(); ++i) {
        for (size_t j = i + 1; j < edits.size(); ++j) {
            if (!same(edits[i].Name, edits[j].Name)) continue;
            TextEdit sum;
            for (const ValueEdit& edit : edits) {
                if (!Then(sum, EditKeyValues(text, keyPath, std::span(&edit, 1), limit))) break;
            }
            return sum;
        }
    }
    struct Found {
        std::optional<LineSpan> Line;  // the last line that gives the value: the one that counts
        std::string Spelling;          // a person's spelling of the name stays
    };
    std::vector<Found> found(edits.size());
    for (size_t i = 0; i < edits.size(); ++i) found[i].Spelling = edits[i].Name;
    std::optional<size_t> sectionEnd;  // just past the last line of the key's last section
    size_t section = 0;
    bool ours = false;
    ForEachLine(text, [&](const LineSpan& span, ReadLine& line) {
        if (!line.InKey) return;
        if (line.HeaderNumber != section) {
            // Once a section: a long header must not be compared again on every line under it.
            section = line.HeaderNumber;
            ours = same(line.CurrentKey, keyPath);
        }
        if (!ours) return;
        if (line.Kind == LineKind::Value) {
            for (size_t i = 0; i < edits.size(); ++i) {
                if (!same(line.Name, edits[i].Name)) continue;
                found[i].Line = span;
                found[i].Spelling = std::move(line.Name);
                break;
            }
        }
        if (line.Kind != LineKind::Blank) sectionEnd = span.Next;
    }, false);

    // Each edit replaces [At, At + Length) with its text; an insertion has no length. At
    // one place, insertions come before a replacement, and a value kept beside its old
    // line before those that go at the end of the section, as one edit after another
    // would have put them.
    struct Splice {
        size_t At, Length;
        int Rank;
        std::string Text;
    };
    std::vector<Splice> splices;
    std::string atSectionEnd;
    for (size_t i = 0; i < edits.size(); ++i) {
        // A value that reads as it is to be already is no edit.
        if (const std::optional<LineSpan>& line = found[i].Line) {
            ReadLine now = ReadOneLine(std::string_view(text).substr(line->Start, line->End - line->Start), true, true);
            if (now.Kind == LineKind::Value && now.Value == edits[i].Value) continue;
        }
        std::string written;
        AppendValueLine(written, found[i].Spelling, edits[i].Value);
        const std::optional<LineSpan>& line = found[i].Line;
        if (line && !edits[i].Beside) {
            splices.push_back({line->Start, line->End - line->Start, 2, std::move(written)});
        } else if (line) {
            splices.push_back({line->Next, 0, 0, std::move(written) + '\n'});
        } else {
            atSectionEnd += written + '\n';
        }
    }
    if (!atSectionEnd.empty() && sectionEnd) {
        splices.push_back({*sectionEnd, 0, 1, std::move(atSectionEnd)});
    } else if (!atSectionEnd.empty()) {
        std::string section = "\n";
        AppendKeyHeader(section, keyPath);
        section += '\n';
        splices.push_back({text.size(), 0, 1, section + atSectionEnd});
    }
    if (splices.empty()) return {};
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.At != b.At ? a.At < b.At : a.Rank < b.Rank; });
    size_t size = text.size();
    for (const Splice& splice : splices) size += splice.Text.size() + 1;
    std::string out;
    out.reserve(size);
    size_t written = 0;
    for (const Splice& splice : splices) {
        out.append(text, written, splice.At - written);
        // A last line without its line break gets one before anything is put after it.
        if (splice.Length == 0 && !out.empty() && out.back() != '\n') out += '\n';
        out += splice.Text;
        written = splice.At + splice.Length;
    }
    out.append(text, written, std::string::npos);
    // Built beside the text, so that one too large leaves it as it was.
    if (out.size() > limit) return {false, true};
    text = std::move(out);
    return {true, false};
}

}  // namespace

bool SetValuesInText(std::string& text, std::string_view keyPath, std::span<const ValueEdit> edits) {
    return EditKeyValues(text, keyPath, edits, SIZE_MAX).Changed;
}

TextEdit SetValuesInText(std::string& text, std::span<const KeyedEdit> edits, size_t limit) {
    // Edits of different keys touch different sections, and a key without one gets it at
    // the end when its first edit comes: so the order among keys that matters is only
    // the order in which they first come, and each key's edits can go in one pass.
    std::vector<std::string_view> keys;
    for (const KeyedEdit& edit : edits) {
        if (std::none_of(keys.begin(), keys.end(), [&](std::string_view k) { return EqualNoCase(k, edit.KeyPath); })) {
            keys.push_back(edit.KeyPath);
        }
    }
    std::vector<ValueEdit> ofKey;
    TextEdit sum;
    for (std::string_view key : keys) {
        ofKey.clear();
        for (const KeyedEdit& edit : edits) {
            if (EqualNoCase(edit.KeyPath, key)) ofKey.push_back(edit.Edit);
        }
        if (!Then(sum, EditKeyValues(text, key, ofKey, limit))) break;
    }
    return sum;
}

bool SetValueInText(std::string& text, std::string_view keyPath, std::string_view name, const StoredValue& value) {
    const ValueEdit edit{std::string(name), value, false};
    return SetValuesInText(text, keyPath, std::span(&edit, 1));
}

}  // namespace zarn

// Any bytes as a settings file: parsing must neither crash nor read past the input; what
// it read must come back unchanged through the writer and the parser again, and the
// index of values must find each of those values from its line; setting one value in
// the text in place must change that value and nothing else; and values of several keys
// set together must make the bytes that setting them one by one makes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"
#include "store/settings_text.h"
#include "store/tests/settings_writer.h"

namespace {

// libFuzzer keeps an input only when it reaches something new, and a tree that holds far
// more than its text takes no branch a smaller one does not. These counters are that
// something: one for each sixteenth of a doubling in how many times over the key paths
// fill the text, so an input that multiplies it even a little is kept and grown further,
// until the growth shows as a timeout or an out-of-memory report.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t Amplification[512];

void CountAmplification(const zarn::SettingsTree& tree, size_t textSize) {
    size_t held = 0;
    for (const auto& key : tree.Keys) held += key.first.size();
    double times = static_cast<double>(held) / static_cast<double>(textSize + 1);
    size_t step = times < 1 ? 0 : 1 + static_cast<size_t>(16 * std::log2(times));
    Amplification[std::min(step, sizeof Amplification - 1)] = 1;
}

// Key paths compare without case: a key that only its subkeys bring back may come back
// spelt as they spell it. Value names and data must be exactly what was read.
bool SameSettings(const zarn::SettingsTree& a, const zarn::SettingsTree& b) {
    if (a.Keys.size() != b.Keys.size()) return false;
    zarn::NoCaseLess less;
    for (auto i = a.Keys.begin(), j = b.Keys.begin(); i != a.Keys.end(); ++i, ++j) {
        if (less(i->first, j->first) || less(j->first, i->first) || i->second.size() != j->second.size()) return false;
        for (auto v = i->second.begin(), w = j->second.begin(); v != i->second.end(); ++v, ++w) {
            if (v->first != w->first || !(v->second == w->second)) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzer's own buffer holds exactly the input, so the sanitizer sees any over-read.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zarn::ParsedSettings first = zarn::ParseSettings(text);
    CountAmplification(first.Tree, size);
    std::string written = zarn::SerialiseSettings(first.Tree);
    zarn::ParsedSettings second = zarn::ParseSettings(written);
    if (second.BadLines != 0 || !SameSettings(first.Tree, second.Tree)) std::abort();
    if (zarn::SerialiseSettings(second.Tree) != written) std::abort();

    // Every value the parser read, the index finds again from its line; and no other.
    std::vector<std::string_view> keys;
    for (const auto& key : first.Tree.Keys) keys.push_back(key.first);
    auto placeOf = [&](std::string_view path) -> std::optional<size_t> {
        auto found = first.Tree.Keys.find(path);
        if (found == first.Tree.Keys.end()) return std::nullopt;
        return static_cast<size_t>(std::distance(first.Tree.Keys.begin(), found));
    };
    const zarn::ValueIndex index(text, placeOf, keys.size());
    size_t place = 0;
    for (const auto& key : first.Tree.Keys) {
        for (const auto& value : key.second) {
            std::optional<zarn::StoredValue> found = index.Find(text, place, value.first);
            if (!found || !(*found == value.second)) std::abort();
        }
        const std::string_view absent = "absent\x01";
        if (key.second.find(absent) == key.second.end() && index.Find(text, place, absent)) std::abort();
        ++place;
    }

    const zarn::StoredValue level{zarn::RegDword, std::string("\x01\0\0\0", 4)};
    const char option[] = "Software\\Brenfold\\ZarnGame\\Option";
    std::string edited(text);
    zarn::SetValueInText(edited, option, "Level", level);
    zarn::ParsedSettings after = zarn::ParseSettings(edited);
    zarn::SettingsTree expected = first.Tree;
    zarn::EnsureKey(expected, option)["Level"] = level;
    if (after.BadLines != first.BadLines || !SameSettings(after.Tree, expected)) std::abort();

    // Edits of several keys, interleaved, in one go: the same bytes as one after another.
    const char system[] = "Software\\Brenfold\\ZarnGame\\System";
    const zarn::StoredValue word{zarn::RegSz, std::string("a\0", 2)};
    const zarn::KeyedEdit edits[] = {
        {system, {"Version", level, false}}, {option, {"Level", word, true}},  {"New", {"A", level, false}},
        {system, {"PositionX", word, false}}, {option, {"level", level, false}}, {"new", {"B", word, false}},
    };
    std::string together(text);
    std::string oneByOne = together;
    zarn::SetValuesInText(together, edits);
    for (const zarn::KeyedEdit& edit : edits) {
        zarn::SetValuesInText(oneByOne, edit.KeyPath, std::span(&edit.Edit, 1));
    }
    if (together != oneByOne) std::abort();
    return 0;
}

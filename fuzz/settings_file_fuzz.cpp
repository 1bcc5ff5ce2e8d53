// Any bytes as a settings file: parsing must neither crash nor read past the input,
// what it read must come back unchanged through the writer and the parser again, and
// setting one value in the text in place must change that value and nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "store/settings_text.h"

namespace {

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
    std::string written = zarn::SerialiseSettings(first.Tree);
    zarn::ParsedSettings second = zarn::ParseSettings(written);
    if (second.BadLines != 0 || !SameSettings(first.Tree, second.Tree)) std::abort();
    if (zarn::SerialiseSettings(second.Tree) != written) std::abort();

    const zarn::StoredValue level{zarn::RegDword, std::string("\x01\0\0\0", 4)};
    const char option[] = "Software\\Brenfold\\ZarnGame\\Option";
    std::string edited(text);
    zarn::SetValueInText(edited, option, "Level", level);
    zarn::ParsedSettings after = zarn::ParseSettings(edited);
    zarn::SettingsTree expected = first.Tree;
    zarn::EnsureKey(expected, option)["Level"] = level;
    if (after.BadLines != first.BadLines || !SameSettings(after.Tree, expected)) std::abort();
    return 0;
}

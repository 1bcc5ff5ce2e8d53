#pragma once
// Where a key sits on the keyboard, whatever it types, and the letter a US keyboard has
// there. A layout whose letter keys type another script (Cyrillic, Greek, Hebrew, ...)
// has no Latin letter of its own to go by, so its keys are taken by their place.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace zarn {

// The key's xkb keycode (the evdev code + 8), as X11 and Wayland report it; 0 where the
// platform tells nothing of the kind.
using KeyPlace = uint32_t;

// The letter at `place` on a US keyboard, upper-case; none off its three letter rows.
constexpr std::optional<char> UsLetterAt(KeyPlace place) {
    // Q at 24, A at 38, Z at 52.
    constexpr std::array<std::pair<KeyPlace, std::string_view>, 3> letterRows{{
        {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"},
    }};
    for (const auto& [first, letters] : letterRows) {
        if (place >= first && place - first < letters.size()) return letters[place - first];
    }
    return std::nullopt;
}

}  // namespace zarn

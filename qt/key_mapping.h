#pragma once
// A Qt key press as the core sees it: a key-down with our virtual-key code, then a
// character for the text it types, both carrying the auto-repeat flag. A press held
// with Alt or Super is a system key and gives neither.
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>
#include <vector>

class QKeyEvent;

namespace zarn {

struct KeyInput {
    std::optional<uint32_t> VirtualKey;  // none for keys the core has no code for
    std::vector<uint32_t> Characters;    // Unicode code points of the typed text
    bool AutoRepeat = false;
};

// Where the key sits on the keyboard: its xkb keycode (the evdev code + 8), as the X11
// and Wayland platforms report it; 0 where the platform tells nothing of the kind.
using KeyPlace = uint32_t;

KeyPlace KeyPlaceOf(const QKeyEvent& event);

KeyInput MapKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat,
                KeyPlace place);

// The virtual key alone, as the accelerator table compares it. A letter key is the Latin
// letter Qt names, the one on the key (AZERTY's A is A wherever it sits); a key that
// types a letter of another script (Cyrillic, Greek, Hebrew, Arabic, ...) is the letter
// at its place on a US keyboard: such a layout has no Latin letter of its own to go by.
// Punctuation is never taken by place.
std::optional<uint32_t> VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, KeyPlace place);

}  // namespace zarn

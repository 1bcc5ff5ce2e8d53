#pragma once
// A Qt key press as the core sees it: a key-down with our virtual-key code, then a
// character for the text it types, both carrying the auto-repeat flag. A press held
// with Alt or Super is a system key and gives neither.
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/key_places.h"

class QKeyEvent;

namespace zarn {

struct KeyInput {
    std::optional<uint32_t> VirtualKey;  // none for keys the core has no code for
    std::vector<uint32_t> Characters;    // Unicode code points of the typed text
    bool AutoRepeat = false;
};

KeyPlace KeyPlaceOf(const QKeyEvent& event);

KeyInput MapKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat,
                KeyPlace place);

// The virtual key alone, as the accelerator table compares it. A letter key is the Latin
// letter Qt names, the one on the key (AZERTY's A is A wherever it sits); a key that
// types a letter of another script (Cyrillic, Greek, Hebrew, Arabic, ...) is the letter
// at its place on a US keyboard: such a layout has no Latin letter of its own to go by.
// Punctuation is never taken by place.
std::optional<uint32_t> VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, KeyPlace place);

// The letter a key stands for by its place alone: the US letter there, when the key
// types a letter of another script; none for a Latin letter, which stands for itself,
// and for any other key. The column keys and the menus' mnemonics both go by it.
std::optional<char> PlacedLetterOf(int qtKey, KeyPlace place);

}  // namespace zarn

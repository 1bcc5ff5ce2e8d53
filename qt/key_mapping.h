#pragma once
// A Qt key press as the core sees it: a key-down with our virtual-key code, then a
// character for the text it types, both carrying the auto-repeat flag. A press held
// with Alt or Super is a system key and gives neither.
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>
#include <vector>

namespace zarn {

struct KeyInput {
    std::optional<uint32_t> VirtualKey;  // none for keys the core has no code for
    std::vector<uint32_t> Characters;    // Unicode code points of the typed text
    bool AutoRepeat = false;
};

KeyInput MapKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat);

// The virtual key alone, as the accelerator table compares it.
std::optional<uint32_t> VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace zarn

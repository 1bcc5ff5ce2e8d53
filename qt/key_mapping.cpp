#include "qt/key_mapping.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <array>
#include <utility>

#include "platform/virtual_keys.h"

namespace zarn {

namespace {

// Keys that are not letters or digits, as the core's key codes: those it acts on by their
// names in platform/virtual_keys.h, the rest by number, none of them a letter's or a
// digit's code, so that no key is taken for another.
constexpr std::array<std::pair<int, uint32_t>, 26> NamedKeys{{
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},    {Qt::Key_Return, VkReturn},
    {Qt::Key_Enter, VkReturn}, {Qt::Key_Escape, VkEscape}, {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, VkEnd},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},     {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},    {Qt::Key_F1, VkF1},       {Qt::Key_F2, VkF2},
    {Qt::Key_F3, 0x72},        {Qt::Key_F4, 0x73},       {Qt::Key_F5, 0x74},
    {Qt::Key_F6, 0x75},        {Qt::Key_F7, 0x76},       {Qt::Key_F8, 0x77},
    {Qt::Key_F9, 0x78},        {Qt::Key_F10, 0x79},
}};

// The keypad's own keys, told apart from the main block's by Qt's keypad modifier.
constexpr std::array<std::pair<int, uint32_t>, 5> KeypadSigns{{
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, VkAdd}, {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Slash, 0x6F},
}};

constexpr uint32_t VkNumpad0 = VkNumpad4 - 4;

// Qt names a key that types a character by that character, upper-cased.
bool IsLetterOfAnotherScript(int qtKey) {
    if (qtKey <= 0 || qtKey > 0x10FFFF) return false;
    const auto c = static_cast<char32_t>(qtKey);
    return QChar::isLetter(c) && QChar::script(c) != QChar::Script_Latin;
}

}  // namespace

KeyPlace KeyPlaceOf(const QKeyEvent& event) {
    // X11 and Wayland report the xkb keycode; other platforms use the field for codes of
    // their own. The offscreen one has no keyboard: its key events are made by whoever
    // sends them, who fills the field as X11 would, or leaves it 0.
    static const QString platform = QGuiApplication::platformName();
    static const bool xkbKeycodes = platform == QLatin1String("xcb") || platform == QLatin1String("offscreen") ||
                                    platform.startsWith(QLatin1String("wayland"));
    return xkbKeycodes ? event.nativeScanCode() : 0;
}

std::optional<char> PlacedLetterOf(int qtKey, KeyPlace place) {
    return IsLetterOfAnotherScript(qtKey) ? UsLetterAt(place) : std::nullopt;
}

std::optional<uint32_t> VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, KeyPlace place) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint32_t>(qtKey);
    if (IsLetterOfAnotherScript(qtKey)) {
        const std::optional<char> letter = UsLetterAt(place);
        return letter ? std::optional<uint32_t>(static_cast<uint32_t>(*letter)) : std::nullopt;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const uint32_t digit = static_cast<uint32_t>(qtKey - Qt::Key_0);
        return keypad ? VkNumpad0 + digit : '0' + digit;
    }
    if (keypad) {
        for (const auto& [key, code] : KeypadSigns) {
            if (key == qtKey) return code;
        }
    }
    for (const auto& [key, code] : NamedKeys) {
        if (key == qtKey) return code;
    }
    return std::nullopt;
}

KeyInput MapKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat,
                KeyPlace place) {
    KeyInput input;
    input.AutoRepeat = autoRepeat;
    // Alt and Super combinations are system keys, the menus' and the desktop's: the
    // field gets neither a key-down nor a character from them. AltGr is neither (Qt
    // reports it as the group switch), so the characters it types still count.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return input;
    input.VirtualKey = VirtualKeyOf(qtKey, modifiers, place);
    // With Ctrl held a key types a control code or nothing; the plain text some
    // layouts still give (Ctrl+; as ";") is not typed.
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    for (char32_t c : text.toUcs4()) {
        if (control && c >= 0x20 && c != 0x7F) continue;
        input.Characters.push_back(static_cast<uint32_t>(c));
    }
    return input;
}

}  // namespace zarn

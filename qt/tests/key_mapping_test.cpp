/*
 * Checks how Qt key presses become a virtual key for the key-down and a list of typed characters.
 * The first test feeds a table of keys straight to MapKey; the second sends real key events to a
 * FrameWidget and logs what its handlers receive. Together they cover the mapping rules and the
 * order in which the frame passes the results on.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "platform/virtual_keys.h"
#include "qt/frame_widget.h"
#include "qt/key_mapping.h"

namespace zarn {
namespace {

// One row of the table: the arguments for MapKey and what it must return. An empty VirtualKey
// means that no key-down is due, and an empty Characters that nothing is typed; the two are
// independent, so a semicolon has only a character and F1 only a key.
struct KeyCase {
    const char* Name;
    // Qt uses the code point of the capital letter as the key value for other scripts, so ф is
    // given as 0x424 while the character it types is 0x444.
    int Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
    std::optional<uint32_t> VirtualKey;
    std::vector<uint32_t> Characters;
    KeyPlace Place = 0;  // the xkb keycode; 0 as on a platform that tells none
};

TEST(KeyMapping, TurnsQtKeysIntoKeyDownAndCharacters) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Place matters only for letters of other scripts. Key 0x424 at place 38 gives 'A', but at
    // place 0 it gives no virtual key and still types 0x444. Latin letters ignore the place: A at
    // place 24 stays 'A', and ğ at place 26 gets no virtual key although a US keyboard has E
    // there.
    const std::vector<KeyCase> cases = {
        {"a", Qt::Key_A, none, "a", 'A', {'a'}},
        {"Shift+A", Qt::Key_A, Qt::ShiftModifier, "A", 'A', {'A'}},
        {"s", Qt::Key_S, none, "s", 'S', {'s'}},
        {"l", Qt::Key_L, none, "l", 'L', {'l'}},
        {"keypad 4", Qt::Key_4, Qt::KeypadModifier, "4", VkNumpad4, {'4'}},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, "5", VkNumpad5, {'5'}},
        {"keypad 6", Qt::Key_6, Qt::KeypadModifier, "6", VkNumpad6, {'6'}},
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, "+", VkAdd, {'+'}},
        {"main 4", Qt::Key_4, none, "4", '4', {'4'}},
        {"semicolon", Qt::Key_Semicolon, none, ";", std::nullopt, {';'}},
        {"plus typed with Shift", Qt::Key_Plus, Qt::ShiftModifier, "+", std::nullopt, {'+'}},
        {"Return", Qt::Key_Return, none, "\r", VkReturn, {'\r'}},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", VkReturn, {'\r'}},
        {"End", Qt::Key_End, none, "", VkEnd, {}},
        {"F1", Qt::Key_F1, none, "", VkF1, {}},
        {"F2", Qt::Key_F2, none, "", VkF2, {}},
        {"Escape", Qt::Key_Escape, none, "\x1b", VkEscape, {0x1B}},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt, {}},
        {"a kana key", Qt::Key_Katakana, none, "", std::nullopt, {}},
        // System keys reach the field as nothing at all.
        {"Alt+A", Qt::Key_A, Qt::AltModifier, "a", std::nullopt, {}},
        {"Alt+Shift+S", Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, "S", std::nullopt, {}},
        {"Alt+;", Qt::Key_Semicolon, Qt::AltModifier, ";", std::nullopt, {}},
        {"Alt+keypad 4", Qt::Key_4, Qt::AltModifier | Qt::KeypadModifier, "4", std::nullopt, {}},
        {"Super+F", Qt::Key_F, Qt::MetaModifier, "f", std::nullopt, {}},
        // Ctrl keeps the key-down but types no printable text.
        {"Ctrl+;", Qt::Key_Semicolon, Qt::ControlModifier, ";", std::nullopt, {}},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", 'A', {0x01}},
        {"Ctrl+keypad +", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "+", VkAdd, {}},
        // AltGr is the group switch, not Alt: what it types counts.
        {"AltGr+ typing ;", Qt::Key_Semicolon, Qt::GroupSwitchModifier, ";", std::nullopt, {';'}},
        // Letters of other scripts are taken by the key's place on a US keyboard; Latin
        // letters by the letter, wherever the layout puts them.
        {"Russian A place (ф)", 0x424, none, "ф", 'A', {0x444}, 38},
        {"Russian J place (о)", 0x41E, none, "о", 'J', {0x43E}, 44},
        {"Russian Shift+L place (Д)", 0x414, Qt::ShiftModifier, "Д", 'L', {0x414}, 46},
        {"Russian Ctrl+F place", 0x410, Qt::ControlModifier, "а", 'F', {}, 41},
        {"Russian Alt+A place", 0x424, Qt::AltModifier, "ф", std::nullopt, {}, 38},
        {"Russian ; place (ж) types no ;", 0x416, none, "ж", std::nullopt, {0x436}, 47},
        {"Greek S place (σ)", 0x3A3, none, "σ", 'S', {0x3C3}, 39},
        {"Hebrew A place (ש)", 0x5E9, none, "ש", 'A', {0x5E9}, 38},
        {"Arabic J place (ت)", 0x62A, none, "ت", 'J', {0x62A}, 44},
        {"Hebrew ; place (ף)", 0x5E3, none, "ף", std::nullopt, {0x5E3}, 47},
        {"Cyrillic letter, place unknown", 0x424, none, "ф", std::nullopt, {0x444}, 0},
        {"AZERTY A at the US Q place", Qt::Key_A, none, "a", 'A', {'a'}, 24},
        {"AZERTY comma at the US M place", Qt::Key_Comma, none, ",", std::nullopt, {','}, 58},
        {"Turkish F ğ at the US E place", 0x11E, none, "ğ", std::nullopt, {0x11F}, 26},
    };
    for (const KeyCase& c : cases) {
        const KeyInput input = MapKey(c.Key, c.Modifiers, QString::fromUtf8(c.Text), false, c.Place);
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; the name
        // tells which row failed.
        EXPECT_EQ(input.VirtualKey, c.VirtualKey) << c.Name;
        EXPECT_EQ(input.Characters, c.Characters) << c.Name;
        EXPECT_FALSE(input.AutoRepeat) << c.Name;
    }
    // The table passes false throughout, so the repeat flag needs a check of its own.
    EXPECT_TRUE(MapKey(Qt::Key_S, Qt::NoModifier, "s", true, 39).AutoRepeat);
}

// A real key event to the frame reaches its handlers in the order the core expects.
TEST(KeyMapping, FrameSendsKeyDownThenCharacterWithRepeatFlag) {
    FrameWidget frame;
    frame.show();
    // Both handlers write to one log, which is what makes the order between key-down and character
    // visible.
    std::vector<std::string> seen;
    frame.Events.OnKeyDown = [&](uint32_t key, bool repeat) {
        seen.push_back("down " + std::to_string(key) + (repeat ? " repeat" : ""));
    };
    frame.Events.OnChar = [&](uint32_t c, bool repeat) {
        seen.push_back("char " + std::to_string(c) + (repeat ? " repeat" : ""));
    };
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"), false);
    // sendEvent delivers synchronously, so the log is complete without running the event loop.
    QApplication::sendEvent(&frame, &plus);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), true);
    QApplication::sendEvent(&frame, &held);
    // 107 is VkAdd and 43 is '+'; 83 is 'S' and 115 is 's'. The key-down carries the capital
    // letter even though the small one was typed, and the repeat flag reaches both handlers.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 107", "char 43", "down 83 repeat", "char 115 repeat"}));
}

}  // namespace
}  // namespace zarn

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "platform/virtual_keys.h"
#include "qt/frame_widget.h"
#include "qt/key_mapping.h"

namespace zarn {
namespace {

struct KeyCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
    std::optional<uint32_t> VirtualKey;
    std::vector<uint32_t> Characters;
};

TEST(KeyMapping, TurnsQtKeysIntoKeyDownAndCharacters) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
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
    };
    for (const KeyCase& c : cases) {
        const KeyInput input = MapKey(c.Key, c.Modifiers, QString::fromLatin1(c.Text), false);
        EXPECT_EQ(input.VirtualKey, c.VirtualKey) << c.Name;
        EXPECT_EQ(input.Characters, c.Characters) << c.Name;
        EXPECT_FALSE(input.AutoRepeat) << c.Name;
    }
    EXPECT_TRUE(MapKey(Qt::Key_S, Qt::NoModifier, "s", true).AutoRepeat);
}

// A real key event to the frame reaches its handlers in the order the core expects.
TEST(KeyMapping, FrameSendsKeyDownThenCharacterWithRepeatFlag) {
    FrameWidget frame;
    frame.show();
    std::vector<std::string> seen;
    frame.Events.OnKeyDown = [&](uint32_t key, bool repeat) {
        seen.push_back("down " + std::to_string(key) + (repeat ? " repeat" : ""));
    };
    frame.Events.OnChar = [&](uint32_t c, bool repeat) {
        seen.push_back("char " + std::to_string(c) + (repeat ? " repeat" : ""));
    };
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"), false);
    QApplication::sendEvent(&frame, &plus);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), true);
    QApplication::sendEvent(&frame, &held);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 107", "char 43", "down 83 repeat", "char 115 repeat"}));
}

}  // namespace
}  // namespace zarn

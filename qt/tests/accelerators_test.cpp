/*
 * Checks that keys in the accelerator table become commands before the frame handles them, and
 * that the table stays silent while a message box or menu is open. The fixture wires three
 * callbacks to three vectors, so each test can tell a key that was taken from one that went on to
 * the frame. The modal tests register their steps with WhenModal before the call that opens the
 * window.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenuBar>

#include "platform/message_boxes.h"
#include "platform/virtual_keys.h"
#include "qt/accelerators.h"
#include "qt/frame_widget.h"
#include "qt/qt_menus.h"
#include "qt/qt_message_boxes.h"
#include "qt/tests/qt_test_support.h"

namespace zarn {
namespace {

const std::vector<AcceleratorEntry> Table = {{VkF1, 15}, {VkEnd, 15}, {VkF2, 1}, {VkReturn, 1}};

struct AcceleratorFixture : ::testing::Test {
    FrameWidget Frame;
    // Declared after Frame because it is built from it: members are constructed in this order and
    // destroyed in reverse.
    Accelerators Keys{Frame, Table};
    std::vector<int32_t> Commands;
    std::vector<uint32_t> KeysDown;
    std::vector<uint32_t> Characters;

    void SetUp() override {
        Keys.OnCommand = [this](int32_t id) { Commands.push_back(id); };
        Frame.Events.OnKeyDown = [this](uint32_t key, bool) { KeysDown.push_back(key); };
        Frame.Events.OnChar = [this](uint32_t c, bool) { Characters.push_back(c); };
        Frame.show();
        Frame.activateWindow();
        Frame.setFocus();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QTest::keyPress(&Frame, key, modifiers);
        (void)text;
    }
};

TEST_F(AcceleratorFixture, TakeTheirKeysBeforeTheFrameSeesThem) {
    Press(Qt::Key_F1);
    Press(Qt::Key_End);
    Press(Qt::Key_F2);
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    // F1 and End give 15 each; F2, Return and the keypad's Enter give 1 each, the last two through
    // the single VkReturn entry.
    EXPECT_EQ(Commands, (std::vector<int32_t>{15, 15, 1, 1, 1}));
    EXPECT_TRUE(KeysDown.empty());
    EXPECT_TRUE(Characters.empty());  // no carriage return typed either
}

TEST_F(AcceleratorFixture, OtherKeysAndModifiedOnesGoOnToTheFrame) {
    Press(Qt::Key_S);
    Press(Qt::Key_F2, Qt::ShiftModifier);
    Press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(Commands.empty());
    // S is not in the table. F2 and Return are, but Shift or Ctrl stops the match, and the frame
    // gets their plain key codes.
    EXPECT_EQ(KeysDown, (std::vector<uint32_t>{'S', VkF2, VkReturn}));
}

TEST_F(AcceleratorFixture, DoNotFireWhileAModalDialogIsOpen) {
    OwnerWindows owners;
    owners.Frame = &Frame;
    QtMessageBoxes boxes(owners);
    testing::WhenModal([this](QWidget& box) {
        // Sent to the frame as if the platform still delivered it there.
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(&Frame, &f2);
        QTest::keyClick(&box, Qt::Key_F1);
        QTest::keyClick(&box, Qt::Key_Return);  // Enter belongs to the box: it presses OK
    });
    EXPECT_EQ(boxes.Show(Owner::Frame, "text", "ZarnGame", MbOkCancel), IdOk);
    EXPECT_TRUE(Commands.empty());
    // The same key fires once the box has closed, which shows that the open box was what held it
    // back.
    Press(Qt::Key_F2);
    EXPECT_EQ(Commands, (std::vector<int32_t>{1}));
}

TEST_F(AcceleratorFixture, DoNotFireWhileAMenuIsOpen) {
    MenuTemplate bar;
    MenuItemTemplate game{MenuItemKind::Submenu, 0, "ゲーム", 'G', "ｹ", "", "", {}};
    game.Items = {{MenuItemKind::Command, 1, "スタート", 'N', "ｽ", "", "Ret", {}}};
    MenuTemplate popup{"ZN_POPUP", {game}};
    QtMenus menus(Frame.Bar(), bar, popup);
    testing::WhenModal([&](QWidget& menu) {
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(&Frame, &f2);
        // Closes the menu without choosing an item, so that TrackPopup can return.
        menu.hide();
    });
    menus.TrackPopup({10, 10});
    EXPECT_TRUE(Commands.empty());
}

}  // namespace
}  // namespace zarn

/*
 * Exercises the Qt dialog and message box code with live modal windows. Since a modal call does
 * not return until its window is done, a test first hands a callback to WhenModal, then makes the
 * blocking call; the callback checks the window and sends the input that closes it. Template
 * dialogs pass commands to a Procedure, which records them and picks the result the caller gets
 * back. Other tests check dialog unit arithmetic, placement, and timers running behind a modal
 * window.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "platform/message_boxes.h"
#include "qt/japanese_texts.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_message_boxes.h"
#include "qt/qt_timers.h"
#include "qt/template_dialog.h"
#include "qt/tests/qt_test_support.h"

namespace zarn {
namespace {

// Positions and sizes are dialog units, not pixels. Text 201 starts empty, so any text found there
// later was put in by the procedure.
DialogTemplate Sample() {
    DialogTemplate dialog;
    dialog.Name = "SAMPLE";
    dialog.Title = "ハイスコア";
    dialog.X = 10;
    dialog.Y = 10;
    dialog.Width = 150;
    dialog.Height = 105;
    dialog.Controls = {
        {ControlKind::Text, -1, "初級", 45, 5, 20, 12, Align::Left},
        {ControlKind::Text, 201, "", 25, 15, 35, 12, Align::Right},
        {ControlKind::BlackRect, -1, "", 10, 69, 130, 1, Align::Left},
        {ControlKind::DefaultButton, IdOk, "OK", 15, 88, 50, 14, Align::Left},
        {ControlKind::Button, 217, "ﾘｾｯﾄ(&R)", 85, 88, 50, 14, Align::Left},
    };
    return dialog;
}

// Records the commands and ends the dialog on the ids it is told to.
struct Procedure final : DialogProcedure {
    std::vector<int32_t> Commands;
    // By default both OK and Cancel end the dialog. Any other id, such as 217, is recorded and
    // leaves it open.
    std::vector<int32_t> EndOn{IdOk, IdCancel};
    bool EndInInit = false;
    bool OnInit(DialogContext& dialog) override {
        dialog.SetTitle("ハイスコア - 白なし");
        dialog.SetItemText(201, "☆ 12");
        // 7 lies outside the 100 + id results, so a test can tell an end during init from an end
        // by a command.
        if (EndInInit) dialog.End(7);
        return true;
    }
    bool OnCommand(DialogContext& dialog, int32_t id) override {
        // Recorded before the end check, so the closing command is in the list too.
        Commands.push_back(id);
        for (int32_t end : EndOn) {
            // The offset proves that the result comes from End and not straight from the button:
            // OK (1) gives 101, Cancel (2) gives 102.
            if (end == id) dialog.End(100 + id);
        }
        return true;
    }
};

struct DialogFixture : ::testing::Test {
    OwnerWindows Owners;
    DialogTemplate Template = Sample();
    // Declared after Owners because members are built in order and this one is constructed from
    // it.
    QtDialogs Dialogs{Owners, DialogFont(), QIcon()};
    Procedure Proc;

    // Runs the dialog, doing `step` to it once it is up.
    int32_t RunWith(std::function<void(TemplateDialog&)> step) {
        // Must be set up before Run, which blocks. The step has to end the dialog or Run won't
        // return. The reference cast throws if some other kind of window is modal.
        testing::WhenModal([step](QWidget& modal) { step(dynamic_cast<TemplateDialog&>(modal)); });
        return Dialogs.Run(Owner::Frame, Template, Proc);
    }
};

TEST_F(DialogFixture, PlacesControlsAtTheirDialogUnitsInTheDialogFont) {
    TemplateDialog dialog(Template, DialogFont(), QIcon(), nullptr);
    const DialogUnits units = dialog.Units();
    const DialogUnits measured = MeasureDialogUnits(DialogFont());
    EXPECT_EQ(units.CharWidth, measured.CharWidth);
    EXPECT_EQ(units.CharHeight, measured.CharHeight);
    // With zero units the size and geometry checks below would compare zeros and prove nothing.
    ASSERT_GT(units.CharWidth, 0);
    // Adding half the divisor rounds to nearest: a width of 150 at 7 pixels per character is (1050
    // + 2) / 4 = 263.
    EXPECT_EQ(dialog.size(), QSize((150 * units.CharWidth + 2) / 4, (105 * units.CharHeight + 4) / 8));
    QWidget* score = dialog.Item(201);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->geometry(), DluToPixels(units, 25, 15, 35, 12));
    // Alignment is a set of flags that may include a vertical part, so only the right bit is
    // tested.
    EXPECT_TRUE(static_cast<QLabel*>(score)->alignment() & Qt::AlignRight);
    auto* reset = qobject_cast<QPushButton*>(dialog.Item(217));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->geometry(), DluToPixels(units, 85, 88, 50, 14));
    EXPECT_EQ(reset->text(), QStringLiteral("ﾘｾｯﾄ(&R)"));
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.Item(IdOk))->isDefault());
    EXPECT_EQ(dialog.Item(999), nullptr);
}

TEST(DialogUnits, ConvertWithTheClassicRounding) {
    const DialogUnits units{7, 13};
    // The size rounds the same way: 262.5 gives 263 and 170.625 gives 171.
    EXPECT_EQ(DluToPixels(units, 10, 10, 150, 105), QRect(18, 16, 263, 171));  // 17.5 and 16.25 round
    EXPECT_EQ(DluToPixelsX(units, 0), 0);
    EXPECT_EQ(DluToPixelsY(units, 1), 2);
}

TEST_F(DialogFixture, AButtonClickReachesTheProcedureWithItsId) {
    const int32_t result = RunWith([](TemplateDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ハイスコア - 白なし"));
        EXPECT_EQ(static_cast<QLabel*>(dialog.Item(201))->text(), QStringLiteral("☆ 12"));
        // Reset goes first because 217 does not end the dialog; OK does, with 100 + 1.
        QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(217)), Qt::LeftButton);
        QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(IdOk)), Qt::LeftButton);
    });
    EXPECT_EQ(Proc.Commands, (std::vector<int32_t>{217, IdOk}));
    EXPECT_EQ(result, 101);
}

TEST_F(DialogFixture, EscapeAndTheCloseBoxGiveCancelAndOnlyTheProcedureCloses) {
    Proc.EndOn = {IdCancel};
    const int32_t result = RunWith([this](TemplateDialog& dialog) {
        // With no ending ids the close request still arrives as IdCancel but nothing calls End.
        // Restoring the id lets Escape finish the run, hence two IdCancel commands and result 102.
        Proc.EndOn = {};
        dialog.close();  // the close box: not ended, so the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        Proc.EndOn = {IdCancel};
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(Proc.Commands, (std::vector<int32_t>{IdCancel, IdCancel}));
    EXPECT_EQ(result, 102);
}

TEST_F(DialogFixture, EnterPressesTheDefaultButton) {
    // The key goes to the dialog, not to a button, so the default button has to pick it up.
    const int32_t result = RunWith([](TemplateDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_EQ(Proc.Commands, (std::vector<int32_t>{IdOk}));
    EXPECT_EQ(result, 101);
}

TEST_F(DialogFixture, EndedInItsInitTheDialogNeverShows) {
    Proc.EndInInit = true;
    // No WhenModal step is set here: if the dialog did show, nothing would close it.
    EXPECT_EQ(Dialogs.Run(Owner::Frame, Template, Proc), 7);
    EXPECT_TRUE(Proc.Commands.empty());
}

TEST_F(DialogFixture, IsPlacedFromTheOwnersClientArea) {
    QWidget frame;
    frame.setGeometry(100, 80, 300, 300);
    frame.show();
    // Set after Dialogs was constructed, so the test relies on Run seeing the current owner.
    Owners.Frame = &frame;
    const DialogUnits units = MeasureDialogUnits(DialogFont());
    RunWith([&](TemplateDialog& dialog) {
        // setGeometry places the client area, without the window frame, so 100 and 80 are the
        // origin the template's 10, 10 is added to.
        EXPECT_EQ(dialog.pos(), QPoint(100 + DluToPixelsX(units, 10), 80 + DluToPixelsY(units, 10)));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
}

// The game runs on behind every modal window: its timer keeps expiring.
TEST(ModalLoops, TimersKeepFiringBehindAMessageBoxAndATemplateDialog) {
    QtTimers timers;
    int expiries = 0;
    timers.OnExpiry = [&](uint32_t id) { if (id == 2) ++expiries; };
    ASSERT_TRUE(timers.Arm(2, 10));

    OwnerWindows owners;
    QtMessageBoxes boxes(owners);
    testing::WhenModal([&](QWidget& box) {
        // Counted from inside the modal loop, so expiries from before the box opened don't help:
        // starting at 4, it must reach 7.
        const int before = expiries;
        testing::WaitFor([&] { return expiries >= before + 3; }, 2000);
        EXPECT_GE(expiries, before + 3);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(boxes.Show(Owner::Frame, "リセットしますか？", "ZarnGame", MbOkCancel | MbIconExclamation), IdCancel);

    DialogTemplate sample = Sample();
    QtDialogs dialogs(owners, DialogFont(), QIcon());
    Procedure proc;
    // The same timer is still armed, so this repeats the check for a template dialog's own modal
    // loop.
    testing::WhenModal([&](QWidget& dialog) {
        const int before = expiries;
        testing::WaitFor([&] { return expiries >= before + 3; }, 2000);
        EXPECT_GE(expiries, before + 3);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    dialogs.Run(Owner::Frame, sample, proc);
    EXPECT_EQ(proc.Commands, (std::vector<int32_t>{IdCancel}));
}

struct BoxCase {
    uint32_t Style;
    Qt::Key Press;
    int32_t Answer;
    // Labels without the mnemonic ampersand, in any order.
    QStringList Buttons;
    QMessageBox::Icon Icon;
};

TEST(MessageBoxes, ShowTheButtonSetsAndIconAndAnswerWithThePressedButton) {
    const std::vector<BoxCase> cases = {
        {MbOk, Qt::Key_Return, IdOk, {"OK"}, QMessageBox::NoIcon},
        {MbOk | MbIconExclamation, Qt::Key_Escape, IdOk, {"OK"}, QMessageBox::Warning},
        {MbOkCancel | MbIconExclamation, Qt::Key_Return, IdOk, {"OK", "キャンセル"}, QMessageBox::Warning},
        {MbOkCancel | MbIconExclamation, Qt::Key_Escape, IdCancel, {"OK", "キャンセル"}, QMessageBox::Warning},
        {MbRetryCancel | MbIconExclamation, Qt::Key_Return, IdRetry, {"再試行", "キャンセル"}, QMessageBox::Warning},
        {MbRetryCancel, Qt::Key_Escape, IdCancel, {"再試行", "キャンセル"}, QMessageBox::NoIcon},
    };
    OwnerWindows owners;
    QtMessageBoxes boxes(owners);
    for (const BoxCase& c : cases) {
        // Set again for each case, since each Show opens a new box. Capturing c by reference works
        // because Show blocks until the callback has run.
        testing::WhenModal([&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("ZarnGame!"));
            EXPECT_EQ(box.text(), QStringLiteral("プレイ中ですが、終了してもよろしいですか？"));
            EXPECT_EQ(box.icon(), c.Icon);
            QStringList shown;
            // Mnemonic marks are stripped and both lists sorted, because button order can vary
            // with the platform style.
            for (QAbstractButton* button : box.buttons()) shown << button->text().remove(QLatin1Char('&'));
            shown.sort();
            QStringList expected = c.Buttons;
            expected.sort();
            EXPECT_EQ(shown, expected) << c.Style;
            QTest::keyClick(&box, c.Press);
        });
        EXPECT_EQ(boxes.Show(Owner::Field, "プレイ中ですが、終了してもよろしいですか？", "ZarnGame!", c.Style), c.Answer)
            << c.Style << " " << c.Press;
    }
}

}  // namespace
}  // namespace zarn

/*
 * Checks the Qt dialogs, message boxes and open-file dialog by running them modally and acting on
 * them as a user would. Opening one blocks until it closes, so a test first hands
 * testing::WhenModal a step, then opens the window; the step inspects it, sends keys or clicks,
 * and has to leave it closed. Procedure stands in for the program's side of a template dialog: it
 * records the commands that arrive and turns chosen ids into results, which the tests compare with
 * what Run returns. Layout and unit conversion are checked without a modal loop, on TemplateDialog
 * objects built directly.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "platform/message_boxes.h"
#include <QFileDialog>
#include <QToolButton>

#include "qt/caption_bar.h"
#include "qt/japanese_texts.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_file_dialogs.h"
#include "qt/qt_message_boxes.h"
#include "qt/qt_timers.h"
#include "qt/template_dialog.h"
#include "qt/tests/qt_test_support.h"
#include "res/hiscore_dialog.h"

namespace zarn {
namespace {

// The high-score dialog as the program shows it: the template from res/.
DialogTemplate HighScores() { return HighScoreDialogTemplate(); }
// The cell that Procedure::OnInit fills and the tests read back.
const int32_t FirstScore = HiscoreGridId(0, 0);

// The widget that shows `control`: by its id, or else by its text and place.
QWidget* Shown(const TemplateDialog& dialog, const ControlTemplate& control, QRect place) {
    // An id of -1 marks a control that cannot be looked up by id, so those fall through to the
    // search below.
    if (control.Id != -1) return dialog.Item(control.Id);
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(child);
        auto* button = qobject_cast<QPushButton*>(child);
        const QString text = label ? label->text() : button ? button->text() : QString();
        // Both place and text have to match, so a control without an id that sits in the wrong
        // place is not found at all, and the caller fails on the null pointer rather than on the
        // geometry. A child that is neither label nor push button counts as having empty text.
        if (child->geometry() == place && text == QString::fromStdString(control.Text)) return child;
    }
    return nullptr;
}

// Records the commands and ends the dialog on the ids it is told to.
struct Procedure final : DialogProcedure {
    std::vector<int32_t> Commands;
    // Ids that end the dialog when they arrive as commands. Other ids are only recorded and the
    // dialog stays up; tests change this list, even while the dialog is running.
    std::vector<int32_t> EndOn{IdOk, IdCancel};
    bool EndInInit = false;
    bool OnInit(DialogContext& dialog) override {
        dialog.SetTitle("ハイスコア - 白なし");
        dialog.SetItemText(FirstScore, "☆ 12");
        // 7 cannot be confused with the 100 + id results that OnCommand gives for the ids used
        // here.
        if (EndInInit) dialog.End(7);
        return true;
    }
    bool OnCommand(DialogContext& dialog, int32_t id) override {
        // Recorded before the check for an end, so commands that leave the dialog open are seen as
        // well.
        Commands.push_back(id);
        for (int32_t end : EndOn) {
            // The offset sets the procedure's result apart from the bare id: IdOk gives 101 and
            // IdCancel 102, so a Run that merely returned the button's id would fail.
            if (end == id) dialog.End(100 + id);
        }
        return true;
    }
};

// Owners is declared before Dialogs because members are initialised in that order and Dialogs is
// built from it. A test may still change Owners afterwards, as the placement test does with Frame,
// and expects the next Run to follow.
struct DialogFixture : ::testing::Test {
    OwnerWindows Owners;
    DialogTemplate Template = HighScores();
    QtDialogs Dialogs{Owners, DialogFont(), QIcon()};
    Procedure Proc;

    // Runs the dialog, doing `step` to it once it is up.
    int32_t RunWith(std::function<void(TemplateDialog&)> step) {
        // Has to come before Run, which does not return until the dialog has ended. The step must
        // therefore end the dialog itself, or the test hangs. The cast to a reference throws if
        // the modal window is of another type.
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
    // With a zero width the expected rectangles would collapse and the comparisons below would
    // prove little, so the test stops here.
    ASSERT_GT(units.CharWidth, 0);
    // Adding half the divisor before the integer division rounds to the nearest pixel: a width of
    // 150 units at 7 pixels per character gives (1050 + 2) / 4 = 263.
    EXPECT_EQ(dialog.size(),
              QSize((Template.Width * units.CharWidth + 2) / 4, (Template.Height * units.CharHeight + 4) / 8));
    for (const ControlTemplate& control : Template.Controls) {
        if (control.Kind == ControlKind::Icon) continue;  // sized to itself
        SCOPED_TRACE(control.Text + " " + std::to_string(control.Id));
        const QRect place = DluToPixels(units, control.X, control.Y, control.Width, control.Height);
        QWidget* widget = Shown(dialog, control, place);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), place);
        // Alignment is compared for text controls only. Both sides are booleans, so a label that
        // is right-aligned without being asked to be fails too.
        if (auto* label = qobject_cast<QLabel*>(widget); label && control.Kind == ControlKind::Text) {
            EXPECT_EQ(bool(label->alignment() & Qt::AlignRight), control.Alignment == Align::Right);
        }
    }
    // What the player reads: the place labels, the last score's label, and the reset button
    // with its mnemonic R and its kana.
    for (const char* text : {"1st:", "5th:", "Score:"}) {
        bool there = false;
        for (QLabel* label : dialog.findChildren<QLabel*>()) there = there || label->text() == QString::fromUtf8(text);
        EXPECT_TRUE(there) << text;
    }
    auto* reset = qobject_cast<QPushButton*>(dialog.Item(HiscoreResetId));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), QStringLiteral("ﾘｾｯﾄ(&Rﾘ)"));
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.Item(IdOk))->isDefault());
    // An id that no control has gives null instead of some other widget.
    EXPECT_EQ(dialog.Item(999), nullptr);
}

TEST(DialogUnits, ConvertWithTheClassicRounding) {
    const DialogUnits units{7, 13};
    // The size is converted like the position: 150 * 7 / 4 = 262.5 becomes 263, and 105 * 13 / 8 =
    // 170.625 becomes 171.
    EXPECT_EQ(DluToPixels(units, 10, 10, 150, 105), QRect(18, 16, 263, 171));  // 17.5 and 16.25 round
    EXPECT_EQ(DluToPixelsX(units, 0), 0);
    // 13 / 8 = 1.625, which rounds up to 2 where plain integer division would give 1.
    EXPECT_EQ(DluToPixelsY(units, 1), 2);
}

TEST_F(DialogFixture, AButtonClickReachesTheProcedureWithItsId) {
    const int32_t result = RunWith([](TemplateDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ハイスコア - 白なし"));
        EXPECT_EQ(static_cast<QLabel*>(dialog.Item(FirstScore))->text(), QStringLiteral("☆ 12"));
        // The reset id is not in EndOn, so the dialog is still up for the click on OK that
        // follows.
        QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(HiscoreResetId)), Qt::LeftButton);
        QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(IdOk)), Qt::LeftButton);
    });
    EXPECT_EQ(Proc.Commands, (std::vector<int32_t>{HiscoreResetId, IdOk}));
    EXPECT_EQ(result, 101);
}

TEST_F(DialogFixture, EscapeAndTheCloseBoxGiveCancelAndOnlyTheProcedureCloses) {
    Proc.EndOn = {IdCancel};
    const int32_t result = RunWith([this](TemplateDialog& dialog) {
        // With no ending ids the procedure receives the cancel command but does not call End,
        // which shows that closing is its decision alone.
        Proc.EndOn = {};
        dialog.close();  // the close box: not ended, so the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        Proc.EndOn = {IdCancel};
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // One cancel came from the close box and one from Escape.
    EXPECT_EQ(Proc.Commands, (std::vector<int32_t>{IdCancel, IdCancel}));
    EXPECT_EQ(result, 102);
}

TEST_F(DialogFixture, EnterPressesTheDefaultButton) {
    const int32_t result = RunWith([](TemplateDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_EQ(Proc.Commands, (std::vector<int32_t>{IdOk}));
    EXPECT_EQ(result, 101);
}

TEST_F(DialogFixture, EndedInItsInitTheDialogNeverShows) {
    Proc.EndInInit = true;
    // No step is waiting for a modal window here, because none should appear; the result given in
    // OnInit comes straight back.
    EXPECT_EQ(Dialogs.Run(Owner::Frame, Template, Proc), 7);
    EXPECT_TRUE(Proc.Commands.empty());
}

TEST_F(DialogFixture, IsPlacedFromTheOwnersClientArea) {
    QWidget frame;
    // setGeometry places the client area, without the window frame, so 100 and 80 are the origin
    // that the dialog's offset of 10 units each way is added to.
    frame.setGeometry(100, 80, 300, 300);
    frame.show();
    Owners.Frame = &frame;
    const DialogUnits units = MeasureDialogUnits(DialogFont());
    RunWith([&](TemplateDialog& dialog) {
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
        // Counted from inside the open box, so expiries from before it appeared do not help the
        // test pass.
        const int before = expiries;
        testing::WaitFor([&] { return expiries >= before + 3; }, 2000);
        EXPECT_GE(expiries, before + 3);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(boxes.Show(Owner::Frame, "リセットしますか？", "ZarnGame", MbOkCancel | MbIconExclamation), IdCancel);

    DialogTemplate sample = HighScores();
    QtDialogs dialogs(owners, DialogFont(), QIcon());
    Procedure proc;
    testing::WhenModal([&](QWidget& dialog) {
        const int before = expiries;
        testing::WaitFor([&] { return expiries >= before + 3; }, 2000);
        EXPECT_GE(expiries, before + 3);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    dialogs.Run(Owner::Frame, sample, proc);
    EXPECT_EQ(proc.Commands, (std::vector<int32_t>{IdCancel}));
}

// One message box run: the style asked for, the key pressed, and the answer, button texts and icon
// expected. Button texts are given without mnemonics.
struct BoxCase {
    uint32_t Style;
    Qt::Key Press;
    int32_t Answer;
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
        testing::WhenModal([&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("ZarnGame!"));
            EXPECT_EQ(box.text(), QStringLiteral("プレイ中ですが、終了してもよろしいですか？"));
            EXPECT_EQ(box.icon(), c.Icon);
            QStringList shown;
            // The ampersand that marks a mnemonic is part of a button's text and is taken out
            // before comparing. Both lists are then sorted, so the order of the buttons is not
            // checked.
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

// Where the frame draws its own caption, every dialog it owns gets the same bar: the
// title, no maximise and no minimise, no decoration from elsewhere, the content below
// the bar, and a close button at the right end that answers as the desktop's close box.
TEST(OwnCaptions, EveryKindOfDialogGetsTheBarAndItsCloseCloses) {
    OwnerWindows owners;
    owners.OwnCaptions = true;
    QtDialogs dialogs(owners, DialogFont(), QIcon());
    QtMessageBoxes boxes(owners);
    QtFileDialogs files(owners);
    const DialogTemplate sample = HighScores();
    Procedure procedure;
    // Open blocks until its window closes and turns the answer into a number, so that three kinds
    // of dialog can share one loop. The template dialog's close passes through Procedure and gives
    // 102, the message box gives the bare IdCancel, and the file dialog gives 0 for no file
    // chosen.
    const struct {
        const char* Kind;
        QString Title;
        std::function<int32_t()> Open;
        int32_t Closed;  // the answer a close gives
    } cases[] = {
        {"a template dialog", QStringLiteral("ハイスコア - 白なし"),
         [&] { return dialogs.Run(Owner::Frame, sample, procedure); }, 100 + IdCancel},
        {"a message box", QStringLiteral("ZarnGame!"),
         [&] { return boxes.Show(Owner::Frame, "プレイ中ですが、終了してもよろしいですか？", "ZarnGame!", MbOkCancel); },
         IdCancel},
        {"the file dialog", QStringLiteral("模様の選択"),
         [&] {
             OpenFileRequest request;
             request.Title = "模様の選択";
             request.FilterName = "ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)";
             request.FilterPattern = "*.bmp";
             std::string path;
             return int32_t{files.GetOpenFileName(request, path)};
         },
         0},
    };
    const int bar = CaptionBar::Height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        // Set by the step and checked after Open, since an Open that returned the right answer
        // without showing a window would otherwise pass.
        bool seen = false;
        testing::WhenModal([&](QWidget& modal) {
            seen = true;
            CaptionBar* caption = OwnCaptionOf(modal);
            if (caption == nullptr) {
                ADD_FAILURE() << "no caption bar";
                modal.close();  // so that the run goes on
                return;
            }
            EXPECT_TRUE(modal.windowFlags() & Qt::FramelessWindowHint);
            EXPECT_FALSE(modal.windowFlags() & Qt::WindowMaximizeButtonHint);
            EXPECT_EQ(caption->geometry(), QRect(0, 0, modal.width(), bar));
            EXPECT_EQ(caption->MinimiseButton(), nullptr);
            EXPECT_EQ(caption->ShownTitle(), c.Title);
            // QRect::right() is the last column inside the rectangle, so one column stays free at
            // the edge: in a window 300 wide the button ends at 298 and column 299 is left.
            EXPECT_EQ(caption->CloseButton()->geometry().right(), modal.width() - 2);
            // Every other control lies below the bar.
            for (QWidget* child : modal.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child == caption || !child->isVisible()) continue;
                EXPECT_GE(child->y(), bar) << child->metaObject()->className();
            }
            QTest::mouseClick(caption->CloseButton(), Qt::LeftButton);
        });
        EXPECT_EQ(c.Open(), c.Closed);
        EXPECT_TRUE(seen);
    }
    // The template dialog grew by the bar and its controls moved down by as much.
    TemplateDialog plain(sample, DialogFont(), QIcon(), nullptr);
    // Built from the same template and font as the plain dialog, so the bar is the only difference
    // between the two.
    TemplateDialog captioned(sample, DialogFont(), QIcon(), nullptr);
    GiveOwnCaption(captioned);
    EXPECT_EQ(captioned.size(), plain.size() + QSize(0, bar));
    EXPECT_EQ(captioned.Item(FirstScore)->geometry(), plain.Item(FirstScore)->geometry().translated(0, bar));
}

}  // namespace
}  // namespace zarn

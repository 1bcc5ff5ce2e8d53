/*
 * Exercises QtWindowServices on a real FrameWidget: geometry, state changes, mouse clicks, file
 * drops, destruction and quitting. Tests move or change the frame through the services and then
 * compare their answers with what Qt itself reports. Events are gathered in a log, so that their
 * order counts too. A second fixture repeats the geometry checks on a frame that draws its own
 * caption, and adds tests for the title text and buttons.
 */
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include "qt/caption_bar.h"
#include "qt/qt_window_services.h"
#include "qt/tests/qt_test_support.h"

namespace zarn {
namespace {

// Owners and Frame are declared before Windows because its constructor takes both. The caption
// argument lets a derived fixture reuse all of this with another kind of frame.
struct WindowFixture : ::testing::Test {
    explicit WindowFixture(FrameCaption caption = FrameCaption::Desktop) : Frame(new FrameWidget(caption)) {}
    QPointer<FrameWidget> Frame;  // DestroyFrame deletes it, or TearDown does
    OwnerWindows Owners;
    QtWindowServices Windows{*Frame, Owners};
    std::vector<std::string> Seen;

    // The QPointer turns null when the frame is deleted elsewhere, and deleting null does nothing,
    // so this also suits tests that destroy the frame themselves.
    void TearDown() override { delete Frame.data(); }

    // As the core's layout pass does: grow the outer rectangle by what the client lacks.
    void FitClient(int width, int height) {
        // If the outer size is 300 × 300 and the client measures 300 × 276, asking for 192 × 256
        // gives an outer size of 192 × 280: the 24 pixels taken by the menu bar are kept. The
        // position is passed back unchanged.
        const Rect outer = Windows.FrameRect();
        const Rect client = Windows.FrameClientRect();
        Windows.MoveFrame({outer.X, outer.Y, outer.Width + width - client.Width, outer.Height + height - client.Height});
    }
};

TEST_F(WindowFixture, TheClientAreaBelowTheMenuBarHoldsTheFieldExactly) {
    Frame->Bar().addMenu(QStringLiteral("ゲーム(&Gｹ)"));
    // A position other than 0,0, so that the checks below notice if resizing moves the frame.
    Windows.MoveFrame({40, 30, 300, 300});
    Frame->show();
    for (auto [w, h] : {std::pair{192, 256}, {192, 384}, {384, 512}}) {
        FitClient(w, h);
        FitClient(w, h);  // the correction pass measures again and changes nothing
        const Rect client = Windows.FrameClientRect();
        EXPECT_EQ(client.Width, w);
        EXPECT_EQ(client.Height, h);
        EXPECT_EQ(Frame->Client().size(), QSize(w, h));
        EXPECT_EQ(Frame->Client().mapToGlobal(QPoint(0, 0)), QPoint(client.X, client.Y));
        EXPECT_GT(client.Y, Windows.FrameRect().Y);  // the menu bar is above it
        EXPECT_EQ(Windows.FrameRect().X, 40);
        EXPECT_EQ(Windows.FrameRect().Y, 30);
        EXPECT_EQ(Frame->minimumSize(), Frame->maximumSize());  // no sizing by the user
    }
}

TEST_F(WindowFixture, TheFrameHasNoMaximiseButtonAndReportsItsEvents) {
    const Qt::WindowFlags flags = Frame->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    Frame->Events.OnMove = [this] { Seen.push_back("move"); };
    Frame->Events.OnSize = [this](bool minimised) { Seen.push_back(minimised ? "minimised" : "size"); };
    Frame->Events.OnClose = [this] { Seen.push_back("close"); };
    Frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.data()));
    // Showing the frame may report moves and sizes of its own; the log starts afresh once the
    // window is exposed.
    Seen.clear();
    // Changes position and size in one call, which must give one "size" and then one "move".
    Windows.MoveFrame({10, 20, 250, 350});
    Frame->showMinimized();
    EXPECT_TRUE(Windows.FrameMinimised());
    Frame->showNormal();
    Frame->close();
    EXPECT_TRUE(Frame->isVisible());  // closing only asks
    EXPECT_EQ(Seen, (std::vector<std::string>{"size", "move", "minimised", "size", "close"}));
}

TEST_F(WindowFixture, AlwaysOnTopAppliesLiveWithoutHidingTheFrame) {
    Frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.data()));
    Windows.SetFrameTopMost(true);
    EXPECT_TRUE(Frame->isVisible());
    // Checks the native window and the widget separately. QWidget::setWindowFlags would hide a
    // visible widget, hence the visibility checks beside these.
    EXPECT_TRUE(Frame->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Windows.SetFrameTopMost(false);
    EXPECT_TRUE(Frame->isVisible());
    EXPECT_FALSE(Frame->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(WindowFixture, TheFieldTakesClicksAsThePlatformDeliversThem) {
    Windows.FieldHandlers.OnLeftButtonDown = [this](int32_t x, int32_t y) {
        Seen.push_back("left " + std::to_string(x) + "," + std::to_string(y));
    };
    Windows.FieldHandlers.OnRightButtonUp = [this](int32_t x, int32_t y) {
        Seen.push_back("right " + std::to_string(x) + "," + std::to_string(y));
    };
    Windows.MoveFrame({0, 0, 192, 300});
    Windows.CreateFieldWindow({0, 0, 192, 256});
    Frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.data()));
    QWindow* window = Frame->windowHandle();
    // The mouse events go to the top-level window, so the point is converted from field to frame
    // coordinates. Qt then finds the widget under it, and the handlers must see 70,130 again.
    const QPoint inClient = Windows.Field()->mapTo(Frame.data(), QPoint(70, 130));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inClient);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inClient);
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inClient);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inClient);
    // The left button reports its press and the right button its release; the other half of each
    // click adds nothing to the log.
    EXPECT_EQ(Seen, (std::vector<std::string>{"left 70,130", "right 70,130"}));
    const Point screen = Windows.FieldToScreen({70, 130});
    EXPECT_EQ(QPoint(screen.X, screen.Y), Frame->mapToGlobal(inClient));
    // A field that took the focus would draw key presses away from the frame.
    EXPECT_EQ(Windows.Field()->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowFixture, DroppedLocalFilesReachTheFieldInTheirOrder) {
    std::vector<std::string> dropped;
    Windows.FieldHandlers.OnDropFiles = [&](const std::vector<std::string>& paths) { dropped = paths; };
    Windows.CreateFieldWindow({0, 0, 192, 256});
    Frame->show();
    QMimeData data;
    // The web address comes first and must be skipped without disturbing the order of the rest.
    // The first local name has a space and Japanese characters, so it also shows that URL encoding
    // is undone.
    data.setUrls({QUrl(QStringLiteral("https://example.invalid/x.bmp")), QUrl::fromLocalFile("/tmp/模様 1.bmp"),
                  QUrl::fromLocalFile("/tmp/b.BMP")});
    // The event keeps just a pointer to the mime data, so data has to outlive both events.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Windows.Field(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Windows.Field(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(dropped.empty());  // the drop ends first; the names follow from the event loop
    ASSERT_TRUE(testing::WaitFor([&] { return !dropped.empty(); }));
    EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/模様 1.bmp", "/tmp/b.BMP"}));
    EXPECT_TRUE(LocalFilesOf({QUrl(QStringLiteral("https://example.invalid/"))}).empty());
}

// Destruction has two stages: the frame is hidden during the call and deleted later from the event
// loop. The services object outlives it and is then called with no frame behind it.
TEST_F(WindowFixture, DestroyingTheFrameLeavesServicesHarmless) {
    Windows.CreateFieldWindow({0, 0, 192, 256});
    Frame->show();
    // Follows the widget itself, so the test can see when the deferred deletion has really
    // happened.
    QPointer<FrameWidget> gone = Frame;
    Windows.DestroyFrame();
    EXPECT_FALSE(gone->isVisible());  // hidden at once, so that it takes no more input
    ASSERT_TRUE(testing::WaitFor([&] { return gone.isNull(); }));
    // From here on the frame is gone: each call must return quietly, and the frame's rectangle
    // reads as all zeros.
    Windows.InvalidateField();
    Windows.MoveFrame({0, 0, 10, 10});
    Windows.FieldCanvas().CopyScaled(Bitmap{}, {}, {});
    EXPECT_EQ(Windows.FrameRect(), Rect{});
    // Owners is shared with other users such as the file dialogs, so it must not keep a dangling
    // pointer to the frame.
    EXPECT_EQ(Owners.Frame, nullptr);
}

TEST_F(WindowFixture, PostQuitEndsTheLoopWithItsCodeAfterTheCurrentEvent) {
    bool after = false;
    // Queued before exec() starts, so that PostQuit is called from within the running loop and has
    // something to end.
    QTimer::singleShot(0, [&] {
        Windows.PostQuit(3);
        after = true;  // still runs: the quit waits for this event to finish
    });
    EXPECT_EQ(QApplication::exec(), 3);
    EXPECT_TRUE(after);
}

TEST_F(WindowFixture, SetsTheCaption) {
    Windows.SetFrameTitle("ZarnGame! 上級 - 12");
    EXPECT_EQ(Frame->windowTitle(), QStringLiteral("ZarnGame! 上級 - 12"));
}

// The frame as native Wayland gets it: its own caption, the only one on the window.
struct OwnCaptionFixture : WindowFixture {
    OwnCaptionFixture() : WindowFixture(FrameCaption::Own) {}

    // Finds a caption button by its tooltip, and gives null if none matches, so a changed tooltip
    // text breaks the tests that look it up.
    QToolButton* Button(const char* tip) {
        for (QToolButton* button : Frame->OwnCaption()->findChildren<QToolButton*>()) {
            if (button->toolTip() == QString::fromUtf8(tip)) return button;
        }
        return nullptr;
    }
};

TEST_F(OwnCaptionFixture, TheClientAreaLiesBelowTheCaptionAndTheMenuBar) {
    EXPECT_TRUE(Frame->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(Frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    Frame->Bar().addMenu(QStringLiteral("ゲーム(&Gｹ)"));
    Windows.MoveFrame({40, 30, 300, 300});
    Frame->show();
    for (auto [w, h] : {std::pair{192, 256}, {384, 512}}) {
        FitClient(w, h);
        // As with the desktop caption, a second pass must leave the sizes unchanged.
        FitClient(w, h);
        const Rect client = Windows.FrameClientRect();
        EXPECT_EQ(client.Width, w);
        EXPECT_EQ(client.Height, h);
        EXPECT_EQ(Frame->Client().mapToGlobal(QPoint(0, 0)), QPoint(client.X, client.Y));
        const int caption = CaptionBar::Height();
        EXPECT_GT(caption, 0);
        // The caption spans the full client width at the very top, and the menu bar starts on the
        // row where it ends.
        EXPECT_EQ(Frame->OwnCaption()->geometry(), QRect(0, 0, w, caption));
        EXPECT_EQ(Frame->Bar().y(), caption);
    }
}

// The caption is the score's only display, so at the narrowest frame (32-pixel cells)
// the longest score a game can reach must still read whole.
TEST_F(OwnCaptionFixture, TheWholeCaptionReadsAtTheNarrowestFrame) {
    Frame->Bar().addMenu(QStringLiteral("ゲーム(&Gｹ)"));
    Frame->show();
    // 192 pixels is six cells of 32.
    FitClient(192, 256);
    // The last title holds the largest int32_t value, ten digits after the level name.
    for (const char* title : {"ZarnGame!", "初級 - 0", "中級 - 123456", "上級 - 2147483647"}) {
        SCOPED_TRACE(title);
        Windows.SetFrameTitle(title);
        // The text shown must equal the full title, so any shortening fails here. The two checks
        // below make sure that it also stays clear of the minimise button and fits the height.
        EXPECT_EQ(Frame->OwnCaption()->ShownTitle(), QString::fromUtf8(title));
        const QRect text = Frame->OwnCaption()->TitleRect();
        EXPECT_LE(text.right(), Button("最小化")->x());
        EXPECT_LE(Frame->OwnCaption()->fontMetrics().height(), text.height());
    }
}

TEST_F(OwnCaptionFixture, ItsButtonsMinimiseAndAskToClose) {
    std::vector<std::string> seen;
    Frame->Events.OnClose = [&] { seen.push_back("close"); };
    Frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.data()));
    // ASSERT, because the clicks below would go to a null widget if a button were not found.
    ASSERT_NE(Button("閉じる"), nullptr);
    ASSERT_NE(Button("最小化"), nullptr);
    // Close comes first, while the frame is still shown normally. The handler just logs the
    // request, so the frame remains for the minimise click.
    QTest::mouseClick(Button("閉じる"), Qt::LeftButton);
    EXPECT_EQ(seen, std::vector<std::string>{"close"});
    EXPECT_TRUE(Frame->isVisible());  // closing only asks
    QTest::mouseClick(Button("最小化"), Qt::LeftButton);
    EXPECT_TRUE(Windows.FrameMinimised());
}

}  // namespace
}  // namespace zarn

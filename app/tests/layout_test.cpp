#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/layout.h"
#include "platform/testing/fake_frame_platform.h"
#include "platform/testing/fake_system.h"

namespace zarn {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        TheSession.Os.SystemInfo = &System;
        TheSession.Os.WindowServices = &Window;
        TheSession.Place.MenuBarHeight = System.MenuBar;
        TheSession.Options.BaseTitle = "ZarnGame";
    }

    // What the frame's move and size handlers do with these events: remember the
    // position, fit the field, and correct the frame while a layout pass is pending.
    void WireFrame() {
        Window.OnMove = [this] {
            TheSession.Place.PositionX = Window.FrameRect().X;
            TheSession.Place.PositionY = Window.FrameRect().Y;
        };
        Window.OnSize = [this] {
            const Rect field{0, 0, 6 * TheSession.Look.CellSize, (TheSession.Game.RowCount + 2) * TheSession.Look.CellSize};
            Window.MoveField(field);
            if (HasFlag(TheSession.Options, LayoutPending)) {
                CorrectFrame(*TheSession.Os.WindowServices, *TheSession.Os.SystemInfo, TheSession.Options, TheSession.Place, field);
            }
        };
    }

    void SetRows(int32_t rows) { TheSession.Game.RowCount = rows; }

    Rect Client() { return Window.FrameClientRect(); }
    Rect FieldSize() { return {0, 0, 6 * TheSession.Look.CellSize, (TheSession.Game.RowCount + 2) * TheSession.Look.CellSize}; }

    testing::FakeSystem System;  // caption 20, menu bar 20, screen 768
    testing::FakeFramePlatform Window;
    Session TheSession;
};

TEST_F(LayoutTest, CellSizeAndTheExpandItemFollowTheFitTest) {
    struct Case {
        int32_t Rows;
        bool ExpandOn;
        int32_t ExpandSize;
        int32_t Screen;
        bool Fits;
        int32_t Cell;
    };
    const Case cases[] = {
        // 768 high, caption and menu bar 20 each: 552 and 680 fit, 808 does not.
        {6, true, 64, 768, true, 64},
        {8, true, 64, 768, true, 64},
        {10, true, 64, 768, false, 32},
        // The fit test runs with the expanded view off too.
        {6, false, 64, 768, true, 32},
        {10, false, 64, 768, false, 32},
        // An equal height does not fit.
        {6, true, 64, 552, false, 32},
        {6, true, 64, 553, true, 64},
        // Other stored sizes are used as they come.
        {10, true, 48, 768, true, 48},
        {10, true, 32, 768, true, 32},
        {6, true, 512, 100000, true, 512},
        {6, true, 1025, 100000, true, 1025},
        // A size too large for the screen is greyed, by the fit test alone.
        {6, true, 1025, 8240, false, 32},
        {8, true, 5000, 2160, false, 32},
        {10, true, INT32_MAX, INT32_MAX, false, 32},
        // Cells of no size never fit, however tall the screen.
        {6, true, 0, 100000, false, 32},
        {6, true, -64, 100000, false, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Rows << " rows, expand " << c.ExpandOn << ", size "
                                          << c.ExpandSize << ", screen " << c.Screen);
        SetRows(c.Rows);
        TheSession.Options.Flags = c.ExpandOn ? uint32_t{Expand} : 0u;
        TheSession.Options.ExpandSize = c.ExpandSize;
        System.Screen = c.Screen;

        LayoutFrame(TheSession);

        EXPECT_EQ(HasFlag(TheSession.Options, ExpandFits), c.Fits);
        EXPECT_EQ(TheSession.Look.CellSize, c.Cell);
        EXPECT_EQ(HasFlag(TheSession.Options, Expand), c.ExpandOn);  // the option itself is left alone
        EXPECT_EQ(Client(), FieldSize());
    }
}

TEST_F(LayoutTest, NormalClientAreasByLevel) {
    const std::pair<int32_t, Rect> cases[] = {
        {6, {0, 0, 192, 256}},
        {8, {0, 0, 192, 320}},
        {10, {0, 0, 192, 384}},
    };
    for (const auto& [rows, client] : cases) {
        SetRows(rows);
        LayoutFrame(TheSession);
        EXPECT_EQ(Client(), client) << rows;
    }
}

TEST_F(LayoutTest, PassMovesToTheStoredPlaceSetsTheCaptionAndLeavesItPending) {
    WireFrame();
    TheSession.Place.PositionX = 40;
    TheSession.Place.PositionY = 30;
    Window.Title = "ZarnGame 初級 SCORE:3";
    LayoutFrame(TheSession);

    EXPECT_EQ(Window.Outer.X, 40);
    EXPECT_EQ(Window.Outer.Y, 30);
    EXPECT_EQ(Window.Title, "ZarnGame");
    EXPECT_TRUE(HasFlag(TheSession.Options, LayoutPending));
    EXPECT_EQ(Window.Field, FieldSize());
}

TEST_F(LayoutTest, PassThatChangesNothingDoesNotResize) {
    WireFrame();
    LayoutFrame(TheSession);
    Window.OnSize();  // the frame is shown: the correction runs and ends the pending pass
    ASSERT_FALSE(HasFlag(TheSession.Options, LayoutPending));
    Rect before = Window.Outer;
    int sizeEvents = Window.SizeEvents;
    Window.Title = "ZarnGame 初級 SCORE:12";

    LayoutFrame(TheSession);

    EXPECT_EQ(Window.Outer, before);
    EXPECT_EQ(Window.SizeEvents, sizeEvents);
    EXPECT_EQ(Window.Title, "ZarnGame");
    EXPECT_TRUE(HasFlag(TheSession.Options, LayoutPending));
}

TEST_F(LayoutTest, CorrectionFitsTheClientWhenTheMenuBarWrapsAfterTheMove) {
    WireFrame();
    // The bar takes two lines in a frame narrower than 300 pixels.
    Window.MenuBarForWidth = [](int32_t width) { return width < 300 ? 40 : 20; };

    LayoutFrame(TheSession);  // measured with one line of menu bar, moved into two
    EXPECT_EQ(Client(), (Rect{0, 0, 192, 236}));
    EXPECT_TRUE(HasFlag(TheSession.Options, LayoutPending));

    Window.OnSize();  // shown
    EXPECT_EQ(Client(), (Rect{0, 0, 192, 256}));
    EXPECT_FALSE(HasFlag(TheSession.Options, LayoutPending));
    EXPECT_EQ(Window.Field, FieldSize());
}

TEST_F(LayoutTest, PendingPassCorrectsInsideTheNextMoveAsTheBarUnwraps) {
    WireFrame();
    Window.MenuBarForWidth = [](int32_t width) { return width < 300 ? 40 : 20; };
    LayoutFrame(TheSession);
    Window.OnSize();
    SetRows(8);
    LayoutFrame(TheSession);  // Intermediate: the bar keeps its two lines
    ASSERT_EQ(Client(), (Rect{0, 0, 192, 320}));
    ASSERT_TRUE(HasFlag(TheSession.Options, LayoutPending));

    // Expanded: 384 wide, the bar unwraps to one line during the move. The pass left
    // pending by the level change corrects inside this move.
    TheSession.Options.Flags |= Expand;
    LayoutFrame(TheSession);
    EXPECT_EQ(TheSession.Look.CellSize, 64);
    EXPECT_EQ(Client(), (Rect{0, 0, 384, 640}));
    EXPECT_EQ(Window.Field, FieldSize());
    EXPECT_TRUE(HasFlag(TheSession.Options, LayoutPending));  // this pass's own

    // Expert does not fit: back to 32-pixel cells, the bar wraps again, and the client
    // is fitted by the correction inside the move.
    SetRows(10);
    LayoutFrame(TheSession);
    EXPECT_EQ(TheSession.Look.CellSize, 32);
    EXPECT_EQ(Client(), (Rect{0, 0, 192, 384}));

    // Back to Beginner, the expanded view fits again and shows at once.
    SetRows(6);
    LayoutFrame(TheSession);
    EXPECT_EQ(TheSession.Look.CellSize, 64);
    EXPECT_EQ(Client(), (Rect{0, 0, 384, 512}));
    EXPECT_TRUE(HasFlag(TheSession.Options, ExpandFits));
}

TEST_F(LayoutTest, OffClientWaitsForTheNextSizeEventWhenNoPassWasPending) {
    WireFrame();
    Window.MenuBarForWidth = [](int32_t width) { return width < 300 ? 20 : 40; };
    LayoutFrame(TheSession);
    Window.OnSize();
    ASSERT_FALSE(HasFlag(TheSession.Options, LayoutPending));

    TheSession.Options.Flags |= Expand;
    LayoutFrame(TheSession);  // wider: the bar grows during the move, and nothing was pending
    EXPECT_EQ(Client(), (Rect{0, 0, 384, 492}));
    EXPECT_TRUE(HasFlag(TheSession.Options, LayoutPending));

    Window.OnSize();  // restored from minimised
    EXPECT_EQ(Client(), (Rect{0, 0, 384, 512}));
    EXPECT_FALSE(HasFlag(TheSession.Options, LayoutPending));
}

TEST_F(LayoutTest, CorrectionRepeatsUntilNothingIsOff) {
    WireFrame();
    LayoutFrame(TheSession);
    Window.MenuBar = 60;  // a bar that grew while the pass was pending
    size_t moves = Window.Moves.size();

    Window.OnSize();

    EXPECT_EQ(Client(), (Rect{0, 0, 192, 256}));
    EXPECT_FALSE(HasFlag(TheSession.Options, LayoutPending));
    // One move that resized, then one inside it that found nothing to change.
    EXPECT_EQ(Window.Moves.size(), moves + 2);
    EXPECT_EQ(Window.Moves.back(), Window.Moves[moves]);
}

// Border 3, caption 20 and menu bar 20: at Expert the frame is 198 x 430 outside.
// A frame all on the screens stays to the pixel, a panel over it or not; one partly
// off every screen is moved onto the work area.
TEST_F(LayoutTest, AFrameOffTheScreensIsMovedOntoTheWorkAreaAndOneOnThemStaysPut) {
    struct Case {
        const char* Name;
        std::vector<Rect> Screens;
        Rect Area;
        int32_t StoredX, StoredY;
        int32_t X, Y;
    };
    const Rect plain{0, 0, 1024, 600};
    const std::vector<Rect> one{plain};
    const Case cases[] = {
        {"inside", one, plain, 100, 50, 100, 50},
        {"on the bottom edge", one, plain, 826, 170, 826, 170},
        {"past the bottom", one, plain, 100, 400, 100, 170},
        {"past the right", one, plain, 900, 50, 826, 50},
        {"far out", one, plain, INT32_MAX, INT32_MAX, 826, 170},
        {"above and left", one, plain, -50, -20, 0, 0},
        {"far out the other way", one, plain, INT32_MIN, INT32_MIN, 0, 0},
        // A 768-pixel screen whose bottom panel takes 25: a frame reaching to 760 is
        // over the panel and on the screen.
        {"over a bottom panel", {{0, 0, 1024, 768}}, {0, 0, 1024, 743}, 100, 330, 100, 330},
        {"over a bottom panel and past the screen", {{0, 0, 1024, 768}}, {0, 0, 1024, 743}, 100, 400, 100, 313},
        {"under a top panel", one, {0, 30, 1024, 570}, 10, 0, 10, 0},
        {"above the screen under a top panel", one, {0, 30, 1024, 570}, 10, -1, 10, 30},
        {"on a screen to the left", {{-1280, 0, 1280, 1024}}, {-1280, 0, 1280, 1024}, -700, 100, -700, 100},
        {"across two screens", {{0, 0, 1024, 768}, {1024, 0, 1280, 1024}}, plain, 900, 100, 900, 100},
        {"below the shorter of two screens", {{0, 0, 1024, 768}, {1024, 0, 1280, 1024}}, plain, 900, 500, 826, 170},
        {"taller than the area", {{0, 0, 1024, 300}}, {0, 0, 1024, 300}, 100, 50, 100, 0},
        {"no screen at all", {}, {}, -50, 5000, -50, 5000},
    };
    WireFrame();
    SetRows(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        System.ScreenRects = c.Screens;
        System.Work = c.Area;
        TheSession.Place.PositionX = c.StoredX;
        TheSession.Place.PositionY = c.StoredY;
        System.WorkAreaAskedFor.clear();
        Window.Outer = {300, 200, 400, 300};  // each case from the platform's default place
        LayoutFrame(TheSession);
        EXPECT_EQ(Window.Outer, (Rect{c.X, c.Y, 198, 430}));
        EXPECT_EQ(TheSession.Place.PositionX, c.X);  // the move handler took the new place
        EXPECT_EQ(TheSession.Place.PositionY, c.Y);
        // A frame that moves goes onto the work area of the screen at its stored place.
        if (c.X != c.StoredX || c.Y != c.StoredY) {
            ASSERT_FALSE(System.WorkAreaAskedFor.empty());
            EXPECT_EQ(System.WorkAreaAskedFor.front(), (Rect{c.StoredX, c.StoredY, 198, 430}));
        }
        EXPECT_EQ(Client(), FieldSize());
    }
}

// A frame over the bottom panel stays there; a bigger field that grows it past the
// screen's bottom lifts it onto the work area, and the smaller field that follows stays
// where the frame now is.
TEST_F(LayoutTest, ALevelChangeKeepsTheFrameOnTheScreen) {
    WireFrame();
    System.Work = {0, 0, 1024, 600};
    System.ScreenRects = {{0, 0, 1024, 640}};  // a panel of 40 at the bottom
    TheSession.Place.PositionX = 100;
    TheSession.Place.PositionY = 300;
    LayoutFrame(TheSession);
    Window.OnSize();
    ASSERT_EQ(Window.Outer, (Rect{100, 300, 198, 302}));

    SetRows(10);
    LayoutFrame(TheSession);
    EXPECT_EQ(Window.Outer, (Rect{100, 170, 198, 430}));
    Window.OnSize();  // the correction finds the frame on the screen and leaves it
    EXPECT_EQ(Window.Outer, (Rect{100, 170, 198, 430}));

    SetRows(6);
    LayoutFrame(TheSession);
    EXPECT_EQ(Window.Outer, (Rect{100, 170, 198, 302}));
}

TEST_F(LayoutTest, TopMostFollowsTheOption) {
    TheSession.Options.Flags = TopMost;
    ApplyTopMost(*TheSession.Os.WindowServices, TheSession.Options);
    TheSession.Options.Flags = 0;
    ApplyTopMost(*TheSession.Os.WindowServices, TheSession.Options);
    EXPECT_EQ(Window.TopMostCalls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Window.Moves.empty());
}

}  // namespace
}  // namespace zarn

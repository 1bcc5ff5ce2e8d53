#include <gtest/gtest.h>

#include <climits>

#include "app/layout.h"
#include "platform/testing/fake_frame_platform.h"
#include "platform/testing/fake_system.h"

namespace zarn {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        app.Os.SystemInfo = &system;
        app.Os.WindowServices = &window;
        app.MenuBarHeight = system.MenuBar;
        app.BaseTitle = "ZarnGame";
    }

    // What the frame's move and size handlers do with these events: remember the
    // position, fit the field, and correct the frame while a layout pass is pending.
    void WireFrame() {
        window.OnMove = [this] {
            app.PositionX = window.FrameRect().X;
            app.PositionY = window.FrameRect().Y;
        };
        window.OnSize = [this] {
            window.MoveField({0, 0, 6 * app.CellSize, (app.Game.RowCount + 2) * app.CellSize});
            if (HasFlag(app, LayoutPending)) CorrectFrame(app);
        };
    }

    void SetRows(int32_t rows) { app.Game.RowCount = rows; }

    Rect Client() { return window.FrameClientRect(); }
    Rect FieldSize() { return {0, 0, 6 * app.CellSize, (app.Game.RowCount + 2) * app.CellSize}; }

    testing::FakeSystem system;  // caption 20, menu bar 20, screen 768
    testing::FakeFramePlatform window;
    App app;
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
        app.Flags = c.ExpandOn ? uint32_t{Expand} : 0u;
        app.ExpandSize = c.ExpandSize;
        system.Screen = c.Screen;

        LayoutFrame(app);

        EXPECT_EQ(HasFlag(app, ExpandFits), c.Fits);
        EXPECT_EQ(app.CellSize, c.Cell);
        EXPECT_EQ(HasFlag(app, Expand), c.ExpandOn);  // the option itself is left alone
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
        LayoutFrame(app);
        EXPECT_EQ(Client(), client) << rows;
    }
}

TEST_F(LayoutTest, PassMovesToTheStoredPlaceSetsTheCaptionAndLeavesItPending) {
    WireFrame();
    app.PositionX = 40;
    app.PositionY = 30;
    window.Title = "ZarnGame 初級 SCORE:3";
    LayoutFrame(app);

    EXPECT_EQ(window.Outer.X, 40);
    EXPECT_EQ(window.Outer.Y, 30);
    EXPECT_EQ(window.Title, "ZarnGame");
    EXPECT_TRUE(HasFlag(app, LayoutPending));
    EXPECT_EQ(window.Field, FieldSize());
}

TEST_F(LayoutTest, PassThatChangesNothingDoesNotResize) {
    WireFrame();
    LayoutFrame(app);
    window.OnSize();  // the frame is shown: the correction runs and ends the pending pass
    ASSERT_FALSE(HasFlag(app, LayoutPending));
    Rect before = window.Outer;
    int sizeEvents = window.SizeEvents;
    window.Title = "ZarnGame 初級 SCORE:12";

    LayoutFrame(app);

    EXPECT_EQ(window.Outer, before);
    EXPECT_EQ(window.SizeEvents, sizeEvents);
    EXPECT_EQ(window.Title, "ZarnGame");
    EXPECT_TRUE(HasFlag(app, LayoutPending));
}

TEST_F(LayoutTest, CorrectionFitsTheClientWhenTheMenuBarWrapsAfterTheMove) {
    WireFrame();
    // The bar takes two lines in a frame narrower than 300 pixels.
    window.MenuBarForWidth = [](int32_t width) { return width < 300 ? 40 : 20; };

    LayoutFrame(app);  // measured with one line of menu bar, moved into two
    EXPECT_EQ(Client(), (Rect{0, 0, 192, 236}));
    EXPECT_TRUE(HasFlag(app, LayoutPending));

    window.OnSize();  // shown
    EXPECT_EQ(Client(), (Rect{0, 0, 192, 256}));
    EXPECT_FALSE(HasFlag(app, LayoutPending));
    EXPECT_EQ(window.Field, FieldSize());
}

TEST_F(LayoutTest, PendingPassCorrectsInsideTheNextMoveAsTheBarUnwraps) {
    WireFrame();
    window.MenuBarForWidth = [](int32_t width) { return width < 300 ? 40 : 20; };
    LayoutFrame(app);
    window.OnSize();
    SetRows(8);
    LayoutFrame(app);  // Intermediate: the bar keeps its two lines
    ASSERT_EQ(Client(), (Rect{0, 0, 192, 320}));
    ASSERT_TRUE(HasFlag(app, LayoutPending));

    // Expanded: 384 wide, the bar unwraps to one line during the move. The pass left
    // pending by the level change corrects inside this move.
    app.Flags |= Expand;
    LayoutFrame(app);
    EXPECT_EQ(app.CellSize, 64);
    EXPECT_EQ(Client(), (Rect{0, 0, 384, 640}));
    EXPECT_EQ(window.Field, FieldSize());
    EXPECT_TRUE(HasFlag(app, LayoutPending));  // this pass's own

    // Expert does not fit: back to 32-pixel cells, the bar wraps again, and the client
    // is fitted by the correction inside the move.
    SetRows(10);
    LayoutFrame(app);
    EXPECT_EQ(app.CellSize, 32);
    EXPECT_EQ(Client(), (Rect{0, 0, 192, 384}));

    // Back to Beginner, the expanded view fits again and shows at once.
    SetRows(6);
    LayoutFrame(app);
    EXPECT_EQ(app.CellSize, 64);
    EXPECT_EQ(Client(), (Rect{0, 0, 384, 512}));
    EXPECT_TRUE(HasFlag(app, ExpandFits));
}

TEST_F(LayoutTest, OffClientWaitsForTheNextSizeEventWhenNoPassWasPending) {
    WireFrame();
    window.MenuBarForWidth = [](int32_t width) { return width < 300 ? 20 : 40; };
    LayoutFrame(app);
    window.OnSize();
    ASSERT_FALSE(HasFlag(app, LayoutPending));

    app.Flags |= Expand;
    LayoutFrame(app);  // wider: the bar grows during the move, and nothing was pending
    EXPECT_EQ(Client(), (Rect{0, 0, 384, 492}));
    EXPECT_TRUE(HasFlag(app, LayoutPending));

    window.OnSize();  // restored from minimised
    EXPECT_EQ(Client(), (Rect{0, 0, 384, 512}));
    EXPECT_FALSE(HasFlag(app, LayoutPending));
}

TEST_F(LayoutTest, CorrectionRepeatsUntilNothingIsOff) {
    WireFrame();
    LayoutFrame(app);
    window.MenuBar = 60;  // a bar that grew while the pass was pending
    size_t moves = window.Moves.size();

    window.OnSize();

    EXPECT_EQ(Client(), (Rect{0, 0, 192, 256}));
    EXPECT_FALSE(HasFlag(app, LayoutPending));
    // One move that resized, then one inside it that found nothing to change.
    EXPECT_EQ(window.Moves.size(), moves + 2);
    EXPECT_EQ(window.Moves.back(), window.Moves[moves]);
}

// Border 3, caption 20 and menu bar 20: at Expert the frame is 198 x 430 outside.
TEST_F(LayoutTest, AFrameThatWouldLeaveTheWorkAreaIsMovedInAndOneInsideStaysPut) {
    struct Case {
        const char* Name;
        Rect Area;
        int32_t StoredX, StoredY;
        int32_t X, Y;
    };
    const Case cases[] = {
        {"inside", {0, 0, 1024, 600}, 100, 50, 100, 50},
        {"on the bottom edge", {0, 0, 1024, 600}, 826, 170, 826, 170},
        {"past the bottom", {0, 0, 1024, 600}, 100, 400, 100, 170},
        {"past the right", {0, 0, 1024, 600}, 900, 50, 826, 50},
        {"far out", {0, 0, 1024, 600}, INT32_MAX, INT32_MAX, 826, 170},
        {"above and left", {0, 0, 1024, 600}, -50, -20, 0, 0},
        {"far out the other way", {0, 0, 1024, 600}, INT32_MIN, INT32_MIN, 0, 0},
        {"under a top panel", {0, 30, 1024, 570}, 10, 0, 10, 30},
        {"on a screen to the left", {-1280, 0, 1280, 1024}, -700, 100, -700, 100},
        {"taller than the area", {0, 0, 1024, 300}, 100, 50, 100, 0},
        {"no screen at all", {}, -50, 5000, -50, 5000},
    };
    WireFrame();
    SetRows(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        system.Work = c.Area;
        app.PositionX = c.StoredX;
        app.PositionY = c.StoredY;
        system.WorkAreaAskedFor.clear();
        window.Outer = {300, 200, 400, 300};  // each case from the platform's default place
        LayoutFrame(app);
        EXPECT_EQ(window.Outer, (Rect{c.X, c.Y, 198, 430}));
        EXPECT_EQ(app.PositionX, c.X);  // the move handler took the new place
        EXPECT_EQ(app.PositionY, c.Y);
        ASSERT_FALSE(system.WorkAreaAskedFor.empty());
        EXPECT_EQ(system.WorkAreaAskedFor.front(), (Rect{c.StoredX, c.StoredY, 198, 430}));
        EXPECT_EQ(Client(), FieldSize());
    }
}

// A bigger field grows the frame downwards past the screen's bottom: the pass lifts it
// back on, and the smaller field that follows stays where the frame now is.
TEST_F(LayoutTest, ALevelChangeKeepsTheFrameOnTheScreen) {
    WireFrame();
    system.Work = {0, 0, 1024, 600};
    app.PositionX = 100;
    app.PositionY = 250;
    LayoutFrame(app);
    window.OnSize();
    ASSERT_EQ(window.Outer, (Rect{100, 250, 198, 302}));

    SetRows(10);
    LayoutFrame(app);
    EXPECT_EQ(window.Outer, (Rect{100, 170, 198, 430}));
    window.OnSize();  // the correction finds the frame on the screen and leaves it
    EXPECT_EQ(window.Outer, (Rect{100, 170, 198, 430}));

    SetRows(6);
    LayoutFrame(app);
    EXPECT_EQ(window.Outer, (Rect{100, 170, 198, 302}));
}

TEST_F(LayoutTest, TopMostFollowsTheOption) {
    app.Flags = TopMost;
    ApplyTopMost(app);
    app.Flags = 0;
    ApplyTopMost(app);
    EXPECT_EQ(window.TopMostCalls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(window.Moves.empty());
}

}  // namespace
}  // namespace zarn

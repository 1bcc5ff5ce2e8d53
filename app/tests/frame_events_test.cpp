// The routes every platform event takes, as the desktop program wires them.
#include "app/frame_events.h"

#include <gtest/gtest.h>

#include "app/tests/frame_rig.h"
#include "res/command_ids.h"

namespace zarn {
namespace {

using testing::FrameRig;

// The field's events land on the field only while it lives: a platform that delivers
// one before the field is made or after the frame went down must find nothing to touch.
TEST(FrameEventRoutes, FieldEventsReachTheFieldOnlyWhileItLives) {
    FrameRig rig;
    const FrameEventRoutes routes = RoutesInto(rig.TheFrame);
    auto sendFieldEvents = [&] {
        routes.Field.OnRightButtonUp(10, 20);
        routes.Field.OnLeftButtonDown(40, 40);
        routes.Field.OnPaint(rig.Window.FieldCanvas());
        routes.Field.OnDropFiles({rig.TheSession.Paths.DataDirectory + "/ZARN.BMP"});
        routes.OnTimer(1);
    };
    sendFieldEvents();
    EXPECT_TRUE(rig.Menus.PopupsShown.empty());

    rig.Start();
    ASSERT_TRUE(rig.TheFrame.Field);
    routes.Field.OnRightButtonUp(10, 20);
    EXPECT_EQ(rig.Menus.PopupsShown.size(), 1u);
    routes.Menus.OnCommand(IdOf(Command::Start));
    EXPECT_NE(rig.Record().ActiveTimer, 0u);

    FrameDestroy(rig.TheFrame);
    sendFieldEvents();
    EXPECT_EQ(rig.Menus.PopupsShown.size(), 1u);
}

// The frame's own events reach its handlers: a move is taken at once and stored when
// the frame's timer expires, with no game step for the field; a minimised size
// suspends the music that a restore resumes.
TEST(FrameEventRoutes, FrameEventsReachTheFrameHandlers) {
    FrameRig rig;
    const FrameEventRoutes routes = RoutesInto(rig.TheFrame);
    rig.Start();
    rig.Window.Outer.X = 123;
    routes.Frame.OnMove();
    EXPECT_EQ(rig.TheSession.Place.PositionX, 123);
    EXPECT_NE(rig.Store.Dword(testing::SystemKey, "PositionX"), 123u);
    routes.Menus.OnCommand(IdOf(Command::Start));
    const uint32_t gameTimer = rig.Record().ActiveTimer;
    const size_t timerCalls = rig.Timers.Calls.size();
    routes.OnTimer(TimerStorePosition);
    EXPECT_EQ(rig.Store.Dword(testing::SystemKey, "PositionX"), 123u);
    EXPECT_EQ(rig.Record().ActiveTimer, gameTimer);
    EXPECT_EQ(rig.Timers.Calls.size(), timerCalls + 1);  // only the frame's own cancel
    routes.Frame.OnSize(true);
    EXPECT_TRUE(rig.TheSession.Music.Suspended());
    routes.Frame.OnSize(false);
    EXPECT_FALSE(rig.TheSession.Music.Suspended());
}

}  // namespace
}  // namespace zarn

// The routes every platform event takes, as the desktop program wires them.
#include "app/frame_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/frame_rig.h"
#include "platform/sound_devices.h"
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
        routes.Timers.OnField(1);
    };
    sendFieldEvents();
    EXPECT_TRUE(rig.Menus.PopupsShown.empty());

    rig.Start();
    ASSERT_TRUE(rig.TheFrame.Field());
    routes.Field.OnRightButtonUp(10, 20);
    EXPECT_EQ(rig.Menus.PopupsShown.size(), 1u);
    routes.Menus.OnCommand(IdOf(Command::Start));
    EXPECT_NE(rig.Record().ActiveTimer, 0u);

    rig.TheFrame.Destroy();
    sendFieldEvents();
    EXPECT_EQ(rig.Menus.PopupsShown.size(), 1u);
}

// Once the frame has gone, the frame's own events find nothing to do either: no place
// is taken or stored, the closed music device hears nothing, no timer is armed and no
// second quit is asked for.
TEST(FrameEventRoutes, FrameEventsAfterTheFrameWentTouchNothing) {
    FrameRig rig;
    const FrameEventRoutes routes = RoutesInto(rig.TheFrame);
    rig.Start();
    rig.StartGameAndWait();
    rig.Window.Outer.X = 77;
    routes.Frame.OnMove();
    routes.Frame.OnActivate(false, false);  // the music held back when the frame goes
    rig.TheFrame.Destroy();
    const std::vector<std::string> music = rig.Music.Commands;
    const size_t writes = rig.Store.Writes.size();
    const size_t timerCalls = rig.Timers.Calls.size();

    rig.Window.Outer.X = 88;
    routes.Frame.OnMove();
    routes.Timers.OnFrame(static_cast<uint32_t>(FrameTimer::StorePosition));
    routes.Frame.OnSize(true);
    routes.Frame.OnSize(false);
    routes.Frame.OnActivate(true, false);
    routes.Menus.OnMenuSelect(false);
    routes.Menus.OnMenuSelect(true);
    routes.OnMusicNotify(MciNotifySuccessful);
    routes.Frame.OnKeyDown('A', false);
    routes.Menus.OnCommand(IdOf(Command::Start));
    routes.Frame.OnClose();

    EXPECT_EQ(rig.Music.Commands, music);
    EXPECT_EQ(rig.Store.Writes.size(), writes);
    EXPECT_EQ(rig.Timers.Calls.size(), timerCalls);
    EXPECT_EQ(rig.TheSession.Place.PositionX, 77);
    EXPECT_EQ(rig.Store.Dword(testing::SystemKey, "PositionX"), 77u);
    EXPECT_EQ(rig.Window.QuitCodes, std::vector<int32_t>{0});
}

// The frame's own events reach its handlers: a move is taken at once and stored when
// the frame's timer expires, with no game step for the field; the same number expiring
// as the field's is the field's and stores nothing. A minimised size, a minimised or
// inactive frame and an open menu suspend the music; their ends resume it.
TEST(FrameEventRoutes, FrameEventsReachTheFrameHandlers) {
    FrameRig rig;
    const FrameEventRoutes routes = RoutesInto(rig.TheFrame);
    rig.Start();
    const uint32_t storeTimer = static_cast<uint32_t>(FrameTimer::StorePosition);
    rig.Window.Outer.X = 123;
    routes.Frame.OnMove();
    EXPECT_EQ(rig.TheSession.Place.PositionX, 123);
    EXPECT_TRUE(rig.Timers.IsArmed(storeTimer, TimerOwner::Frame));
    routes.Timers.OnField(storeTimer);
    EXPECT_NE(rig.Store.Dword(testing::SystemKey, "PositionX"), 123u);
    routes.Menus.OnCommand(IdOf(Command::Start));
    const uint32_t gameTimer = rig.Record().ActiveTimer;
    const size_t timerCalls = rig.Timers.Calls.size();
    routes.Timers.OnFrame(storeTimer);
    EXPECT_EQ(rig.Store.Dword(testing::SystemKey, "PositionX"), 123u);
    EXPECT_EQ(rig.Record().ActiveTimer, gameTimer);
    ASSERT_EQ(rig.Timers.Calls.size(), timerCalls + 1);  // only the frame's own cancel
    EXPECT_EQ(rig.Timers.Calls.back(), (testing::FakeTimers::Call{false, storeTimer, 0, 0, TimerOwner::Frame}));
    EXPECT_TRUE(rig.Timers.IsArmed(gameTimer));
    routes.Frame.OnSize(true);
    EXPECT_TRUE(rig.TheSession.Music.Suspended());
    routes.Frame.OnSize(false);
    EXPECT_FALSE(rig.TheSession.Music.Suspended());
    routes.Frame.OnActivate(true, true);
    EXPECT_TRUE(rig.TheSession.Music.Suspended());
    routes.Frame.OnActivate(true, false);
    EXPECT_FALSE(rig.TheSession.Music.Suspended());
    routes.Menus.OnMenuSelect(false);
    EXPECT_TRUE(rig.TheSession.Music.Suspended());
    routes.Menus.OnMenuSelect(true);
    EXPECT_FALSE(rig.TheSession.Music.Suspended());
}

}  // namespace
}  // namespace zarn

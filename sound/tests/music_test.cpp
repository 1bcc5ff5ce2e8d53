#include "sound/music.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_music_device.h"

namespace zarn {
namespace {

using testing::FakeMenus;
using testing::FakeMusicDevice;
using Commands = std::vector<std::string>;

const std::string Seek = "seek zarn_mid to start";
const std::string PlayNotify = "play zarn_mid notify";
const std::string PauseCmd = "pause zarn_mid";
const std::string StopCmd = "stop zarn_mid";

struct StateRow {
    const char* Name;
    uint32_t Flags;  // before the event
    std::function<void(App&)> Event;
    Commands Sent;
    bool PlayingAfter;
};

constexpr uint32_t On = MidiUsable | MidiSound;

TEST(Music, EveryRowOfTheStateTableSendsExactlyItsCommands) {
    const StateRow rows[] = {
        {"stopped, start", On, StartMusic, {Seek, PlayNotify}, true},
        {"stopped, start with the music off", MidiUsable, StartMusic, {}, false},
        {"stopped, start with no device", MidiSound, StartMusic, {}, false},
        {"playing, start again", On | MusicPlaying, StartMusic, {Seek, PlayNotify}, true},
        {"playing, start while suspended", On | MusicPlaying | MusicSuspended, StartMusic,
         {Seek, PlayNotify}, true},
        {"playing, pause", On | MusicPlaying, [](App& a) { PauseMusic(a, true); }, {PauseCmd},
         true},
        {"paused, resume", On | MusicPlaying, [](App& a) { PauseMusic(a, false); },
         {PlayNotify}, true},
        {"paused, resume while still suspended", On | MusicPlaying | MusicSuspended,
         [](App& a) { PauseMusic(a, false); }, {}, true},
        {"playing, stop", On | MusicPlaying, StopMusic, {StopCmd}, false},
        {"stopped, stop", On, StopMusic, {}, false},
        {"stopped, pause", On, [](App& a) { PauseMusic(a, true); }, {}, false},
        {"stopped, resume", On, [](App& a) { PauseMusic(a, false); }, {}, false},
    };
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.Name);
        FakeMusicDevice device;
        App app;
        app.Os.MusicDevice = &device;
        app.Flags = row.Flags;
        row.Event(app);
        EXPECT_EQ(device.Commands, row.Sent);
        EXPECT_EQ(HasFlag(app, MusicPlaying), row.PlayingAfter);
    }
}

TEST(Music, CloseSendsTheCloseCommand) {
    FakeMusicDevice device;
    App app;
    app.Os.MusicDevice = &device;
    CloseMusicDevice(app);
    EXPECT_EQ(device.Commands, Commands{"close zarn_mid"});
}

const std::string WaveProbe = "capability waveaudio can play wait";
const std::string MidiProbe = "capability zarn_mid can play wait";

struct ProbeRow {
    const char* Name;
    const char* WaveReply;  // null: the query fails
    const char* MidiReply;
    bool WaveOk, MidiOk;
};

TEST(OpenSoundDevices, ProbesRunInOrderAndReportWhatCanBeUsed) {
    const ProbeRow rows[] = {
        {"both answer true", "true", "true", true, true},
        {"no wave audio", "false", "true", false, true},
        {"no sequencer", "true", "false", true, false},
        {"neither", "false", nullptr, false, false},
        {"a failed wave query", nullptr, "true", false, true},
        {"true must match exactly", "TRUE", "true ", false, false},
    };
    for (const ProbeRow& row : rows) {
        SCOPED_TRACE(row.Name);
        FakeMusicDevice device;
        FakeMenus menus;
        App app;
        app.Os.MusicDevice = &device;
        app.Os.Menus = &menus;  // there to be left alone
        app.Flags = WaveUsable | MidiUsable | WaveSound;  // cleared before the probes
        app.MusicPath = "/music/marden.mid";
        if (row.WaveReply) device.Replies[WaveProbe] = row.WaveReply;
        else device.Errors[WaveProbe] = 7;
        if (row.MidiReply) device.Replies[MidiProbe] = row.MidiReply;
        else device.Errors[MidiProbe] = 4;

        OpenSoundDevices(app);

        EXPECT_EQ(device.Commands,
                  (Commands{WaveProbe,
                            "open \"/music/marden.mid\" type sequencer alias zarn_mid",
                            MidiProbe}));
        EXPECT_EQ(HasFlag(app, WaveUsable), row.WaveOk);
        EXPECT_EQ(HasFlag(app, MidiUsable), row.MidiOk);
        EXPECT_TRUE(HasFlag(app, WaveSound));
        EXPECT_TRUE(menus.Calls.empty());  // the menus show the flag word afterwards
    }
}

TEST(OpenSoundDevices, WithNoDeviceAtAllNeitherIsUsable) {
    App app;
    app.Flags = WaveUsable | MidiUsable;
    OpenSoundDevices(app);
    EXPECT_FALSE(HasFlag(app, WaveUsable) || HasFlag(app, MidiUsable));
}

}  // namespace
}  // namespace zarn

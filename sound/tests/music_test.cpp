/*
 * Checks the music's states and the opening of the sound devices by the exact commands they send
 * to a fake device. Each state row runs real operations on a fresh session to reach its starting
 * state, clears the recorded commands, fires one event, and compares the commands and the phase
 * that follow. The opening test scripts the device's answers instead and reads the result from the
 * option flags. Command order matters throughout, since the same play command restarts or resumes
 * depending on the seek before it.
 */
#include "sound/music.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_music_device.h"

namespace zarn {

// GoogleTest finds this through the namespace of MusicState, so it must stay in zarn and outside
// the unnamed namespace; otherwise a failure would print the phase less readably.
void PrintTo(MusicState::Phase phase, std::ostream* out) {
    // Indexed by the value of the phase, so the names must keep the order of the enum.
    static const char* const names[] = {"Stopped", "Playing", "Paused"};
    *out << names[static_cast<int>(phase)];
}

namespace {

using testing::FakeMenus;
using testing::FakeMusicDevice;
using Commands = std::vector<std::string>;

const std::string Seek = "seek zarn_mid to start";
// Sent after Seek it starts the piece from the beginning; sent alone it resumes a paused one. The
// rows tell a restart from a resume by this.
const std::string PlayNotify = "play zarn_mid notify";
const std::string PauseCmd = "pause zarn_mid";
const std::string StopCmd = "stop zarn_mid";

using Phase = MusicState::Phase;
using Step = void (*)(Session&);

// The operations as the rows name them, each handed the parts it takes.
void Start(Session& session) { StartMusic(*session.Os.MusicDevice, session.Options, session.Music); }
void Stop(Session& session) { StopMusic(*session.Os.MusicDevice, session.Music); }
void Pause(Session& session) { PauseMusic(*session.Os.MusicDevice, session.Music, true); }
void Unpause(Session& session) { PauseMusic(*session.Os.MusicDevice, session.Music, false); }
// A suspend holds more firmly than a pause: after it Unpause sends nothing, and the music goes on
// only through Resume or a new Start.
void Suspend(Session& session) { SuspendMusic(*session.Os.MusicDevice, session.Music); }
void Resume(Session& session) { ResumeMusic(*session.Os.MusicDevice, session.Music); }
// Handles the notice that a piece has ended. It restarts the piece only in the playing phase, so a
// late notice cannot bring back music that was paused or stopped.
void Loop(Session& session) { LoopMusic(*session.Os.MusicDevice, session.Options, session.Music); }

// Sent lists only what Event sends; the commands of the Before steps are cleared away first.
struct StateRow {
    const char* Name;
    uint32_t Flags;
    std::vector<Step> Before;  // the way to the state the row starts from
    Step Event;
    Commands Sent;
    Phase After;
};

// Music needs both bits, a usable device and the music switched on. With either one alone a start
// sends nothing, as the second and third rows show.
constexpr uint32_t On = MidiUsable | MidiSound;

// Each row reaches its starting state through the operations themselves, never by
// setting the state, so that it starts from a state the operations can lead to.
TEST(Music, EveryRowOfTheStateTableSendsExactlyItsCommands) {
    // Start always goes back to the beginning, even when paused or suspended. For "paused, resume
    // while still suspended", Start and Suspend lead to Paused, and Unpause then sends nothing and
    // leaves the phase alone. Operations on stopped music other than a start send nothing, so a
    // device that has nothing playing is not bothered.
    const StateRow rows[] = {
        {"stopped, start", On, {}, Start, {Seek, PlayNotify}, Phase::Playing},
        {"stopped, start with the music off", MidiUsable, {}, Start, {}, Phase::Stopped},
        {"stopped, start with no device", MidiSound, {}, Start, {}, Phase::Stopped},
        {"playing, start again", On, {Start}, Start, {Seek, PlayNotify}, Phase::Playing},
        {"playing, start while suspended", On, {Suspend, Start}, Start,
         {Seek, PlayNotify}, Phase::Playing},
        {"paused, start", On, {Start, Suspend}, Start, {Seek, PlayNotify},
         Phase::Playing},
        {"playing, pause", On, {Start}, Pause, {PauseCmd}, Phase::Paused},
        {"paused, resume", On, {Start, Pause}, Unpause, {PlayNotify}, Phase::Playing},
        {"paused, resume while still suspended", On, {Start, Suspend}, Unpause, {},
         Phase::Paused},
        {"paused, the frame lets it go", On, {Start, Suspend}, Resume,
         {PlayNotify}, Phase::Playing},
        {"playing, stop", On, {Start}, Stop, {StopCmd}, Phase::Stopped},
        {"paused, stop", On, {Start, Suspend}, Stop, {StopCmd}, Phase::Stopped},
        {"stopped, stop", On, {}, Stop, {}, Phase::Stopped},
        {"stopped, pause", On, {}, Pause, {}, Phase::Stopped},
        {"stopped, resume", On, {}, Unpause, {}, Phase::Stopped},
        {"stopped, suspend", On, {}, Suspend, {}, Phase::Stopped},
        {"playing, the piece ends", On, {Start}, Loop, {Seek, PlayNotify},
         Phase::Playing},
        {"paused, a notice from before the pause", On, {Start, Suspend}, Loop, {},
         Phase::Paused},
        {"stopped, a notice from before the stop", On, {Start, Stop}, Loop, {},
         Phase::Stopped},
    };
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.Name);
        FakeMusicDevice device;
        Session session;
        session.Os.MusicDevice = &device;
        session.Options.Flags = row.Flags;
        for (Step step : row.Before) step(session);
        // Drops what the Before steps sent, so the comparison covers the event alone.
        device.Commands.clear();
        row.Event(session);
        EXPECT_EQ(device.Commands, row.Sent);
        EXPECT_EQ(session.Music.Now(), row.After);
    }
}

TEST(Music, CloseSendsTheCloseCommand) {
    FakeMusicDevice device;
    Session session;
    session.Os.MusicDevice = &device;
    // Takes no state and sends the command whether or not a piece was opened, as none was here.
    CloseMusicDevice(device);
    EXPECT_EQ(device.Commands, Commands{"close zarn_mid"});
}

// These texts are also the keys under which the fake device looks up its answers, so they must
// match the commands sent to the letter. The wave query names a device type and can go first; the
// other names the alias, which exists only after the open.
const std::string WaveProbe = "capability waveaudio can play wait";
const std::string MidiProbe = "capability zarn_mid can play wait";

// Only the reply "true", in that exact form, makes a device usable. "TRUE", "true " with a blank,
// and a failed query all count as no.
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
        {"both queries fail", nullptr, nullptr, false, false},
    };
    for (const ProbeRow& row : rows) {
        SCOPED_TRACE(row.Name);
        FakeMusicDevice device;
        FakeMenus menus;
        Session session;
        session.Os.MusicDevice = &device;
        session.Os.Menus = &menus;  // there to be left alone
        // The usable bits start out set, so a probe that answers no must be seen to clear them.
        // WaveSound is the user's choice and has to survive.
        session.Options.Flags = WaveUsable | MidiUsable | WaveSound;  // cleared before the probes
        session.Paths.MusicPath = "/music/marden.mid";
        if (row.WaveReply) device.Replies[WaveProbe] = row.WaveReply;
        else device.Errors[WaveProbe] = 7;
        if (row.MidiReply) device.Replies[MidiProbe] = row.MidiReply;
        else device.Errors[MidiProbe] = 4;

        OpenSoundDevices(device, session.Options, session.Paths);

        // All three commands go out in every row: a failed wave query does not keep the music from
        // being opened, and the alias is opened before it is asked about.
        EXPECT_EQ(device.Commands,
                  (Commands{WaveProbe,
                            "open \"/music/marden.mid\" type sequencer alias zarn_mid",
                            MidiProbe}));
        EXPECT_EQ(HasFlag(session.Options, WaveUsable), row.WaveOk);
        EXPECT_EQ(HasFlag(session.Options, MidiUsable), row.MidiOk);
        EXPECT_TRUE(HasFlag(session.Options, WaveSound));
        EXPECT_TRUE(menus.Calls.empty());  // the menus show the flag word afterwards
    }
}

}  // namespace
}  // namespace zarn

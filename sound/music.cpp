#include "sound/music.h"

#include "platform/data_files.h"
#include "platform/sound_devices.h"
#include "sound/command_device.h"

namespace zarn {

// MusicState's one writer. Every change below is made next to the command that brings
// the device to the same place.
struct MusicSteps {
    static void Enter(MusicState& music, MusicState::Phase phase) { music.Current = phase; }
    static void Hold(MusicState& music, bool held) { music.Held = held; }
};

namespace {

using Phase = MusicState::Phase;

void Send(Session& session, std::string_view command) {
    if (session.Os.MusicDevice) session.Os.MusicDevice->SendString(command, nullptr);
}

// A query that fails counts as any answer other than "true".
bool AnswersTrue(Session& session, std::string_view query) {
    if (!session.Os.MusicDevice) return false;
    std::string reply;
    return session.Os.MusicDevice->SendString(query, &reply) == 0 && reply == "true";
}

void ProbeInto(Session& session, std::string_view query, uint32_t usableBit) {
    if (AnswersTrue(session, query)) session.Options.Flags |= usableBit;
}

}  // namespace

std::string MusicOpenCommand(std::string_view path) {
    return "open " + QuoteCommandWord(path) + " type sequencer alias zarn_mid";
}

void OpenSoundDevices(Session& session) {
    session.Options.Flags &= ~(WaveUsable | MidiUsable);
    ProbeInto(session, "capability waveaudio can play wait", WaveUsable);
    Send(session, MusicOpenCommand(ResolveDataFile(session.Paths.MusicPath, session.Paths.DataDirectory)));
    ProbeInto(session, "capability zarn_mid can play wait", MidiUsable);
}

void CloseMusicDevice(Session& session) { Send(session, "close zarn_mid"); }

void StartMusic(Session& session) {
    if (!HasFlag(session.Options, MidiUsable) || !HasFlag(session.Options, MidiSound)) return;
    MusicSteps::Enter(session.Music, Phase::Playing);
    Send(session, "seek zarn_mid to start");
    Send(session, "play zarn_mid notify");
}

void StopMusic(Session& session) {
    if (!session.Music.Started()) return;
    MusicSteps::Enter(session.Music, Phase::Stopped);
    Send(session, "stop zarn_mid");
}

// Pausing music that is paused already sends the pause again, which the device takes
// as nothing.
void PauseMusic(Session& session, bool pause) {
    if (!session.Music.Started()) return;
    if (pause) {
        Send(session, "pause zarn_mid");
        MusicSteps::Enter(session.Music, Phase::Paused);
    } else if (!session.Music.Suspended()) {
        Send(session, "play zarn_mid notify");
        MusicSteps::Enter(session.Music, Phase::Playing);
    }
}

void SuspendMusic(Session& session) {
    MusicSteps::Hold(session.Music, true);
    PauseMusic(session, true);
}

void ResumeMusic(Session& session) {
    MusicSteps::Hold(session.Music, false);
    PauseMusic(session, false);
}

// A notice that arrives while paused was posted before the pause: the resume plays on,
// and the device starts a piece that had ended from its beginning. Music that began
// while the frame already held it back was never paused, so it loops as any other.
void LoopMusic(Session& session) {
    if (session.Music.Now() == Phase::Playing) StartMusic(session);
}

}  // namespace zarn

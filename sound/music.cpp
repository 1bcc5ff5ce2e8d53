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

void Send(App& app, std::string_view command) {
    if (app.Os.MusicDevice) app.Os.MusicDevice->SendString(command, nullptr);
}

// A query that fails counts as any answer other than "true".
bool AnswersTrue(App& app, std::string_view query) {
    if (!app.Os.MusicDevice) return false;
    std::string reply;
    return app.Os.MusicDevice->SendString(query, &reply) == 0 && reply == "true";
}

void ProbeInto(App& app, std::string_view query, uint32_t usableBit) {
    if (AnswersTrue(app, query)) app.Flags |= usableBit;
}

}  // namespace

std::string MusicOpenCommand(std::string_view path) {
    return "open " + QuoteCommandWord(path) + " type sequencer alias zarn_mid";
}

void OpenSoundDevices(App& app) {
    app.Flags &= ~(WaveUsable | MidiUsable);
    ProbeInto(app, "capability waveaudio can play wait", WaveUsable);
    Send(app, MusicOpenCommand(ResolveDataFile(app.MusicPath, app.DataDirectory)));
    ProbeInto(app, "capability zarn_mid can play wait", MidiUsable);
}

void CloseMusicDevice(App& app) { Send(app, "close zarn_mid"); }

void StartMusic(App& app) {
    if (!HasFlag(app, MidiUsable) || !HasFlag(app, MidiSound)) return;
    MusicSteps::Enter(app.Music, Phase::Playing);
    Send(app, "seek zarn_mid to start");
    Send(app, "play zarn_mid notify");
}

void StopMusic(App& app) {
    if (!app.Music.Started()) return;
    MusicSteps::Enter(app.Music, Phase::Stopped);
    Send(app, "stop zarn_mid");
}

// Pausing music that is paused already sends the pause again, which the device takes
// as nothing.
void PauseMusic(App& app, bool pause) {
    if (!app.Music.Started()) return;
    if (pause) {
        Send(app, "pause zarn_mid");
        MusicSteps::Enter(app.Music, Phase::Paused);
    } else if (!app.Music.Suspended()) {
        Send(app, "play zarn_mid notify");
        MusicSteps::Enter(app.Music, Phase::Playing);
    }
}

void SuspendMusic(App& app) {
    MusicSteps::Hold(app.Music, true);
    PauseMusic(app, true);
}

void ResumeMusic(App& app) {
    MusicSteps::Hold(app.Music, false);
    PauseMusic(app, false);
}

// A notice that arrives while paused was posted before the pause: the resume plays on,
// and the device starts a piece that had ended from its beginning. Music that began
// while the frame already held it back was never paused, so it loops as any other.
void LoopMusic(App& app) {
    if (app.Music.Now() == Phase::Playing) StartMusic(app);
}

}  // namespace zarn

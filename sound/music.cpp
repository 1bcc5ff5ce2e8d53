#include "sound/music.h"

#include "platform/data_files.h"
#include "platform/sound_devices.h"
#include "sound/command_device.h"

namespace zarn {

namespace {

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
    app.Flags |= MusicPlaying;
    Send(app, "seek zarn_mid to start");
    Send(app, "play zarn_mid notify");
    app.MusicPausedSincePlay = false;
}

void StopMusic(App& app) {
    if (!HasFlag(app, MusicPlaying)) return;
    app.Flags &= ~MusicPlaying;
    Send(app, "stop zarn_mid");
}

void PauseMusic(App& app, bool pause) {
    if (!HasFlag(app, MusicPlaying)) return;
    if (pause) {
        Send(app, "pause zarn_mid");
        app.MusicPausedSincePlay = true;
    } else if (!HasFlag(app, MusicSuspended)) {
        Send(app, "play zarn_mid notify");
        app.MusicPausedSincePlay = false;
    }
}

}  // namespace zarn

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

void Send(MusicDevice& device, std::string_view command) { device.SendString(command, nullptr); }

// A query that fails counts as any answer other than "true".
bool AnswersTrue(MusicDevice& device, std::string_view query) {
    std::string reply;
    return device.SendString(query, &reply) == 0 && reply == "true";
}

void ProbeInto(MusicDevice& device, OptionSet& options, std::string_view query, uint32_t usableBit) {
    if (AnswersTrue(device, query)) options.Flags |= usableBit;
}

// The open command for a music file. The path is quoted, so a path with blanks opens
// and no path can add words to the command.
std::string MusicOpenCommand(std::string_view path) {
    return "open " + QuoteCommandWord(path) + " type sequencer alias zarn_mid";
}

}  // namespace

void OpenSoundDevices(MusicDevice& device, OptionSet& options, const FilePaths& paths) {
    options.Flags &= ~(WaveUsable | MidiUsable);
    ProbeInto(device, options, "capability waveaudio can play wait", WaveUsable);
    Send(device, MusicOpenCommand(ResolveDataFile(paths.MusicPath, paths.DataDirectory)));
    ProbeInto(device, options, "capability zarn_mid can play wait", MidiUsable);
}

void CloseMusicDevice(MusicDevice& device) { Send(device, "close zarn_mid"); }

bool MusicCanPlay(const OptionSet& options) { return HasFlag(options, MidiUsable) && HasFlag(options, MidiSound); }

void StartMusic(MusicDevice& device, const OptionSet& options, MusicState& music) {
    if (!MusicCanPlay(options)) return;
    MusicSteps::Enter(music, Phase::Playing);
    Send(device, "seek zarn_mid to start");
    Send(device, "play zarn_mid notify");
}

void StopMusic(MusicDevice& device, MusicState& music) {
    if (!music.Started()) return;
    MusicSteps::Enter(music, Phase::Stopped);
    Send(device, "stop zarn_mid");
}

// Pausing music that is paused already sends the pause again, which the device takes
// as nothing.
void PauseMusic(MusicDevice& device, MusicState& music, bool pause) {
    if (!music.Started()) return;
    if (pause) {
        Send(device, "pause zarn_mid");
        MusicSteps::Enter(music, Phase::Paused);
    } else if (!music.Suspended()) {
        Send(device, "play zarn_mid notify");
        MusicSteps::Enter(music, Phase::Playing);
    }
}

void SuspendMusic(MusicDevice& device, MusicState& music) {
    MusicSteps::Hold(music, true);
    PauseMusic(device, music, true);
}

void ResumeMusic(MusicDevice& device, MusicState& music) {
    MusicSteps::Hold(music, false);
    PauseMusic(device, music, false);
}

// A notice that arrives while paused was posted before the pause: the resume plays on,
// and the device starts a piece that had ended from its beginning. Music that began
// while the frame already held it back was never paused, so it loops as any other.
void LoopMusic(MusicDevice& device, const OptionSet& options, MusicState& music) {
    if (music.Now() == Phase::Playing) StartMusic(device, options, music);
}

}  // namespace zarn

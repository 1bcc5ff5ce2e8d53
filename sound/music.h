#pragma once
// The background music: the device probes and open at start-up, the operations the
// game and the frame use, and the only code that changes the MusicState. All run on the
// user-interface thread.
#include <string>
#include <string_view>

#include "session/session.h"

namespace zarn {

// Probes wave audio, opens the music file and probes it; what can be used is left in
// WaveUsable and MidiUsable for the menus to show.
void OpenSoundDevices(MusicDevice& device, OptionSet& options, const FilePaths& paths);
void CloseMusicDevice(MusicDevice& device);

// Whether the music may play: the device answered its probe and the player has it on.
bool MusicCanPlay(const OptionSet& options);

// Only when MusicCanPlay.
void StartMusic(MusicDevice& device, const OptionSet& options, MusicState& music);
void StopMusic(MusicDevice& device, MusicState& music);
// false resumes only while the frame does not hold the music back.
void PauseMusic(MusicDevice& device, MusicState& music, bool pause);

// The frame holds the music back while it is minimised, inactive or has a menu open,
// and lets it go on afterwards.
void SuspendMusic(MusicDevice& device, MusicState& music);
void ResumeMusic(MusicDevice& device, MusicState& music);

// The piece has played to its end: it starts again from its beginning, unless it was
// stopped or paused after the play that ended. The device reports from its own thread,
// so the notice can arrive after either.
void LoopMusic(MusicDevice& device, const OptionSet& options, MusicState& music);

}  // namespace zarn

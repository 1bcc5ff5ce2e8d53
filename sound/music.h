#pragma once
// The background music: the device probes and open at start-up, and the three
// operations the game and the frame use. All run on the user-interface thread.
#include <string>
#include <string_view>

#include "state/app.h"

namespace zarn {

// The open command for a music file. The path is quoted, so a path with blanks opens
// and no path can add words to the command.
std::string MusicOpenCommand(std::string_view path);

// Probes wave audio, opens the music file and probes it; what can be used is left in
// WaveUsable and MidiUsable for the menus to show.
void OpenSoundDevices(App& app);
void CloseMusicDevice(App& app);

void StartMusic(App& app);
void StopMusic(App& app);
void PauseMusic(App& app, bool pause);

}  // namespace zarn

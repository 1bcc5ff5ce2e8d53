#pragma once
// Why the sound items are greyed, told on stderr when the player asks for it with
// ZARNGAME_SOUND_DEBUG: a machine without sound is no news to a player, but one who
// expected sound needs the reason. Every reason has its line here, whoever finds it:
// the program (the sound module would not load) or the module (no device, no soundfont,
// a music file that does not open).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_fault.h"

namespace zarn {

// Set and not empty: the sound's diagnostics, ours and the sound library's, go to stderr.
inline constexpr const char* SoundDebugVariable = "ZARNGAME_SOUND_DEBUG";

enum class SoundRefusal {
    NoModule,     // both items: the backend is not there
    NoDevice,     // both items: no output device could be opened
    NoSoundFont,  // the music: no General MIDI soundfont to play it with
    MusicFile,    // the music: its file does not open, or is no piece that can loop
};

// One line of ASCII words: what is greyed, then `subject` (a path as it was opened,
// where there is one) and `detail` (why).
std::string SoundRefusalLine(SoundRefusal refusal, std::string_view subject, std::string_view detail);

// Whether the diagnostics are asked for.
bool SoundDebugWanted();

// Writes the line to stderr, in one write, when the diagnostics are asked for.
void TellSoundRefusal(SoundRefusal refusal, std::string_view subject, std::string_view detail);

// Why a music file did not open, as its read said.
std::string MusicFileWords(const FileTrouble& trouble);

// A file that opened but is no piece the music can loop.
inline constexpr std::string_view NotAPieceWords =
    "is no MIDI file the synthesiser plays whose playing time can be read from its tempo map, it plays "
    "for less than one mixed buffer (23 ms), or it holds more events than the synthesiser keeps up with";

// Why none of `places` holds a soundfont: each place with what is wrong with it.
std::string SoundFontSearchWords(const std::vector<std::string>& places);

// A soundfont is a RIFF file of the form "sfbk".
bool LooksLikeSoundFont(const std::vector<uint8_t>& head);

}  // namespace zarn

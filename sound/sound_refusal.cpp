/*
 * Builds the diagnostic lines that say why sound is missing. A refusal picks its fixed words from
 * a table, the caller's path and reason are added through PrintablePath, and the line reaches
 * stderr only when the environment variable is set. The soundfont search opens each place again to
 * say what is wrong with it at that moment.
 */
#include "sound/sound_refusal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/data_files.h"
#include "platform/file_fault.h"
#include "sound/sound_file.h"

namespace zarn {

namespace {

struct RefusalRow {
    SoundRefusal Refusal;
    std::string_view Greyed;  // what the player finds greyed
    std::string_view Subject;  // what `subject` names
};

constexpr RefusalRow Rows[] = {
    {SoundRefusal::NoModule, "no sound effects or music", "the sound module"},
    {SoundRefusal::NoDevice, "no sound effects or music", "no audio device could be opened"},
    {SoundRefusal::NoSoundFont, "no music", "no General MIDI soundfont"},
    {SoundRefusal::MusicFile, "no music", "the music file"},
};

}  // namespace

std::string SoundRefusalLine(SoundRefusal refusal, std::string_view subject, std::string_view detail) {
    // The search result is dereferenced unchecked, so each SoundRefusal needs a row in Rows.
    const RefusalRow& row = *std::find_if(std::begin(Rows), std::end(Rows),
                                          [refusal](const RefusalRow& r) { return r.Refusal == refusal; });
    // With a subject and a detail this gives, for example, "zarngame: no music: the music file
    // /m/a.mid: is larger than 4 MiB".
    std::string line = "zarngame: " + std::string(row.Greyed) + ": " + std::string(row.Subject);
    if (!subject.empty()) line += " " + PrintablePath(subject);
    if (!detail.empty()) line += ": " + PrintablePath(detail);
    return line;
}

bool SoundDebugWanted() {
    const char* value = std::getenv(SoundDebugVariable);
    return value != nullptr && *value != '\0';
}

void TellSoundRefusal(SoundRefusal refusal, std::string_view subject, std::string_view detail) {
    if (SoundDebugWanted()) WriteStderrLine(SoundRefusalLine(refusal, subject, detail));
}

std::string MusicFileWords(const FileTrouble& trouble) {
    if (trouble.Fault == FileFault::TooLarge) return "is larger than " + std::to_string(MaxMidiFileBytes >> 20) + " MiB";
    return TroubleWords(trouble);
}

// The length test comes first, as it keeps the iterators in range. Bytes 4 to 7 hold the RIFF size
// and are not looked at.
bool LooksLikeSoundFont(const std::vector<uint8_t>& head) {
    return head.size() >= 12 && std::equal(head.begin(), head.begin() + 4, "RIFF") &&
           std::equal(head.begin() + 8, head.begin() + 12, "sfbk");
}

std::string SoundFontSearchWords(const std::vector<std::string>& places) {
    if (places.empty()) return "none is looked for";
    std::string words = "none of these reads as one:";
    for (const std::string& place : places) {
        RegularFile file;
        std::string why = "is not a soundfont";
        if (!OpenRegularFile(place, file)) {
            why = TroubleWords(file.Trouble);
        } else {
            // Twelve bytes are all that LooksLikeSoundFont needs; a shorter file leaves a shorter
            // head and fails its length test.
            std::vector<uint8_t> head(12);
            const ssize_t got = ReadUpTo(file.Fd, head.data(), head.size());
            head.resize(got < 0 ? 0 : static_cast<size_t>(got));
            if (got < 0) why = TroubleWords({FileFault::CannotRead, errno});
            else if (LooksLikeSoundFont(head)) why = "reads as one now";  // it has come meanwhile
        }
        // Comparing addresses finds the first place, which gets a space where later ones get a
        // comma.
        words += (&place == &places.front() ? " " : ", ") + PrintablePath(place) + " (" + why + ")";
    }
    return words;
}

}  // namespace zarn

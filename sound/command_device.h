#pragma once
// The music device as a small command-string interpreter over a MusicBackend. It knows
// exactly the commands the program sends:
//   capability waveaudio can play [wait]
//   open <file> type sequencer alias <alias> [wait]
//   capability <alias> can play [wait]
//   seek <alias> to start [wait]
//   play <alias> [notify]
//   pause <alias> | stop <alias> | close <alias>
// Words are separated by blanks; a word may be quoted ("...") to hold blanks, and
// inside quotes \" and \\ stand for " and \. Keywords and the alias ignore case.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_devices.h"
#include "sound/music_backend.h"

namespace zarn {

// Error numbers of SendString; 0 is success.
enum : uint32_t {
    MusicErrorUnknownCommand = 1,
    MusicErrorBadWords = 2,      // missing, extra or unknown words
    MusicErrorNoClosingQuote = 3,
    MusicErrorUnknownDevice = 4,  // no device open under that name
    MusicErrorDeviceInUse = 5,    // the alias is taken
    MusicErrorCannotOpen = 6,
};

// The words of one command line; none when a quote is left open.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view line);

// Puts a word in quotes so that SplitCommandWords gives it back whole.
std::string QuoteCommandWord(std::string_view word);

class CommandDevice final : public MusicDevice {
public:
    // `sink` receives the completion notices of "play ... notify"; may be null.
    CommandDevice(MusicBackend& backend, MusicNotifySink* sink);
    ~CommandDevice() override;

    uint32_t SendString(std::string_view command, std::string* reply) override;

private:
    // Where the sequencer stands. It is the device's own and no copy of Session::Music: a
    // stopped piece keeps its place here, an ended one is back at its start before the
    // game has heard of it, and the backend's end handler reads it from its own thread.
    enum class Place { Closed, AtStart, Playing, Paused };

    uint32_t Open(const std::vector<std::string>& words);
    uint32_t Capability(const std::vector<std::string>& words, std::string* reply);
    uint32_t Seek(const std::vector<std::string>& words);
    uint32_t Play(const std::vector<std::string>& words);
    uint32_t Pause(const std::vector<std::string>& words);
    uint32_t Stop(const std::vector<std::string>& words);
    uint32_t Close(const std::vector<std::string>& words);
    bool IsOurDevice(const std::string& name) const;
    // Sets the place and drops a pending notify; returns the notice owed for it, or 0.
    uint32_t MoveTo(Place place, uint32_t noticeForPending);
    void Post(uint32_t code);
    void PieceEnded();

    MusicBackend& Backend;
    MusicNotifySink* Sink;
    std::string Alias;  // empty while closed

    // Shared with the backend's end handler, which may run on another thread.
    std::mutex Lock;
    Place Where = Place::Closed;
    bool NotifyPending = false;
};

}  // namespace zarn

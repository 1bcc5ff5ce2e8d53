#pragma once
// The sound libraries' own complaints (ALSA, FluidSynth, SDL), on stderr only under
// ZARNGAME_SOUND_DEBUG=1, and then at a bounded rate: a synthesiser that fails at every
// event of a dense piece writes a line per event, hundreds of MB a second, from the
// audio thread. So at most so many lines a second, each cut at a length, pass; the
// number dropped is told with the next line that passes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace zarn {

class LogRateLimit {
public:
    using Clock = std::chrono::steady_clock;

    LogRateLimit(int linesPerSecond, size_t lineBytes) : MostLines(linesPerSecond), LineBytes(lineBytes) {}

    // What to write for `line` arriving at `now`: nothing when it is dropped; otherwise
    // the line, cut and ended by a newline, after a note of what was dropped before it.
    std::string Pass(std::string_view line, Clock::time_point now);

private:
    const int MostLines;
    const size_t LineBytes;
    std::mutex Lock;  // lines come from the audio thread and the helper at once
    Clock::time_point WindowStart{};
    int Lines = 0;
    uint64_t Dropped = 0;
};

// Sends the libraries' diagnostics through one such limit to stderr when `forward`,
// and nowhere otherwise (ALSA's complaints on a machine without sound are no news).
void RouteLibraryLogs(bool forward);

}  // namespace zarn

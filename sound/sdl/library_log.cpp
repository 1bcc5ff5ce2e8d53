/*
 * Takes over the log output of ALSA, FluidSynth and SDL and either writes it to stderr or discards
 * it. Each library gets a handler of the signature it expects; the forwarding ones build one
 * prefixed text and hand it to Forward, which asks a single shared limit what may be written. The
 * three libraries therefore draw on the same allowance, and a flood from one can crowd out the
 * others.
 */
#include "sound/sdl/library_log.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace zarn {

std::string LogRateLimit::Pass(std::string_view line, Clock::time_point now) {
    std::lock_guard<std::mutex> hold(Lock);
    // The window is fixed, not sliding: with 20 lines allowed, a window opened at 5.0 s drops a
    // 21st line at 5.4 s, and a line at 6.0 s opens the next. Dropped outlives the window, so that
    // line carries the count.
    if (now - WindowStart >= std::chrono::seconds(1)) {
        WindowStart = now;
        Lines = 0;
    }
    if (Lines >= MostLines) {
        ++Dropped;
        return {};
    }
    ++Lines;
    std::string out;
    if (Dropped) {
        out = "(sound library messages dropped: " + std::to_string(Dropped) + ")\n";
        Dropped = 0;
    }
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    out.append(line.substr(0, LineBytes));
    out += '\n';
    return out;
}

namespace {

// 20 lines of 300 bytes: 6 kB a second at most.
LogRateLimit& Limit() {
    static LogRateLimit limit(20, 300);
    return limit;
}

void Forward(std::string_view line) {
    const std::string out = Limit().Pass(line, LogRateLimit::Clock::now());
    if (!out.empty()) std::fwrite(out.data(), 1, out.size(), stderr);
}

void ForwardAlsa(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // A longer message is cut to 511 characters and still terminated.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    char whole[768];
    std::snprintf(whole, sizeof whole, "ALSA lib %s:%d:(%s) %s", file, line, function, text);
    Forward(whole);
}

void ForwardFluid(int level, const char* message, void*) {
    static const char* const names[] = {"panic", "error", "warning", "info", "debug"};
    const char* name = level >= 0 && level <= 4 ? names[level] : "?";
    Forward(std::string("fluidsynth: ") + name + ": " + (message ? message : ""));
}

void ForwardSdl(void*, int, SDL_LogPriority, const char* message) {
    Forward(std::string("SDL: ") + (message ? message : ""));
}

// ALSA gets an empty function because a null handler would bring back its default one, which
// prints to stderr.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
void QuietSdl(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

// ALSA and FluidSynth are already loaded with SDL_mixer; they are found at run time so
// that the game needs neither's headers.
void RouteLibraryLogs(bool forward) {
    using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetAlsaHandler = int (*)(AlsaHandler);
    // A symbol that is not found gives null, and that library is then skipped.
    if (auto set = reinterpret_cast<SetAlsaHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) {
        set(forward ? &ForwardAlsa : &QuietAlsa);
    }
    using FluidLog = void (*)(int, const char*, void*);
    using SetFluidLog = FluidLog (*)(int, FluidLog, void*);
    if (auto set = reinterpret_cast<SetFluidLog>(dlsym(RTLD_DEFAULT, "fluid_set_log_function"))) {
        // Its debug level tells of every voice it takes and would crowd out the rest.
        for (int level = 0; level <= 3; ++level) set(level, forward ? &ForwardFluid : nullptr, nullptr);
        set(4, nullptr, nullptr);
    }
    SDL_LogSetOutputFunction(forward ? &ForwardSdl : &QuietSdl, nullptr);
}

}  // namespace zarn

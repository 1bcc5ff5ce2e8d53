// A second of window drag through the frame's move handler, on the real settings store:
// how many times the file is replaced and how long the user-interface thread is held
// in the handler and the timer it arms. The baseline, in the same run and on the same
// file, stores the position on every move, as the handler once did. The drag is 60
// moves 16 ms apart on the clock of the fake timers, then the quiet time the handler
// waits; only the handler's own time is measured, not the clock's.
// Set ZARN_BENCH_DIR to measure on another file system than the temporary folder's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_directory.h"
#include "app/frame_events.h"
#include "app/frame_window.h"
#include "platform/testing/fake_frame_platform.h"
#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_system.h"
#include "platform/testing/fake_timers.h"
#include "store/file_registry.h"
#include "store/load_settings.h"
#include "store/settings_file.h"
#include "store/settings_ops.h"

namespace zarn {
namespace {

constexpr int MovesPerSecond = 60;
constexpr int MoveSpacingMs = 16;

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A frame on a complete store that a person has padded with comment lines to about
// `bytes`, which every rewrite carries along.
struct DragRig {
    explicit DragRig(size_t bytes) : Files(Dir.Path) {
        TheSession.Os.Registry = &Files;
        TheSession.Os.Menus = &Menu;
        TheSession.Os.SystemInfo = &System;
        TheSession.Os.WindowServices = &Window;
        TheSession.Os.Timers = &Timers;
        LoadSettings(TheSession);
        std::string text = ReadSettingsFile(Files.FilePath()).Text;
        const std::string note = "; a note kept by hand through every write of the game's own values\n";
        while (text.size() + note.size() <= bytes) text += note;
        ReplaceSettingsFile(Files.FilePath(), text);
        const FrameEventRoutes routes = RoutesInto(TheFrame);
        Window.OnMove = routes.Frame.OnMove;
        Timers.Events = routes.Timers;
        Window.Outer = {100, 100, 198, 302};
    }

    void Move() {
        const Rect outer = Window.Outer;
        Window.MoveFrame({outer.X + 3, outer.Y + 1, outer.Width, outer.Height});
    }

    BenchDirectory Dir{"zarn-drag"};
    FileRegistry Files;
    testing::FakeMenus Menu;
    testing::FakeSystem System;
    testing::FakeFramePlatform Window;
    testing::FakeTimers Timers;
    Session TheSession;
    Frame TheFrame{TheSession};
};

// One drag second each way, interleaved, so that both meet the same disk and the same
// load: through the frame's handler (moves, then the quiet time), and the baseline's
// write of both coordinates on every move.
void BM_DragSecond(benchmark::State& state) {
    DragRig rig(static_cast<size_t>(state.range(0)));
    double handlerMs = 0, baselineMs = 0;
    uint64_t handlerWrites = 0, baselineWrites = 0;
    for (auto _ : state) {
        uint64_t before = rig.Files.Replacements();
        for (int i = 0; i < MovesPerSecond; ++i) {
            if (i > 0) rig.Timers.NowMs += MoveSpacingMs;  // between moves nothing is due
            const auto start = std::chrono::steady_clock::now();
            rig.Move();
            handlerMs += Milliseconds(std::chrono::steady_clock::now() - start);
        }
        const auto start = std::chrono::steady_clock::now();
        rig.Timers.Advance(StorePositionDelayMs);
        handlerMs += Milliseconds(std::chrono::steady_clock::now() - start);
        handlerWrites += rig.Files.Replacements() - before;
        uint32_t storedX = 0, type = 0, size = sizeof storedX;
        if (!QueryValue(rig.Files, rig.TheSession.Keys.SystemKey, "PositionX", type, &storedX, size) ||
            storedX != static_cast<uint32_t>(rig.Window.Outer.X)) {
            state.SkipWithError("the drag's last place was not stored");
            break;
        }

        before = rig.Files.Replacements();
        for (int i = 0; i < MovesPerSecond; ++i) {
            const auto moveStart = std::chrono::steady_clock::now();
            const Rect outer = rig.Window.Outer;
            rig.Window.Outer = {outer.X - 3, outer.Y - 1, outer.Width, outer.Height};
            rig.TheSession.Place.PositionX = rig.Window.Outer.X;
            rig.TheSession.Place.PositionY = rig.Window.Outer.Y;
            WriteDwords(rig.Files, rig.TheSession.Keys.SystemKey,
                        {{"PositionX", static_cast<uint32_t>(rig.TheSession.Place.PositionX)},
                         {"PositionY", static_cast<uint32_t>(rig.TheSession.Place.PositionY)}});
            baselineMs += Milliseconds(std::chrono::steady_clock::now() - moveStart);
        }
        baselineWrites += rig.Files.Replacements() - before;
    }
    const double seconds = static_cast<double>(state.iterations());
    state.counters["writes_per_drag_s"] = static_cast<double>(handlerWrites) / seconds;
    state.counters["blocked_ms_per_drag_s"] = handlerMs / seconds;
    state.counters["base_writes_per_drag_s"] = static_cast<double>(baselineWrites) / seconds;
    state.counters["base_blocked_ms_per_drag_s"] = baselineMs / seconds;
    state.counters["blocked_vs_base"] = handlerMs / baselineMs;
}
BENCHMARK(BM_DragSecond)->Arg(4 << 10)->Arg(1 << 20)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarn

BENCHMARK_MAIN();

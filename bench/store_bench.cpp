// The settings store on the disk it will run on. A write happens on the user-interface
// thread (a window place once a drag stops, an option as it changes), so one must stay
// well below a frame (16 ms); the end of a game merges its score into the stored row in
// one locked step. Set ZARN_BENCH_DIR to
// measure on another file system than the temporary folder's.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/bench_directory.h"
#include "platform/testing/fake_menus.h"
#include "platform/testing/one_by_one_registry.h"
#include "platform/testing/fake_system.h"
#include "store/file_registry.h"
#include "store/high_scores.h"
#include "store/load_settings.h"
#include "store/settings_ops.h"
#include "store/store_layout.h"

namespace zarn {
namespace {

struct Machine {
    testing::FakeMenus Menu;
    testing::FakeSystem System;
    void Load(Session& session, Registry& store) {
        session.Os.Registry = &store;
        session.Os.Menus = &Menu;
        session.Os.SystemInfo = &System;
        LoadSettings(session);
    }
};

double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1))];
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A complete store that a person has annotated: comments and a line that does not read,
// which every rewrite must carry along in place.
void AnnotateStore(const std::string& path) {
    std::string text = ReadSettingsFile(path).Text;
    std::string notes;
    for (int i = 0; i < 20; ++i) notes += "; note " + std::to_string(i) + ": kept by hand through every write\n";
    size_t at = text.find("\"PositionX\"");
    text.insert(at, "# where the window was\n\"Broken\"=dword:zz\n");
    ReplaceSettingsFile(path, notes + text);
}

// Times `write` on a complete, annotated store, interleaved with the bare replacement of
// a file of the same size (write, flush, rename) as the baseline of this very run.
template <typename Write>
void MeasureWrites(benchmark::State& state, Write write) {
    BenchDirectory dir;
    FileRegistry files(dir.Path);
    Machine machine;
    Session session;
    machine.Load(session, files);
    AnnotateStore(files.FilePath());
    std::string text = ReadSettingsFile(files.FilePath()).Text;
    std::string bare = dir.Path + "/bare.reg";
    std::vector<double> writes, baseline;
    uint64_t replacedBefore = files.Replacements();
    uint32_t n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        write(session, ++n);
        auto middle = std::chrono::steady_clock::now();
        ReplaceSettingsFile(bare, text);
        auto end = std::chrono::steady_clock::now();
        writes.push_back(Milliseconds(middle - start));
        baseline.push_back(Milliseconds(end - middle));
    }
    double median = Percentile(writes, 0.5), p99 = Percentile(writes, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["bare_median_ms"] = Percentile(baseline, 0.5);
    state.counters["vs_bare"] = median / Percentile(baseline, 0.5);
    state.counters["p99_of_frame"] = p99 / 16.0;
    if (files.Replacements() - replacedBefore != static_cast<uint64_t>(state.iterations())) {
        state.SkipWithError("a write did not replace the file exactly once");
    }
    if (ReadSettingsFile(files.FilePath()).Text.find("\"Broken\"=dword:zz\n") == std::string::npos) {
        state.SkipWithError("a line a person wrote was lost");
    }
}

// A window move: both coordinates in one locked step.
void BM_StoreWindowMove(benchmark::State& state) {
    MeasureWrites(state, [](Session& session, uint32_t n) {
        WriteDwords(*session.Os.Registry, session.Keys.SystemKey, {{"PositionX", n}, {"PositionY", n + 7}});
    });
}
BENCHMARK(BM_StoreWindowMove)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A finished game: the level's row read afresh under the lock, merged and written back.
// Each score beats the last, so every game rewrites all five places.
void BM_InsertHighScore(benchmark::State& state) {
    MeasureWrites(state, [](Session& session, uint32_t n) {
        InsertHighScore(*session.Os.Registry, {session.Options, session.Keys, session.Scores}, 0, static_cast<int32_t>(n));
    });
}
BENCHMARK(BM_InsertHighScore)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A whole start-up load on a current store, from a cold store object each time.
void BM_LoadSettingsCurrentStore(benchmark::State& state) {
    BenchDirectory dir;
    Machine machine;
    {
        FileRegistry files(dir.Path);
        Session session;
        machine.Load(session, files);
    }
    std::vector<double> loads;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FileRegistry files(dir.Path);
        Session session;
        machine.Load(session, files);
        loads.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        if (files.Replacements() != 0) state.SkipWithError("a current store was written");
    }
    state.counters["median_ms"] = Percentile(loads, 0.5);
    state.counters["p99_ms"] = Percentile(loads, 0.99);
}
BENCHMARK(BM_LoadSettingsCurrentStore)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The shapes a settings file under the cap can take, each measured beside a plain file of
// the same size (a complete store and a person's comments) in the same run: open and
// first read (a whole load on a current store), one window move, and the peak memory of
// a process that does both. Each costs in proportion to its bytes when the ratios stay
// near 1 at every size.
enum Shape { Plain, DeepHeader, TinySections, HugeValue, RepeatedSections, ManyValues };
constexpr const char* ShapeNames[] = {"plain", "one endless header", "tiny sections", "one huge value",
                                      "repeated sections", "many values of a key of ours"};

std::string ShapedText(Shape shape, const std::string& complete, size_t bytes) {
    std::string text = complete;
    const std::string option = "[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Option]\n";
    switch (shape) {
    case Plain:
        while (text.size() < bytes) text += "; a note kept by hand through every write\n";
        break;
    case DeepHeader:
        text += "[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Deep";
        while (text.size() + 3 < bytes) text += "\\a";
        text += "]\n";
        break;
    case TinySections:
        for (uint64_t n = 0; text.size() < bytes; ++n) text += "[s" + std::to_string(n) + "]\n";
        break;
    case HugeValue:
        text += option + "\"Huge\"=\"";
        text.append(bytes > text.size() + 2 ? bytes - text.size() - 2 : 0, 'x');
        text += "\"\n";
        break;
    case RepeatedSections:
        while (text.size() < bytes) text += option + "\"Level\"=dword:00000000\n";
        break;
    case ManyValues:
        text += option;
        for (uint64_t n = 0; text.size() < bytes; ++n) text += "\"V" + std::to_string(n) + "\"=dword:00000000\n";
        break;
    }
    return text;
}

// Open and read, then one window move, on the store in `directory`.
void OpenAndMove(const std::string& directory, uint32_t n, double& openMs, double& moveMs) {
    auto start = std::chrono::steady_clock::now();
    FileRegistry files(directory);
    Machine machine;
    Session session;
    machine.Load(session, files);
    auto loaded = std::chrono::steady_clock::now();
    WriteDwords(files, session.Keys.SystemKey, {{"PositionX", n}, {"PositionY", n + 7}});
    auto moved = std::chrono::steady_clock::now();
    openMs = Milliseconds(loaded - start);
    moveMs = Milliseconds(moved - loaded);
}

// The peak resident memory of a child process that opens the store and moves the window once.
double PeakMegabytes(const std::string& directory) {
    pid_t child = ::fork();
    if (child == 0) {
        double openMs = 0, moveMs = 0;
        OpenAndMove(directory, 1, openMs, moveMs);
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_StoreShape(benchmark::State& state) {
    const Shape shape = static_cast<Shape>(state.range(0));
    const size_t bytes = static_cast<size_t>(state.range(1)) << 10;
    BenchDirectory plainDir, shapedDir;
    {
        FileRegistry files(plainDir.Path);
        Machine machine;
        Session session;
        machine.Load(session, files);
    }
    const std::string complete = ReadSettingsFile(plainDir.Path + "/settings.reg").Text;
    std::ofstream(plainDir.Path + "/settings.reg", std::ios::binary) << ShapedText(Plain, complete, bytes);
    std::ofstream(shapedDir.Path + "/settings.reg", std::ios::binary) << ShapedText(shape, complete, bytes);
    state.SetLabel(ShapeNames[shape]);
    std::vector<double> open, move, plainOpen, plainMove;
    uint32_t n = 0;
    for (auto _ : state) {
        double o = 0, m = 0;
        OpenAndMove(shapedDir.Path, ++n, o, m);
        open.push_back(o);
        move.push_back(m);
        OpenAndMove(plainDir.Path, n, o, m);
        plainOpen.push_back(o);
        plainMove.push_back(m);
    }
    state.counters["open_ms"] = Percentile(open, 0.5);
    state.counters["move_ms"] = Percentile(move, 0.5);
    state.counters["open_vs_plain"] = Percentile(open, 0.5) / Percentile(plainOpen, 0.5);
    state.counters["move_vs_plain"] = Percentile(move, 0.5) / Percentile(plainMove, 0.5);
    const double peak = PeakMegabytes(shapedDir.Path), plainPeak = PeakMegabytes(plainDir.Path);
    state.counters["peak_MB"] = peak;
    state.counters["peak_over_plain_MB"] = peak - plainPeak;
}
// 40 KiB: the size of a 20,000-part header that once took half a minute; 15 MiB: just
// under the cap, so a write stays readable.
BENCHMARK(BM_StoreShape)
    ->ArgsProduct({{Plain, DeepHeader, TinySections, HugeValue, RepeatedSections, ManyValues}, {40}})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreShape)
    ->ArgsProduct({{Plain, DeepHeader, TinySections, HugeValue, RepeatedSections, ManyValues}, {15 << 10}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// How many replacements of the file (each a temporary file, a data flush, a rename and a
// folder flush) a command costs, beside the same command with every write on its own, in
// the same run. Counts, not times: a slow disk pays for each.
enum Command { FirstStart, Migration, Reset };
constexpr const char* CommandNames[] = {"first start", "migration from layout 200", "high-score reset"};

uint64_t ReplacementsOf(Command command, bool oneByOne) {
    BenchDirectory dir;
    Machine machine;
    if (command != FirstStart) {
        FileRegistry files(dir.Path);
        Session session;
        machine.Load(session, files);
        const KeyHandle system = session.Keys.SystemKey;
        // An older layout's effects, which the migration puts back to the defaults.
        for (int wave = 1; command == Migration && wave <= 4; ++wave) {
            WriteString(files, session.Keys.FilesKey, "WaveFile" + std::to_string(wave), "OLD.WAV");
        }
        if (command == Migration) WriteDword(files, system, "Version", 200);
        // A full table in use, one score at a time as games end.
        for (int place = 0; command == Reset && place < PlaceCount; ++place) {
            for (int level = 0; level < LevelCount; ++level) {
                InsertHighScore(files, {session.Options, session.Keys, session.Scores}, level, 100);
            }
        }
    }
    FileRegistry files(dir.Path);
    OneByOneRegistry separate(files);
    Registry& store = oneByOne ? static_cast<Registry&>(separate) : files;
    Session session;
    machine.Load(session, store);
    if (command == Reset) EmptyHighScoreTable(store, {session.Options, session.Keys, session.Scores});
    return files.Replacements();
}

void BM_CommandReplacements(benchmark::State& state) {
    const Command command = static_cast<Command>(state.range(0));
    uint64_t gathered = 0, separate = 0;
    for (auto _ : state) {
        gathered = ReplacementsOf(command, false);
        separate = ReplacementsOf(command, true);
    }
    state.SetLabel(CommandNames[command]);
    state.counters["replacements"] = static_cast<double>(gathered);
    state.counters["one_by_one"] = static_cast<double>(separate);
    state.counters["vs_one_by_one"] = static_cast<double>(gathered) / static_cast<double>(separate);
}
BENCHMARK(BM_CommandReplacements)->DenseRange(FirstStart, Reset)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarn

BENCHMARK_MAIN();

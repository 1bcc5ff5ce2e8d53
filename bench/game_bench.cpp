// Whole games through the events with a host that does nothing, the scan on its own,
// and a count of heap allocations while games run (the engine should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <random>

#include "game/engine_steps.h"

namespace zarn::bench {
// In game_bench_allocations.cpp, with the replaced operator new.
extern std::atomic<bool> CountingAllocations;
extern std::atomic<long> Allocations;
}  // namespace zarn::bench

namespace zarn {
namespace {

// Timers are remembered, not run: the player below lets the armed one expire at once.
class NullHost final : public GameHost {
public:
    bool ArmPlatformTimer(GameTimer timer, uint32_t) override {
        Armed = TimerNumber(timer);
        return true;
    }
    void CancelPlatformTimer(GameTimer timer) override {
        if (Armed == TimerNumber(timer)) Armed = 0;
    }
    bool AskTimerRetry() override { return false; }
    void DrawBoard() override {}
    void DrawNextArea() override {}
    void DrawBottomRow(int32_t) override {}
    void DrawColumn(int32_t) override {}
    void DrawBlink(bool) override {}
    void DrawCell(int32_t, int32_t, int32_t) override {}
    void UpdateScoreTitle() override {}
    void RestoreBaseTitle() override {}
    void PlayEffect(Cue) override {}
    void StartMusic() override {}
    void StopMusic() override {}
    bool WhiteBlockOn() const override { return White; }

    uint32_t Armed = 0;  // the armed timer's number, as the platform keeps it
    bool White = true;
};

struct Player {
    FieldRecord Record{};
    NullHost Host;
    GameSettings Settings{};
    Engine Game{Record, Host, Settings};
    std::minstd_rand Rng{12345};

    explicit Player(int32_t level) {
        Settings.Seed = 1;
        Settings.Level = level;
        Settings.RowCount = LevelRules[level].RowCount;
        Settings.InitialColourCount = LevelRules[level].InitialColourCount;
        Record = FreshRecord(Settings);
    }

    // One game from the start request to the end step; returns the events it took.
    long PlayGame() {
        long events = 1;
        StartGame(Game);
        while (GameInProgress(Record)) {
            if (Host.Armed != 0) {
                // The engine armed it, so the number names a timer; the host keeps no scores.
                static_cast<void>(DispatchTimer(Game, static_cast<GameTimer>(Host.Armed)));
            } else {
                ColumnInput(Game, static_cast<int32_t>(Rng() % 4));
            }
            ++events;
        }
        return events;
    }
};

void BM_WholeGames(benchmark::State& state) {
    Player player(static_cast<int32_t>(state.range(0)));
    long events = 0;
    long games = 0;
    for (auto _ : state) {
        events += player.PlayGame();
        ++games;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
    state.counters["steps/game"] = static_cast<double>(events) / static_cast<double>(games);
}
BENCHMARK(BM_WholeGames)->Arg(0)->Arg(1)->Arg(2);

// A full field without a line and with one column open: the scan changes nothing but
// the snapshot, so every call does the same work.
void BM_ScanLines(benchmark::State& state) {
    Player player(static_cast<int32_t>(state.range(0)));
    FieldRecord& record = player.Record;
    record.NextBlock = 1;
    std::minstd_rand rng(99);
    do {
        for (auto& cells : record.Board) {
            for (int32_t row = 0; row < record.Rows; ++row) cells[row] = 1 + static_cast<int32_t>(rng() % 6);
        }
        record.Board[0][0] = CellEmpty;
        ScanLines(player.Game);
    } while (record.Flags & LineFoundFlag);
    for (auto _ : state) {
        ScanLines(player.Game);
        benchmark::DoNotOptimize(record.Flags);
    }
    state.SetLabel(std::to_string(record.Rows) + " rows");
}
BENCHMARK(BM_ScanLines)->Arg(0)->Arg(1)->Arg(2);

long CountAllocationsDuringGames(int games) {
    Player players[] = {Player(0), Player(1), Player(2)};
    bench::Allocations = 0;
    bench::CountingAllocations = true;
    for (int game = 0; game < games; ++game) players[game % 3].PlayGame();
    bench::CountingAllocations = false;
    return bench::Allocations.load();
}

void BM_AllocationsPerGame(benchmark::State& state) {
    long total = 0;
    long games = 0;
    for (auto _ : state) {
        total += CountAllocationsDuringGames(3);
        games += 3;
    }
    state.counters["allocations"] = static_cast<double>(total);
    state.counters["allocations/game"] = static_cast<double>(total) / static_cast<double>(games);
}
BENCHMARK(BM_AllocationsPerGame);

}  // namespace
}  // namespace zarn

int main(int argc, char** argv) {
    const long allocations = zarn::CountAllocationsDuringGames(3000);
    std::printf("heap allocations during 3000 games: %ld\n", allocations);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return allocations == 0 ? 0 : 1;
}

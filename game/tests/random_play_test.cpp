// Many seeded games played only through the events, with the invariants of the record
// checked after every event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

#include "game/tests/recording_host.h"

namespace zarn::testing {
namespace {

// About 1 s in the normal build and 13 s under the sanitizers in a debug build.
constexpr int GameCount = 10000;
constexpr long EventLimit = 100000;  // per game; random play ends long before

bool IsStack(const FieldRecord& record, int32_t column) {
    bool occupied = false;
    for (int32_t row = 0; row < record.Rows; ++row) {
        const bool here = record.Board[column][row] != CellEmpty;
        if (occupied && !here) return false;
        occupied = occupied || here;
    }
    return occupied;
}

// What the player knows of the game, to hold the record against.
struct Watch {
    bool Running = false;  // from StartGame until EndGame or ClearRecord
    bool Begun = false;    // BeginGame ran for the running game
    int SweepSteps = 0;
    bool WhiteOnBoard = false;  // noted by the invariant check, which reads every cell anyway
};

// Empty when the record keeps every rule; otherwise what it broke.
std::string Violation(const Table& t, Watch& w) {
    const FieldRecord& r = t.Record;
    if (t.Host.Armed.Count() > 1) return "more than one timer armed";
    const uint32_t armed = t.Host.Armed.First();
    if (r.ActiveTimer != armed) return "ActiveTimer does not name the armed timer";
    if (GameInProgress(r) != w.Running) return "Idle does not match the game";
    bool marked = false;
    w.WhiteOnBoard = false;
    for (int32_t column = 0; column < ColumnCount; ++column) {
        for (int32_t row = 0; row < r.Rows; ++row) {
            const int32_t code = r.Board[column][row];
            if (code < CellMarked || code > CellWhite) return "a cell holds no code";
            if (!w.Running && code != CellEmpty) return "Idle with blocks on the board";
            marked = marked || code == CellMarked;
            w.WhiteOnBoard = w.WhiteOnBoard || code == CellWhite;
        }
    }
    if (marked != (ArmedTimer(r) == GameTimer::Blink)) return "Marked cells outside a blink";
    if (!w.Running) return r.ActiveTimer == 0 ? "" : "a timer armed while Idle";
    if (w.Begun && r.ActiveTimer == 0) {
        for (int32_t column = 0; column < ColumnCount; ++column) {
            if (!IsStack(r, column)) return "waiting with a column that is no stack";
        }
        if (r.NextBlock < 1 || r.NextBlock > CellWhite) return "waiting without a next block";
    }
    if (w.Begun && (r.ColourCount < 4 || r.ColourCount > 7)) return "ColourCount out of 4..7";
    if (r.Score < 0 || r.Score > 65535) return "Score out of 0..65535";
    if (ArmedTimer(r) == GameTimer::Blink && (r.StepCount < 0 || r.StepCount > 3)) return "blink step out of range";
    if (ArmedTimer(r) == GameTimer::Sweep && r.StepCount != w.SweepSteps) return "sweep step count astray";
    return "";
}

class RandomPlay {
public:
    explicit RandomPlay(uint32_t seed) : t_(0, seed), rng_(seed) { t_.Host.Logging = false; }

    void PlayGame(int32_t level, bool white, bool injections) {
        t_.Host.WhiteBlock = white;
        if (level != t_.Settings.Level) {
            t_.SetLevel(level);
            ClearRecord(t_.Game);  // as the frame does after a level change
        }
        Start();
        for (long events = 0; w_.Running; ++events) {
            ASSERT_LT(events, EventLimit) << "a game that never ends";
            if (injections && rng_() % 64 == 0) {
                Inject();
            } else if (t_.Record.ActiveTimer != 0) {
                if (rng_() % 8 == 0) ExpectInputRefused();
                Expire();
            } else {
                ColumnInput(t_.Game, static_cast<int32_t>(rng_() % 4));
            }
            const std::string broken = Violation(t_, w_);
            ASSERT_TRUE(broken.empty()) << broken << " (level " << level << ")";
            Sample();
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

    int Finished = 0;
    int Abandoned = 0;
    // How much of the rules the games reached, so that a quiet run is not mistaken for a good one.
    long ChainEvents = 0;   // events with bonus blocks owed
    long WhiteEvents = 0;   // events with a White on the board
    long RisenEvents = 0;   // events after a colour was added at score 10
    int32_t BestScore = 0;

private:
    void Sample() {
        const FieldRecord& r = t_.Record;
        if (!w_.Begun || !GameInProgress(r)) return;
        ChainEvents += r.PendingWhites > 0;
        RisenEvents += r.ColourCount > t_.Settings.InitialColourCount;
        BestScore = std::max(BestScore, r.Score);
        WhiteEvents += w_.WhiteOnBoard;
    }

    void Start() {
        StartGame(t_.Game);
        w_ = Watch{true, false, 0};
    }

    void Inject() {
        if (rng_() % 2 == 0) {
            Start();
            return;
        }
        ClearRecord(t_.Game);
        w_.Running = false;
        ++Abandoned;
    }

    void ExpectInputRefused() {
        FieldRecord before = t_.Record;
        const long calls = t_.Host.CallCount;
        ColumnInput(t_.Game, static_cast<int32_t>(rng_() % 4));
        EXPECT_EQ(std::memcmp(&before, &t_.Record, sizeof before), 0) << "input taken while a timer runs";
        EXPECT_EQ(t_.Host.CallCount, calls);
    }

    void Expire() {
        FieldRecord& r = t_.Record;
        const size_t scores = t_.EndedGames.size();
        if (ArmedTimer(r) == GameTimer::Sweep && w_.SweepSteps == 0) {
            for (const auto& cells : r.Board) {
                ASSERT_NE(cells[0], CellEmpty) << "swept while a column could still be lifted";
            }
        }
        const std::optional<GameTimer> timer = t_.Fire();
        if (timer == GameTimer::Begin) w_.Begun = true;
        if (timer == GameTimer::Sweep) ++w_.SweepSteps;
        if (timer == GameTimer::End) {
            EXPECT_EQ(w_.SweepSteps, r.Rows + 4);
            ASSERT_EQ(t_.EndedGames.size(), scores + 1);
            EXPECT_EQ(t_.EndedGames.back(), (EndedGame{r.GameLevel, r.Score}));
            w_.Running = false;
            ++Finished;
        } else {
            ASSERT_EQ(t_.EndedGames.size(), scores);
        }
    }

    Table t_;
    std::mt19937 rng_;
    Watch w_;
};

TEST(RandomPlay, InvariantsHoldThroughManyGames) {
    RandomPlay play(20240601);
    std::mt19937 choose(7);
    for (int game = 0; game < GameCount; ++game) {
        const int32_t level = static_cast<int32_t>(choose() % 3);
        const bool white = choose() % 2 == 0;
        const bool injections = game % 10 == 0;
        play.PlayGame(level, white, injections);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "in game " << game;
            return;
        }
    }
    EXPECT_GT(play.Finished, GameCount * 8 / 10);
    EXPECT_GT(play.Abandoned, 0);
    EXPECT_GT(play.ChainEvents, 0);
    EXPECT_GT(play.WhiteEvents, 0);
    EXPECT_GT(play.RisenEvents, 0);
    std::printf("%d games: %d finished, %d reset; best score %d; events with owed whites %ld, "
                "with a White %ld, after the colour rise %ld\n",
                GameCount, play.Finished, play.Abandoned, play.BestScore, play.ChainEvents,
                play.WhiteEvents, play.RisenEvents);
}

}  // namespace
}  // namespace zarn::testing

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "game/tests/recording_host.h"

namespace zarn::testing {
namespace {

using Calls = std::vector<std::string>;

// Ways into each phase of a game, by the events alone where the board allows it.
void EnterIdle(Table&) {}
void EnterStarting(Table& t) { StartGame(t.Game); }
void EnterFeeding(Table& t) {
    StartGame(t.Game);
    t.Fire();
}
void EnterBlinking(Table& t) {
    EnterFeeding(t);
    SetBoard(t.Record, {"....", "....", "....", "....", "1...", "2222"});
    t.Fire();  // the scan finds the row
    t.Fire();  // one blink step done
}
void EnterWaiting(Table& t) {
    EnterFeeding(t);
    SetBoard(t.Record, {"....", "....", "....", "....", "1...", "2132"});
    t.Fire();
}
void EnterSweeping(Table& t) {
    EnterFeeding(t);
    SetBoard(t.Record, {"1234", "3412", "1234", "3412", "1234", "2121"});
    t.Fire();  // the scan ends the game
    t.Fire();  // the first sweep step
}
void EnterEnding(Table& t) {
    EnterSweeping(t);
    while (ArmedTimer(t.Record) == GameTimer::Sweep) t.Fire();
}

struct PhaseCase {
    const char* Name;
    void (*Enter)(Table&);
    std::optional<GameTimer> Armed;  // the timer armed in that phase
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PhaseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.Name; }

const PhaseCase Phases[] = {
    {"Idle", EnterIdle, std::nullopt},
    {"Starting", EnterStarting, GameTimer::Begin},
    {"Feeding", EnterFeeding, GameTimer::Feed},
    {"Blinking", EnterBlinking, GameTimer::Blink},
    {"Waiting", EnterWaiting, std::nullopt},
    {"Sweeping", EnterSweeping, GameTimer::Sweep},
    {"Ending", EnterEnding, GameTimer::End},
};

class InPhase : public ::testing::TestWithParam<PhaseCase> {
protected:
    void SetUp() override {
        GetParam().Enter(Rig);
        ASSERT_EQ(ArmedTimer(Rig.Record), GetParam().Armed);
        Rig.Host.Take();
    }
    Table Rig;
};

Calls CancelOf(std::optional<GameTimer> timer) {
    if (!timer) return {};
    return {"cancel " + std::to_string(TimerNumber(*timer))};
}

Calls Joined(Calls first, const Calls& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

void ExpectEmptyBoard(const FieldRecord& record) {
    for (int32_t row = 0; row < record.Rows; ++row) {
        EXPECT_EQ(BoardPicture(record)[row], "....") << "row " << row;
    }
}

TEST_P(InPhase, StartGameStartsOver) {
    const bool idle = !GameInProgress(Rig.Record);
    // What a game in the middle of a chain leaves behind; the next game owes nothing of it.
    Rig.Record.PendingWhites = 3;
    Rig.Record.Flags |= ChainFlag;
    Rig.Record.Score = 12;
    Rig.Record.ColourCount = 5;
    StartGame(Rig.Game);
    const Calls clear = idle ? Calls{} : Calls{"stop music", "board", "base title"};
    EXPECT_EQ(Rig.Host.Take(),
              Joined(Joined(CancelOf(GetParam().Armed), clear), {"next", "arm 1 500", "effect 0"}));
    EXPECT_EQ(Rig.Record.NextBlock, CellEmpty);
    EXPECT_EQ(Rig.Record.StepCount, 0);
    EXPECT_EQ(ArmedTimer(Rig.Record), GameTimer::Begin);
    EXPECT_EQ(Rig.Host.Armed.Count(), 1u);
    ExpectEmptyBoard(Rig.Record);
    // The new game begins 500 ms later, from scratch.
    EXPECT_EQ(Rig.Fire(), GameTimer::Begin);
    EXPECT_EQ(Rig.Host.Take(), (Calls{"cancel 1", "start music", "next", "score title", "arm 2 50"}));
    EXPECT_EQ(Rig.Record.Score, 0);
    EXPECT_EQ(Rig.Record.PendingWhites, 0u);
    EXPECT_EQ(Rig.Record.ColourCount, 4);
    EXPECT_FALSE(Rig.Record.Flags & ChainFlag);
}

TEST_P(InPhase, ClearRecordEndsEverythingWithoutAScore) {
    Rig.SetLevel(2);  // the frame changed the level before it cleared the record
    const int32_t gameLevel = Rig.Record.GameLevel;
    ClearRecord(Rig.Game);
    EXPECT_EQ(Rig.Host.Take(), Joined(CancelOf(GetParam().Armed), {"board", "base title"}));
    EXPECT_EQ(Rig.Record.NextBlock, NextIdle);
    EXPECT_EQ(Rig.Record.ActiveTimer, 0u);
    EXPECT_EQ(Rig.Record.StepCount, 0);
    EXPECT_EQ(Rig.Record.Rows, 10);
    EXPECT_EQ(Rig.Record.GameLevel, gameLevel);
    EXPECT_TRUE(Rig.Host.Armed.Empty());
    EXPECT_TRUE(Rig.EndedGames.empty());
    ExpectEmptyBoard(Rig.Record);
    // The next game is played, and scored, at the new level.
    StartGame(Rig.Game);
    Rig.Fire();
    EXPECT_EQ(Rig.Record.GameLevel, 2);
    SetBoard(Rig.Record, {"1234", "3412", "1234", "3412", "1234", "3412", "1234", "3412", "1234", "2121"});
    Rig.RunUntilQuiet();
    EXPECT_EQ(Rig.EndedGames, (std::vector<EndedGame>{{2, 0}}));
}

TEST_P(InPhase, ColumnInputOnlyWhileWaiting) {
    FieldRecord before = Rig.Record;
    ColumnInput(Rig.Game, 3);
    // The entry function is compared because Armed is 0 for Idle too, where input must be refused.
    if (GetParam().Enter == EnterWaiting) {
        EXPECT_EQ(Rig.Host.Take(), (Calls{"column 3", "arm 2 50"}));
        return;
    }
    EXPECT_EQ(Rig.Host.Take(), Calls{});
    // Comparing the whole record catches a change to any field, the snapshot included.
    EXPECT_EQ(std::memcmp(&before, &Rig.Record, sizeof before), 0);
}

TEST_P(InPhase, OnlyTheArmedTimerRunsItsStep) {
    const FieldRecord before = Rig.Record;
    for (GameTimer timer : {GameTimer::Begin, GameTimer::Feed, GameTimer::Blink, GameTimer::Sweep, GameTimer::End}) {
        if (timer == GetParam().Armed) continue;
        EXPECT_FALSE(DispatchTimer(Rig.Game, timer));
    }
    EXPECT_EQ(Rig.Host.Take(), Calls{});
    EXPECT_EQ(std::memcmp(&before, &Rig.Record, sizeof before), 0);
}

TEST_P(InPhase, DestroyFieldStopsTheArmedTimer) {
    ReleaseRecord(Rig.Game);
    EXPECT_EQ(Rig.Host.Take(), CancelOf(GetParam().Armed));
    EXPECT_TRUE(Rig.Host.Armed.Empty());
}

INSTANTIATE_TEST_SUITE_P(Phases, InPhase, ::testing::ValuesIn(Phases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Phases, CreateFieldLeavesAnIdleEmptyField) {
    Table t(1);
    EXPECT_EQ(t.Record.NextBlock, NextIdle);
    EXPECT_EQ(t.Record.Rows, 8);
    EXPECT_EQ(t.Record.GameLevel, 1);
    EXPECT_EQ(t.Record.ActiveTimer, 0u);
    EXPECT_EQ(t.Record.StepCount, 0);
    EXPECT_FALSE(t.Record.Flags & ReadyFlag);
    ExpectEmptyBoard(t.Record);
    EXPECT_EQ(t.Host.Take(), Calls{});
}

TEST(Phases, ColumnsOutsideTheFieldAreIgnored) {
    Table t;
    // Only a waiting game accepts input, so in any other phase the calls below would be refused
    // whatever the column.
    EnterWaiting(t);
    t.Host.Take();
    for (int32_t column : {-1, 4, 1000}) ColumnInput(t.Game, column);
    EXPECT_EQ(t.Host.Take(), Calls{});
    EXPECT_EQ(t.Record.ActiveTimer, 0u);
}

// The end step draws the empty window and reports the game; the title, with the final
// score in it, stays for the controller to restore after the high-score table.
TEST(Phases, EndStepReportsTheGameWithItsLevelAndScore) {
    Table t;
    EnterEnding(t);
    t.Record.Score = 17;
    t.Record.GameLevel = 0;
    t.Host.Take();
    EXPECT_EQ(t.Fire(), GameTimer::End);
    EXPECT_EQ(t.Host.Take(), (Calls{"cancel 5", "next"}));
    EXPECT_EQ(t.EndedGames, (std::vector<EndedGame>{{0, 17}}));
    EXPECT_EQ(t.Record.NextBlock, NextIdle);
    EXPECT_EQ(t.Record.ActiveTimer, 0u);
    // The finished game's figures stay until the next game begins.
    EXPECT_EQ(t.Record.Score, 17);
    StartGame(t.Game);
    EXPECT_EQ(t.Host.Take(), (Calls{"next", "arm 1 500", "effect 0"}));  // Idle: nothing to clear
}

TEST(Phases, RefusedTimerIsRetriedUntilArmed) {
    Table t;
    t.Host.Refusals = 2;
    t.Host.RetryAnswers = {true, true};
    StartGame(t.Game);
    EXPECT_EQ(t.Host.Take(), (Calls{"next", "arm 1 500", "retry box", "arm 1 500", "retry box",
                                     "arm 1 500", "effect 0"}));
    EXPECT_EQ(ArmedTimer(t.Record), GameTimer::Begin);
    EXPECT_EQ(t.Fire(), GameTimer::Begin);
}

TEST(Phases, CancelledTimerLeavesTheGameStandingUntilStartGame) {
    Table t;
    EnterWaiting(t);
    t.Host.Refusals = 1;
    t.Host.RetryAnswers = {false};
    t.Host.Take();
    ColumnInput(t.Game, 0);
    EXPECT_EQ(t.Host.Take(), (Calls{"column 0", "arm 2 50", "retry box"}));
    EXPECT_EQ(ArmedTimer(t.Record), GameTimer::Feed);  // named although nothing runs
    EXPECT_TRUE(t.Host.Armed.Empty());
    const FieldRecord stuck = t.Record;
    ColumnInput(t.Game, 1);
    EXPECT_EQ(t.Host.Take(), Calls{});
    EXPECT_EQ(std::memcmp(&stuck, &t.Record, sizeof stuck), 0);
    StartGame(t.Game);
    EXPECT_EQ(t.Host.Take(), (Calls{"cancel 2", "stop music", "board", "base title", "next",
                                     "arm 1 500", "effect 0"}));
    EXPECT_EQ(t.Fire(), GameTimer::Begin);
    EXPECT_EQ(t.Fire(), GameTimer::Feed);
}

TEST(Phases, CancelledTimerAtTheStartIsClearedWithTheRecord) {
    Table t;
    t.Host.Refusals = 1;
    StartGame(t.Game);  // no answers scripted: Cancel
    EXPECT_EQ(ArmedTimer(t.Record), GameTimer::Begin);
    t.Host.Take();
    ClearRecord(t.Game);
    EXPECT_EQ(t.Host.Take(), (Calls{"cancel 1", "board", "base title"}));
    EXPECT_EQ(t.Record.ActiveTimer, 0u);
}

TEST(Phases, NewGameBlinksFromTheFirstStep) {
    Table t;
    // StepCount is 1 here. If it survived into the new game, the first blink step would show the
    // cells instead of hiding them.
    EnterBlinking(t);  // one step into a blink
    StartGame(t.Game);
    t.Fire();
    SetBoard(t.Record, {"....", "....", "....", "....", "1...", "3333"});
    t.Fire();
    t.Host.Take();
    t.Fire();
    EXPECT_EQ(t.Host.Take(), (Calls{"cancel 3", "blink hidden", "arm 3 100"}));
}

TEST(Phases, NewGameDrawsOnFromTheSameSeedStream) {
    Table t(0, 1);
    StartGame(t.Game);
    t.Fire();
    StartGame(t.Game);
    t.Fire();
    uint32_t seed = 1;
    // Stands for the draw made by the first game.
    GenerateBlock(seed, 4);
    EXPECT_EQ(t.Record.NextBlock, GenerateBlock(seed, 4));  // the second draw, not the first again
    // With four colours, seed 1 yields 1 twice, so the seed is what tells two draws from one.
    EXPECT_EQ(t.Settings.Seed, seed);
}

struct BadSettingsCase {
    int32_t RowCount;
    int32_t InitialColourCount;
    int32_t Rows;          // what the record uses
    int32_t ColourCount;
};

void PrintTo(const BadSettingsCase& c, std::ostream* out) {
    *out << "RowCount " << c.RowCount << " InitialColourCount " << c.InitialColourCount << " -> rows " << c.Rows
         << " colours " << c.ColourCount;
}

class BadSettings : public ::testing::TestWithParam<BadSettingsCase> {};

// A damaged settings file must not let the record index past its board or the
// generator past its table.
TEST_P(BadSettings, AreKeptInsideTheBoardAndTheTable) {
    const BadSettingsCase& c = GetParam();
    Table t;
    t.Settings.RowCount = c.RowCount;
    t.Settings.InitialColourCount = c.InitialColourCount;
    ClearRecord(t.Game);
    EXPECT_EQ(t.Record.Rows, c.Rows);
    StartGame(t.Game);
    t.Fire();
    EXPECT_EQ(t.Record.ColourCount, c.ColourCount);
    std::minstd_rand columns(3);
    for (int events = 0; GameInProgress(t.Record) && events < 100000; ++events) {
        if (t.Host.Armed.Empty()) {
            ColumnInput(t.Game, static_cast<int32_t>(columns() % 4));
        } else {
            t.Fire();
        }
    }
    EXPECT_FALSE(GameInProgress(t.Record));
    EXPECT_EQ(t.EndedGames.size(), 1u);
}

// The rows are kept to the board (MaxRows, whatever the levels need) and the colours to
// the generator's seven.
INSTANTIATE_TEST_SUITE_P(Cases, BadSettings, ::testing::Values(
    BadSettingsCase{0, 0, 4, 4},
    BadSettingsCase{-7, 3, 4, 4},
    BadSettingsCase{MaxRows + 1, 8, MaxRows, 7},
    BadSettingsCase{1000000, 1000000, MaxRows, 7},
    BadSettingsCase{7, 5, 7, 5}));

}  // namespace
}  // namespace zarn::testing

#pragma once
// A host that writes down every call the engine makes, in order, and a clock that
// delivers the expiry of the armed timer. Board pictures read top row first:
// '.' empty, '1'..'7' colours, 'W' White, 'x' Marked.
#include <gtest/gtest.h>

#include <deque>
#include <algorithm>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/engine_steps.h"

namespace zarn {
inline void PrintTo(GameTimer timer, std::ostream* out) { *out << "timer " << TimerNumber(timer); }
inline void PrintTo(const EndedGame& game, std::ostream* out) {
    *out << "level " << game.Level << " score " << game.Score;
}
}  // namespace zarn

namespace zarn::testing {

// The platform timers running, by id; the engine's ids are small, so an array does,
// and the randomised games need no allocation per arm.
struct ArmedTimers {
    static constexpr uint32_t IdLimit = 8;
    uint32_t Period[IdLimit] = {};  // 0: not armed

    void Arm(uint32_t id, uint32_t period) {
        EXPECT_LT(id, IdLimit);
        if (id < IdLimit) Period[id] = period;
    }
    void Disarm(uint32_t id) {
        if (id < IdLimit) Period[id] = 0;
    }
    void Clear() { std::fill(std::begin(Period), std::end(Period), 0u); }
    size_t Count() const {
        size_t armed = 0;
        for (uint32_t period : Period) armed += period != 0;
        return armed;
    }
    bool Empty() const { return Count() == 0; }
    uint32_t First() const {  // the lowest armed id, 0 when none
        for (uint32_t id = 0; id < IdLimit; ++id) {
            if (Period[id] != 0) return id;
        }
        return 0;
    }
};

class RecordingHost final : public GameHost {
public:
    bool ArmPlatformTimer(GameTimer timer, uint32_t periodMs) override {
        Log("arm", TimerNumber(timer), periodMs);
        if (Refusals > 0) {
            --Refusals;
            return false;
        }
        Armed.Arm(TimerNumber(timer), periodMs);
        return true;
    }
    void CancelPlatformTimer(GameTimer timer) override {
        Log("cancel", TimerNumber(timer));
        Armed.Disarm(TimerNumber(timer));
    }
    bool AskTimerRetry() override {
        Log("retry box");
        const bool retry = !RetryAnswers.empty() && RetryAnswers.front();
        if (!RetryAnswers.empty()) RetryAnswers.pop_front();
        return retry;
    }

    void DrawBoard() override { Log("board"); }
    void DrawNextArea() override { Log("next"); }
    void DrawBottomRow(int32_t column) override { Log("bottom", column); }
    void DrawColumn(int32_t column) override { Log("column", column); }
    void DrawBlink(bool shown) override { Log(shown ? "blink shown" : "blink hidden"); }
    void DrawCell(int32_t column, int32_t row, int32_t tile) override {
        ++CellsDrawn;
        if (LogCells) {
            Log("cell", column, row, tile);
        } else {
            ++CallCount;
        }
    }

    void UpdateScoreTitle() override { Log("score title"); }
    void RestoreBaseTitle() override { Log("base title"); }

    void PlayEffect(Cue cue) override { Log("effect", static_cast<int32_t>(cue)); }
    void StartMusic() override { Log("start music"); }
    void StopMusic() override { Log("stop music"); }

    bool WhiteBlockOn() const override { return WhiteBlock; }

    // The calls since the last look, then forgotten.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }

    bool Logging = true;
    bool LogCells = false;
    bool WhiteBlock = true;
    int Refusals = 0;                 // the next arms the platform refuses
    std::deque<bool> RetryAnswers;    // answers of the retry box, Cancel when none left
    ArmedTimers Armed;
    long CellsDrawn = 0;
    long CallCount = 0;  // every call, logged or not
    std::vector<std::string> Calls;

private:
    // Formats only while logging, so long randomised runs stay cheap.
    template <typename... Args>
    void Log(const char* name, Args... args) {
        ++CallCount;
        if (!Logging) return;
        std::string call = name;
        ((call += " " + std::to_string(args)), ...);
        Calls.push_back(std::move(call));
    }
};

// A record with its host, settings and a clock; Fire() lets the armed timer expire and
// keeps the games its steps report ended.
struct Table {
    FieldRecord Record{};
    RecordingHost Host;
    GameSettings Settings{};
    Engine Game{Record, Host, Settings};
    uint64_t NowMs = 0;
    std::vector<EndedGame> EndedGames;

    explicit Table(int32_t level = 0, uint32_t seed = 1) {
        SetLevel(level);
        Settings.Seed = seed;
        Record = FreshRecord(Settings);
    }
    void SetLevel(int32_t level) {
        Settings.Level = level;
        Settings.RowCount = LevelRules[level].RowCount;
        Settings.InitialColourCount = LevelRules[level].InitialColourCount;
    }
    // The one armed platform timer expires; returns which it was.
    std::optional<GameTimer> Fire() {
        EXPECT_EQ(Host.Armed.Count(), 1u) << "exactly one timer should be armed";
        if (Host.Armed.Count() != 1) return std::nullopt;
        const uint32_t id = Host.Armed.First();
        const std::optional<GameTimer> timer = GameTimerNumbered(id);
        EXPECT_TRUE(timer) << "the platform ran timer " << id;
        if (!timer) return std::nullopt;
        NowMs += Host.Armed.Period[id];
        if (const std::optional<EndedGame> ended = DispatchTimer(Game, *timer)) EndedGames.push_back(*ended);
        return timer;
    }
    // Lets timers expire until the game waits for a column or is idle.
    void RunUntilQuiet(int limit = 10000) {
        while (!Host.Armed.Empty() && limit-- > 0) Fire();
    }
};

inline int32_t CellFromChar(char c) {
    switch (c) {
        case '.': return CellEmpty;
        case 'W': return CellWhite;
        case 'x': return CellMarked;
        default: return c - '0';
    }
}

inline char CharFromCell(int32_t code) {
    switch (code) {
        case CellEmpty: return '.';
        case CellWhite: return 'W';
        case CellMarked: return 'x';
        default: return code >= 1 && code <= 7 ? static_cast<char>('0' + code) : '?';
    }
}

// Rows from the top; the picture's height must equal Rows.
inline void SetCells(FieldRecord& record, int32_t (&cells)[ColumnCount][MaxRows],
                     const std::vector<std::string>& picture) {
    ASSERT_EQ(static_cast<int32_t>(picture.size()), record.Rows);
    for (int32_t row = 0; row < record.Rows; ++row) {
        ASSERT_EQ(picture[row].size(), 4u);
        for (int32_t column = 0; column < ColumnCount; ++column) {
            cells[column][row] = CellFromChar(picture[row][column]);
        }
    }
}

inline std::vector<std::string> Picture(const FieldRecord& record, const int32_t (&cells)[ColumnCount][MaxRows]) {
    std::vector<std::string> picture;
    for (int32_t row = 0; row < record.Rows; ++row) {
        std::string line;
        for (int32_t column = 0; column < ColumnCount; ++column) line += CharFromCell(cells[column][row]);
        picture.push_back(line);
    }
    return picture;
}

inline void SetBoard(FieldRecord& record, const std::vector<std::string>& picture) {
    SetCells(record, record.Board, picture);
}
inline std::vector<std::string> BoardPicture(const FieldRecord& record) { return Picture(record, record.Board); }
inline std::vector<std::string> SnapshotPicture(const FieldRecord& record) { return Picture(record, record.Snapshot); }

}  // namespace zarn::testing

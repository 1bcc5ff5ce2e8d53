#include "store/high_scores.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "store/tests/high_score_tables.h"

namespace zarn {
namespace {

using testing::HighScoreTables;
using testing::NotWhite;
using testing::ScoreRow;
using testing::UseWhite;

class HighScores : public HighScoreTables {
protected:
    // "Begin5=80" for each write, in order.
    std::vector<std::string> Written() const {
        std::vector<std::string> writes;
        for (const auto& write : Store.Writes) {
            uint32_t n = 0;
            for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(write.Data[i]);
            writes.push_back(write.Name + "=" + std::to_string(n));
        }
        return writes;
    }
};

TEST_F(HighScores, InsertionKeepsTheRowInOrderAndWritesOnlyWhatMoved) {
    struct Case {
        ScoreRow Before;
        int32_t Score;
        ScoreRow After;
        int32_t Place;
        std::vector<std::string> Writes;
    };
    const Case cases[] = {
        {{100, 80, 80, 50, 10}, 80, {100, 80, 80, 80, 50}, 3, {"Begin5=50", "Begin4=80"}},
        {{100, 80, 80, 50, 10}, 10, {100, 80, 80, 50, 10}, -1, {}},
        {{0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}, -1, {}},
        {{100, 80, 80, 50, 10}, 101,
         {101, 100, 80, 80, 50}, 0, {"Begin5=50", "Begin4=80", "Begin3=80", "Begin2=100", "Begin1=101"}},
        {{100, 80, 80, 50, 10}, 11, {100, 80, 80, 50, 11}, 4, {"Begin5=11"}},
        {{5, 0, 0, 0, 0}, 1, {5, 1, 0, 0, 0}, 1, {"Begin5=0", "Begin4=0", "Begin3=0", "Begin2=1"}},
        // Compared as signed numbers: a stored 0x80000000 ranks below even a score of 0.
        {{0x80000000, 0, 0, 0, 0}, 0,
         {0, 0x80000000, 0, 0, 0}, 0, {"Begin5=0", "Begin4=0", "Begin3=0", "Begin2=2147483648", "Begin1=0"}},
    };
    for (const Case& c : cases) {
        Store.Writes.clear();
        SetRow(0, 0, c.Before);
        SetRow(1, 0, {7, 7, 7, 7, 7});
        TheSession.Scores.HighlightPlace = -1;
        InsertHighScore(Store, Table(), 0, c.Score);
        EXPECT_EQ(Row(0, 0), c.After) << c.Score;
        EXPECT_EQ(TheSession.Scores.HighlightPlace, c.Place) << c.Score;
        EXPECT_EQ(Written(), c.Writes) << c.Score;
        for (const auto& write : Store.Writes) EXPECT_EQ(write.Key, NotWhite);
        EXPECT_EQ(Row(1, 0), (ScoreRow{7, 7, 7, 7, 7}));
    }
}

// What another copy of the game stored since this one loaded is the row the score goes
// into; a store that cannot be reached leaves the row in memory to take it.
TEST_F(HighScores, TheScoreEntersTheRowAsStoredNow) {
    SetRow(0, 0, {5, 0, 0, 0, 0});
    Store.PutDword(NotWhite, "Begin1", 10);  // the other copy's game, after ours loaded
    Store.PutDword(NotWhite, "Begin2", 5);
    InsertHighScore(Store, Table(), 0, 8);
    EXPECT_EQ(Row(0, 0), (ScoreRow{10, 8, 5, 0, 0}));
    EXPECT_EQ(TheSession.Scores.HighlightPlace, 1);
    EXPECT_EQ(Written(), (std::vector<std::string>{"Begin5=0", "Begin4=0", "Begin3=5", "Begin2=8"}));
    EXPECT_EQ(Store.Steps, 1u);

    TheSession.Keys.NotWhiteKey = {};  // as when the store could not be opened
    TheSession.Scores.HighlightPlace = -1;
    InsertHighScore(Store, Table(), 0, 9);
    EXPECT_EQ(Row(0, 0), (ScoreRow{10, 9, 8, 5, 0}));
    EXPECT_EQ(TheSession.Scores.HighlightPlace, 1);
}

TEST_F(HighScores, WithWhiteBlocksTheOtherTableAndKeyAreUsed) {
    TheSession.Options.Flags = WhiteBlock;
    SetRow(1, 2, {9, 8, 7, 6, 5});
    InsertHighScore(Store, Table(), 2, 7);
    EXPECT_EQ(Row(1, 2), (ScoreRow{9, 8, 7, 7, 6}));
    EXPECT_EQ(Written(), (std::vector<std::string>{"Expert5=6", "Expert4=7"}));
    EXPECT_EQ(Store.Writes[0].Key, UseWhite);
    EXPECT_EQ(Row(0, 2), (ScoreRow{}));
}

}  // namespace
}  // namespace zarn

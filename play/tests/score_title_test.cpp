/*
 * Checks that the window title joins the level's word and the score, taking the level from the
 * session's game.
 */
#include "play/score_title.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/testing/fake_windows.h"
#include "session/session.h"

namespace zarn {
namespace {

TEST(ScoreTitle, NamesTheLevelAndTheScore) {
    testing::FakeWindows windows;
    Session session;
    // Scores must print in full up to the int32_t maximum.
    const std::tuple<int32_t, int32_t, std::string> cases[] = {
        {1, 12, "中級 - 12"},
        {0, 0, "初級 - 0"},
        {2, 65535, "上級 - 65535"},
        {2, 2147483647, "上級 - 2147483647"},
    };
    for (const auto& [level, score, title] : cases) {
        session.Game.Level = level;
        FieldRecord record{};
        record.Rows = 6;
        // Level 0 pairs with 2 here, so a title built from the record would fail.
        record.GameLevel = 2 - level;  // the title follows the process-wide level
        record.Score = score;
        UpdateScoreTitle(windows, session.Game, record);
        EXPECT_EQ(windows.Title, title);
    }
}

}  // namespace
}  // namespace zarn

/*
 * Builds the running game's caption from level and score and sets it on the frame.
 */
#include "play/score_title.h"

#include "platform/windows.h"
#include "res/level_table.h"
#include "res/texts.h"

namespace zarn {

// A level outside the table, such as -1 or LevelCount, takes row 0's name instead of reading past
// the rows.
std::string ScoreTitle(int32_t level, int32_t score) {
    // LevelTable's names are the level character and "級" already.
    const LevelRow& info = LevelTable[level >= 0 && level < LevelCount ? level : 0];
    return std::string(info.Name) + std::string(texts::caption::ScoreSeparator) + std::to_string(score);
}

void UpdateScoreTitle(WindowServices& window, const GameSettings& game, const FieldRecord& record) {
    window.SetFrameTitle(ScoreTitle(game.Level, record.Score));
}

}  // namespace zarn

#include "play/score_title.h"

#include "game/game_settings.h"
#include "platform/windows.h"

namespace zarn {

std::string ScoreTitle(int32_t level, int32_t score) {
    // LevelTable's names are the level character and "級" already.
    const LevelInfo& info = LevelTable[level >= 0 && level < LevelCount ? level : 0];
    return std::string(info.Name) + " - " + std::to_string(score);
}

// The process-wide level, not the record's: every level change resets the field, so
// the two agree while a game runs.
void UpdateScoreTitle(const Session& session, const FieldRecord& record) {
    session.Os.WindowServices->SetFrameTitle(ScoreTitle(session.Game.Level, record.Score));
}

}  // namespace zarn

#pragma once
// The frame's title while a game runs: its level and its score.
#include <cstdint>
#include <string>

#include "game/field_record.h"
#include "game/game_settings.h"

namespace zarn {

class WindowServices;

// "中級 - 12": the level of the game and its score.
std::string ScoreTitle(int32_t level, int32_t score);
// The process-wide level, not the record's: every level change resets the field, so
// the two agree while a game runs.
void UpdateScoreTitle(WindowServices& window, const GameSettings& game, const FieldRecord& record);

}  // namespace zarn

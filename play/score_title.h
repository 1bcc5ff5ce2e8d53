#pragma once
// The frame's title while a game runs: its level and its score.
#include <cstdint>
#include <string>

#include "game/field_record.h"
#include "session/session.h"

namespace zarn {

// "中級 - 12": the level of the game and its score.
std::string ScoreTitle(int32_t level, int32_t score);
void UpdateScoreTitle(const Session& session, const FieldRecord& record);

}  // namespace zarn

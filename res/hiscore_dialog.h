#pragma once
#include "game/game_settings.h"
#include "platform/dialogs.h"

namespace zarn {

// Control ids of ZN_HISCORE. The grid holds one column per level and one row per place.
enum : int32_t {
    HiscoreGridFirstId = 201,  // up to 215, as HiscoreGridId numbers them
    HiscoreLastScoreId = 216,
    HiscoreResetId = 217,
};
static_assert(HiscoreGridFirstId + LevelCount * PlaceCount <= HiscoreLastScoreId, "the grid's ids run into the next control");

inline int32_t HiscoreGridId(int32_t level, int32_t place) { return HiscoreGridFirstId + level * PlaceCount + place; }

// The high-score dialog: a caption, a close box and a modal frame.
const DialogTemplate& HighScoreDialogTemplate();

}  // namespace zarn

#pragma once
#include "game/game_settings.h"
#include "session/session.h"
#include "platform/dialogs.h"

namespace zarn {

// Control ids of ZN_HISCORE. The grid holds one column per level and one row per place;
// the controls after it take the ids after the grid's last (216 and 217 with three
// levels), so that another level moves them along.
enum : int32_t {
    HiscoreGridFirstId = 201,  // as HiscoreGridId numbers the grid
    HiscoreLastScoreId = HiscoreGridFirstId + LevelCount * PlaceCount,
    HiscoreResetId,
};

inline int32_t HiscoreGridId(int32_t level, int32_t place) { return HiscoreGridFirstId + level * PlaceCount + place; }

// The high-score dialog: a caption, a close box and a modal frame.
const DialogTemplate& HighScoreDialogTemplate();

}  // namespace zarn

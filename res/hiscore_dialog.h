#pragma once
#include "platform/dialogs.h"

namespace zarn {

// Control ids of ZN_HISCORE. The grid holds one column per level and one row per place.
enum : int32_t {
    HiscoreGridFirstId = 201,  // + level × 5 + place, up to 215
    HiscoreLastScoreId = 216,
    HiscoreResetId = 217,
};

// The high-score dialog: a caption, a close box and a modal frame.
const DialogTemplate& HighScoreDialogTemplate();

}  // namespace zarn

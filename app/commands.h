#pragma once
// The commands of the menus and the accelerators, as the frame carries them out.
#include <cstdint>

#include "res/command_ids.h"
#include "session/session.h"

namespace zarn {

class Frame;

// Carries out `command`; false for one that no part of the frame takes.
bool HandleCommand(Frame& frame, Command command);

// Sets Level and stores it.
void SetLevel(Registry& store, const StoreKeys& keys, GameSettings& game, int32_t level);

}  // namespace zarn

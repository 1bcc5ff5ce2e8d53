#pragma once
// The commands of the menus and the accelerators, by id, as the frame receives them.
#include <cstdint>

#include "session/session.h"

namespace zarn {

class Frame;

// True when `id` is one of the program's commands (it has then been carried out).
bool HandleCommand(Frame& frame, int32_t id);

// Sets Level and stores it.
void SetLevel(Registry& store, const StoreKeys& keys, GameSettings& game, int32_t level);

// Flips an option's flag bit and stores it.
void ToggleOption(Registry& store, const StoreKeys& keys, OptionSet& options, int32_t command);

}  // namespace zarn

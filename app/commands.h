#pragma once
// The commands of the menus and the accelerators, by id, as the frame receives them.
#include <cstdint>

#include "state/app.h"

namespace zarn {

struct Frame;

// True when `id` is one of the program's commands (it has then been carried out).
bool HandleCommand(Frame& frame, int32_t id);

// Moves the level's check mark in both menus, sets Level and stores it.
void SetLevel(App& app, int32_t level);

// Flips an option's flag bit, its check mark (menu bar first, then the right-click
// menu where it has the item) and its stored value.
void ToggleOption(App& app, int32_t command);

}  // namespace zarn

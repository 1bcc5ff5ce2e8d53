#pragma once
// The accelerator table ZN_ACCEL. The menu's "Ret" and "Help" shortcut texts name
// these keys.
#include <span>

#include "platform/menu_template.h"

namespace zarn {

// F1 and End: how to play; F2 and Enter: start. In this order.
std::span<const AcceleratorEntry> AcceleratorTable();

}  // namespace zarn

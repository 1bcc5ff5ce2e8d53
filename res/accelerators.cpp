/*
 * Keeps the key bindings in a constant table and returns a view of it, valid for the whole run.
 */
#include "res/accelerators.h"

#include "platform/virtual_keys.h"
#include "res/command_ids.h"

namespace zarn {
namespace {

constexpr AcceleratorEntry ZnAccel[] = {
    {VkF1, CmdHowToPlay},
    {VkEnd, CmdHowToPlay},
    {VkF2, CmdStart},
    {VkReturn, CmdStart},
};

}  // namespace

std::span<const AcceleratorEntry> AcceleratorTable() { return ZnAccel; }

}  // namespace zarn

#include "res/accelerators.h"

#include "platform/virtual_keys.h"
#include "res/command_ids.h"

namespace zarn {
namespace {

// The one place a command becomes the number a toolkit's key carries.
constexpr AcceleratorEntry Key(uint32_t virtualKey, Command command) { return {virtualKey, IdOf(command)}; }

constexpr AcceleratorEntry ZnAccel[] = {
    Key(VkF1, Command::HowToPlay),
    Key(VkEnd, Command::HowToPlay),
    Key(VkF2, Command::Start),
    Key(VkReturn, Command::Start),
};

}  // namespace

std::span<const AcceleratorEntry> AcceleratorTable() { return ZnAccel; }

}  // namespace zarn

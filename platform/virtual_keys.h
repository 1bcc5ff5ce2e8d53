#pragma once
// Key codes the core understands. The desktop layer maps its own key events to these;
// letters and digits are their upper-case ASCII codes.
#include <cstdint>

namespace zarn {

enum : uint32_t {
    VkReturn = 0x0D,
    VkEscape = 0x1B,
    VkEnd = 0x23,
    VkNumpad4 = 0x64,
    VkNumpad5 = 0x65,
    VkNumpad6 = 0x66,
    VkAdd = 0x6B,  // the keypad's plus
    VkF1 = 0x70,
    VkF2 = 0x71,
};

}  // namespace zarn

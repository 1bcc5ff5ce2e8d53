#pragma once
#include <cstdint>
#include <string_view>

#include "platform/owner.h"

namespace zarn {

// Button sets in the low four bits, icons in the next four: one style word names both.
enum : uint32_t {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbRetryCancel = 0x5,
    MbIconExclamation = 0x30,
};

// Answers of message boxes and dialog commands.
enum : int32_t {
    IdOk = 1,
    IdCancel = 2,
    IdRetry = 4,
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal; returns the button pressed (IdOk, IdCancel, IdRetry). Texts are UTF-8.
    virtual int32_t Show(Owner owner, std::string_view text, std::string_view caption, uint32_t style) = 0;
};

}  // namespace zarn

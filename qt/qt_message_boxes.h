#pragma once
#include "platform/message_boxes.h"
#include "qt/owner_windows.h"

namespace zarn {

// QMessageBox with the button sets and the exclamation icon the program uses.
class QtMessageBoxes final : public MessageBoxes {
public:
    explicit QtMessageBoxes(const OwnerWindows& owners) : Owners(owners) {}
    int32_t Show(Owner owner, std::string_view text, std::string_view caption, uint32_t style) override;

private:
    const OwnerWindows& Owners;
};

}  // namespace zarn

#pragma once
#include <cstdint>

#include "platform/geometry.h"

namespace zarn {

enum class MenuId {
    Bar,    // the frame's menu bar
    Popup,  // the field's right-click menu
};

class Menus {
public:
    virtual ~Menus() = default;
    // Items are named by their command id. An id the menu does not hold is ignored.
    virtual void CheckItem(MenuId menu, int32_t command, bool checked) = 0;
    virtual void EnableItem(MenuId menu, int32_t command, bool enabled) = 0;
    // The right-click menu at a screen point, modal. A chosen item reaches the frame
    // as a command before this returns.
    virtual void TrackPopup(Point screen) = 0;
};

}  // namespace zarn

/*
 * Keeps two views of the same traffic: maps holding the latest check and enable state per menu and
 * command, and a log of calls in the order they came. The queries read only the maps, so a test
 * can judge the final state without replaying the log.
 */
#pragma once
#include <map>
#include <utility>
#include <vector>

#include "platform/menus.h"

namespace zarn::testing {

// Remembers every check mark and greying, per menu and command id.
class FakeMenus final : public Menus {
public:
    struct Call {
        MenuId Menu;
        int32_t Command;
        bool Check;  // true: CheckItem, false: EnableItem
        bool Value;
    };

    void CheckItem(MenuId menu, int32_t command, bool checked) override {
        Checked[{menu, command}] = checked;
        Calls.push_back({menu, command, true, checked});
    }
    void EnableItem(MenuId menu, int32_t command, bool enabled) override {
        Enabled[{menu, command}] = enabled;
        Calls.push_back({menu, command, false, enabled});
    }
    void TrackPopup(Point screen) override {
        PopupsShown.push_back(screen);
        // Runs after the position is recorded, so the hook already finds this popup in
        // PopupsShown.
        if (OnTrack) OnTrack();
    }

    bool IsChecked(MenuId menu, int32_t command) const {
        auto it = Checked.find({menu, command});
        return it != Checked.end() && it->second;
    }
    bool IsEnabled(MenuId menu, int32_t command) const {
        auto it = Enabled.find({menu, command});
        // An item never touched counts as enabled, whereas IsChecked takes an untouched one as
        // unchecked.
        return it == Enabled.end() || it->second;
    }

    std::map<std::pair<MenuId, int32_t>, bool> Checked;
    std::map<std::pair<MenuId, int32_t>, bool> Enabled;
    std::vector<Call> Calls;
    std::vector<Point> PopupsShown;
    void (*OnTrack)() = nullptr;
};

}  // namespace zarn::testing

#include "app/menu_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/testing/fake_menus.h"
#include "res/command_ids.h"
#include "res/level_table.h"
#include "res/option_table.h"
#include "session/session.h"

namespace zarn {
namespace {

using testing::FakeMenus;

struct MarksCase {
    const char* Name;
    uint32_t Flags;
    int32_t Level;
    std::vector<Command> Checked;  // in the menu bar, and in the right-click menu those it holds
    std::vector<Command> Greyed;   // alike
};

// The items the marks set, each level's and each option's that has one, and whether the
// right-click menu holds it.
struct MarkedItem {
    zarn::Command Command;
    bool InPopup;
};
std::vector<MarkedItem> MarkedItems() {
    std::vector<MarkedItem> items;
    for (const LevelRow& level : LevelTable) items.push_back({level.Command, true});
    for (const OptionRow& option : OptionTable) {
        if (option.Command) items.push_back({*option.Command, option.InPopup});
    }
    return items;
}

bool HeldByPopup(int32_t id) {
    for (const MarkedItem& item : MarkedItems()) {
        if (IdOf(item.Command) == id) return item.InPopup;
    }
    return false;
}

TEST(MarkMenus, TheFlagWordAloneDecidesEveryMarkAndGreying) {
    const uint32_t allUsable = ExpandFits | WaveUsable | MidiUsable;
    const MarksCase cases[] = {
        {"a first run's defaults", WhiteBlock | WaveSound | MidiSound | allUsable, 0,
         {Command::Beginner, Command::WhiteBlock, Command::Midi, Command::Wave}, {}},
        {"everything off at Intermediate", allUsable, 1, {Command::Intermediate}, {}},
        {"every option on at Expert", Expand | WhiteBlock | TopMost | WaveSound | MidiSound | allUsable, 2,
         {Command::Expert, Command::Expand, Command::WhiteBlock, Command::TopMost, Command::Midi, Command::Wave}, {}},
        {"checked but unusable", Expand | WaveSound | MidiSound, 0, {Command::Beginner, Command::Expand, Command::Midi, Command::Wave},
         {Command::Expand, Command::Midi, Command::Wave}},
        {"only the music cannot play", MidiSound | ExpandFits | WaveUsable, 0, {Command::Beginner, Command::Midi}, {Command::Midi}},
        {"only the effects cannot play", ExpandFits | MidiUsable, 0, {Command::Beginner}, {Command::Wave}},
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeMenus menus;
        // Marks left from before must not survive: every item is set, on or off.
        for (const MarkedItem& item : MarkedItems()) {
            menus.CheckItem(MenuId::Bar, IdOf(item.Command), true);
            menus.CheckItem(MenuId::Popup, IdOf(item.Command), true);
        }
        menus.Calls.clear();

        MarkMenus(menus, c.Flags, c.Level);

        for (const MarkedItem& item : MarkedItems()) {
            const int32_t command = IdOf(item.Command);
            SCOPED_TRACE(command);
            const bool checked = std::find(c.Checked.begin(), c.Checked.end(), item.Command) != c.Checked.end();
            const bool greyed = std::find(c.Greyed.begin(), c.Greyed.end(), item.Command) != c.Greyed.end();
            EXPECT_EQ(menus.IsChecked(MenuId::Bar, command), checked);
            EXPECT_EQ(menus.IsEnabled(MenuId::Bar, command), !greyed);
            if (item.InPopup) {
                EXPECT_EQ(menus.IsChecked(MenuId::Popup, command), checked);
                EXPECT_EQ(menus.IsEnabled(MenuId::Popup, command), !greyed);
            }
        }
        // The right-click menu is set only for the items it holds (it has no sound
        // items), and an item both menus hold is set in the menu bar first.
        for (size_t i = 0; i < menus.Calls.size(); ++i) {
            const FakeMenus::Call& call = menus.Calls[i];
            EXPECT_FALSE(call.Menu == MenuId::Popup && !HeldByPopup(call.Command)) << call.Command;
            if (call.Menu != MenuId::Popup) continue;
            ASSERT_GT(i, 0u);
            EXPECT_EQ(menus.Calls[i - 1].Menu, MenuId::Bar);
            EXPECT_EQ(menus.Calls[i - 1].Command, call.Command);
        }
    }
}

}  // namespace
}  // namespace zarn

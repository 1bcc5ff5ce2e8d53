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
    std::vector<Command> Checked;  // in the menu bar; the right-click menu's are those of its items
    std::vector<Command> Greyed;   // in the menu bar; the right-click menu greys Command::Expand alike
};

// Every item a mark is drawn on, a level's or an option's, and whether the right-click
// menu holds it too.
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

bool InPopup(int32_t id) {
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
            if (item.InPopup) menus.CheckItem(MenuId::Popup, IdOf(item.Command), true);
        }
        menus.Calls.clear();

        MarkMenus(menus, c.Flags, c.Level);

        for (const auto [command, inPopup] : MarkedItems()) {
            const int32_t id = IdOf(command);
            SCOPED_TRACE(id);
            const bool checked = std::find(c.Checked.begin(), c.Checked.end(), command) != c.Checked.end();
            const bool greyed = std::find(c.Greyed.begin(), c.Greyed.end(), command) != c.Greyed.end();
            EXPECT_EQ(menus.IsChecked(MenuId::Bar, id), checked);
            EXPECT_EQ(menus.IsEnabled(MenuId::Bar, id), !greyed);
            if (inPopup) {
                EXPECT_EQ(menus.IsChecked(MenuId::Popup, id), checked);
                EXPECT_EQ(menus.IsEnabled(MenuId::Popup, id), !greyed);
            }
        }
        // The right-click menu's items alone are set there (it has no sound items), and
        // an item both menus hold is set in the menu bar first.
        for (size_t i = 0; i < menus.Calls.size(); ++i) {
            const FakeMenus::Call& call = menus.Calls[i];
            EXPECT_FALSE(call.Menu == MenuId::Popup && !InPopup(call.Command)) << call.Command;
            if (call.Menu != MenuId::Popup) continue;
            ASSERT_GT(i, 0u);
            EXPECT_EQ(menus.Calls[i - 1].Menu, MenuId::Bar);
            EXPECT_EQ(menus.Calls[i - 1].Command, call.Command);
        }
    }
}

}  // namespace
}  // namespace zarn

#include "app/menu_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/testing/fake_menus.h"
#include "res/command_ids.h"
#include "session/session.h"

namespace zarn {
namespace {

using testing::FakeMenus;

struct MarksCase {
    const char* Name;
    uint32_t Flags;
    int32_t Level;
    std::vector<Command> Checked;  // in the menu bar; the right-click menu's are these below Command::Midi
    std::vector<Command> Greyed;   // in the menu bar; the right-click menu greys Command::Expand alike
};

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
        for (int32_t command = IdOf(Command::Beginner); command <= IdOf(Command::Wave); ++command) {
            menus.CheckItem(MenuId::Bar, command, true);
            menus.CheckItem(MenuId::Popup, command, true);
        }
        menus.Calls.clear();

        MarkMenus(menus, c.Flags, c.Level);

        for (int32_t command = IdOf(Command::Beginner); command <= IdOf(Command::Wave); ++command) {
            SCOPED_TRACE(command);
            const bool checked = std::find(c.Checked.begin(), c.Checked.end(), static_cast<Command>(command)) != c.Checked.end();
            const bool greyed = std::find(c.Greyed.begin(), c.Greyed.end(), static_cast<Command>(command)) != c.Greyed.end();
            EXPECT_EQ(menus.IsChecked(MenuId::Bar, command), checked);
            EXPECT_EQ(menus.IsEnabled(MenuId::Bar, command), !greyed);
            if (command < IdOf(Command::Midi)) {
                EXPECT_EQ(menus.IsChecked(MenuId::Popup, command), checked);
                EXPECT_EQ(menus.IsEnabled(MenuId::Popup, command), !greyed);
            }
        }
        // The right-click menu has no sound items, and an item both menus hold is set
        // in the menu bar first.
        for (size_t i = 0; i < menus.Calls.size(); ++i) {
            const FakeMenus::Call& call = menus.Calls[i];
            EXPECT_FALSE(call.Menu == MenuId::Popup && call.Command >= IdOf(Command::Midi));
            if (call.Menu != MenuId::Popup) continue;
            ASSERT_GT(i, 0u);
            EXPECT_EQ(menus.Calls[i - 1].Menu, MenuId::Bar);
            EXPECT_EQ(menus.Calls[i - 1].Command, call.Command);
        }
    }
}

}  // namespace
}  // namespace zarn

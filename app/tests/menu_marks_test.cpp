#include "app/menu_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/testing/fake_menus.h"
#include "res/command_ids.h"
#include "res/option_table.h"
#include "session/session.h"

namespace zarn {
namespace {

using testing::FakeMenus;

struct MarksCase {
    const char* Name;
    uint32_t Flags;
    int32_t Level;
    std::vector<int32_t> Checked;  // in the menu bar; the right-click menu's are those of its items
    std::vector<int32_t> Greyed;   // in the menu bar; the right-click menu greys CmdExpand alike
};

// Every item a mark is drawn on, a level's or an option's, and whether the right-click
// menu holds it too.
struct MarkedItem {
    int32_t Command;
    bool InPopup;
};
std::vector<MarkedItem> MarkedItems() {
    std::vector<MarkedItem> items;
    for (const LevelInfo& level : LevelTable) items.push_back({level.Command, true});
    for (const OptionRow& option : OptionTable) {
        if (option.Command != 0) items.push_back({option.Command, option.InPopup});
    }
    return items;
}

bool InPopup(int32_t command) {
    for (const MarkedItem& item : MarkedItems()) {
        if (item.Command == command) return item.InPopup;
    }
    return false;
}

TEST(MarkMenus, TheFlagWordAloneDecidesEveryMarkAndGreying) {
    const uint32_t allUsable = ExpandFits | WaveUsable | MidiUsable;
    const MarksCase cases[] = {
        {"a first run's defaults", WhiteBlock | WaveSound | MidiSound | allUsable, 0,
         {CmdBeginner, CmdWhiteBlock, CmdMidi, CmdWave}, {}},
        {"everything off at Intermediate", allUsable, 1, {CmdIntermediate}, {}},
        {"every option on at Expert", Expand | WhiteBlock | TopMost | WaveSound | MidiSound | allUsable, 2,
         {CmdExpert, CmdExpand, CmdWhiteBlock, CmdTopMost, CmdMidi, CmdWave}, {}},
        {"checked but unusable", Expand | WaveSound | MidiSound, 0, {CmdBeginner, CmdExpand, CmdMidi, CmdWave},
         {CmdExpand, CmdMidi, CmdWave}},
        {"only the music cannot play", MidiSound | ExpandFits | WaveUsable, 0, {CmdBeginner, CmdMidi}, {CmdMidi}},
        {"only the effects cannot play", ExpandFits | MidiUsable, 0, {CmdBeginner}, {CmdWave}},
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeMenus menus;
        // Marks left from before must not survive: every item is set, on or off.
        for (const MarkedItem& item : MarkedItems()) {
            menus.CheckItem(MenuId::Bar, item.Command, true);
            if (item.InPopup) menus.CheckItem(MenuId::Popup, item.Command, true);
        }
        menus.Calls.clear();

        MarkMenus(menus, c.Flags, c.Level);

        for (const auto [command, inPopup] : MarkedItems()) {
            SCOPED_TRACE(command);
            const bool checked = std::find(c.Checked.begin(), c.Checked.end(), command) != c.Checked.end();
            const bool greyed = std::find(c.Greyed.begin(), c.Greyed.end(), command) != c.Greyed.end();
            EXPECT_EQ(menus.IsChecked(MenuId::Bar, command), checked);
            EXPECT_EQ(menus.IsEnabled(MenuId::Bar, command), !greyed);
            if (inPopup) {
                EXPECT_EQ(menus.IsChecked(MenuId::Popup, command), checked);
                EXPECT_EQ(menus.IsEnabled(MenuId::Popup, command), !greyed);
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

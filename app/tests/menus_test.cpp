#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/golden_file.h"
#include "platform/virtual_keys.h"
#include "res/accelerators.h"
#include "res/command_ids.h"
#include "res/level_table.h"
#include "res/menus.h"
#include "res/option_table.h"

namespace zarn {
namespace {

// One line per item, depth-first: its id and its label as a toolkit shows it, with
// "-" for a separator and "> " before a submenu.
std::vector<std::string> Outline(const std::vector<MenuItemTemplate>& items) {
    std::vector<std::string> lines;
    for (const MenuItemTemplate& item : items) {
        switch (item.Kind) {
        case MenuItemKind::Separator:
            lines.push_back("-");
            break;
        case MenuItemKind::Command:
            lines.push_back(std::to_string(item.Id) + " " + MenuLabel(item));
            break;
        case MenuItemKind::Submenu: {
            lines.push_back("> " + MenuLabel(item));
            // Each level of recursion puts two more spaces in front, so 初級, two submenus deep in
            // the menu bar, comes out with four. The closing "<" shows where a submenu ends, so an
            // item that slips out of it changes the outline.
            for (const std::string& line : Outline(item.Items)) lines.push_back("  " + line);
            lines.push_back("<");
            break;
        }
        }
    }
    return lines;
}

// The menu's name, then its outline, a line each.
std::string OutlineText(const MenuTemplate& menu) {
    std::string text = menu.Name + "\n";
    for (const std::string& line : Outline(menu.Menus)) text += line + "\n";
    return text;
}

TEST(Menus, BothMenusAreTheirGoldens) {
    EXPECT_TRUE(testing::MatchesGolden("app/tests/golden/menu_bar.txt", OutlineText(MenuBarTemplate())));
    EXPECT_TRUE(testing::MatchesGolden("app/tests/golden/popup_menu.txt", OutlineText(PopupMenuTemplate())));
}

void CollectIds(const std::vector<MenuItemTemplate>& items, std::vector<int32_t>& ids) {
    for (const MenuItemTemplate& item : items) {
        // Only commands count, since separators and submenus carry no id to dispatch. The ids are
        // appended to what the caller's vector already holds.
        if (item.Kind == MenuItemKind::Command) ids.push_back(item.Id);
        CollectIds(item.Items, ids);
    }
}

// A level's or an option's row names a command: the item must be there to be marked,
// and its id must be no other item's, or one command would be two items. (That two
// commands never share a number, the compiler sees to.)
TEST(Menus, EveryLevelAndOptionHasItsItemAndNoIdStandsTwice) {
    struct Wanted {
        zarn::Command Command;
        bool InPopup;
    };
    std::vector<Wanted> wanted;
    for (const LevelRow& level : LevelTable) wanted.push_back({level.Command, true});
    for (const OptionRow& option : OptionTable) {
        if (option.Command) wanted.push_back({*option.Command, option.InPopup});
    }
    for (bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "right-click menu" : "menu bar");
        std::vector<int32_t> ids;
        CollectIds((popup ? PopupMenuTemplate() : MenuBarTemplate()).Menus, ids);
        for (size_t i = 0; i < ids.size(); ++i) {
            for (size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]) << "item " << i << " and " << j;
        }
        for (const Wanted& item : wanted) {
            const bool there = std::find(ids.begin(), ids.end(), IdOf(item.Command)) != ids.end();
            EXPECT_EQ(there, !popup || item.InPopup) << IdOf(item.Command);
        }
    }
}

// Each part of a label is there only when the item has it; an '&' of the text shows as one.
TEST(Menus, LabelJoinsTextGroupSuffixAndShortcut) {
    using Kind = MenuItemKind;
    // The bracketed group appears when either the letter or the kana is set: 0 with "ｱ" gives
    // "(ｱ)" without an '&', and 'P' with no kana gives "(&P)". A separator's label stays empty
    // even with both set.
    const struct {
        MenuItemTemplate Item;
        const char* Expected;
    } cases[] = {
        {{Kind::Command, 1, "A&B", 'Q', "ｸ", "...", "F9", {}}, "A&&B(&Qｸ)...\tF9"},
        {{Kind::Command, 1, "A&B", 0, "", "", "", {}}, "A&&B"},
        {{Kind::Command, 1, "遊びかた", 0, "ｱ", "...", "Help", {}}, "遊びかた(ｱ)...\tHelp"},
        {{Kind::Command, 1, "模様", 'P', "", "", "", {}}, "模様(&P)"},
        {{Kind::Submenu, 0, "ゲーム", 'G', "ｹ", "", "", {}}, "ゲーム(&Gｹ)"},
        {{Kind::Separator, 0, "", 'X', "ｸ", "", "", {}}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuLabel(c.Item), c.Expected) << c.Item.Text;
}

TEST(Accelerators, HelpKeysThenStartKeysInOrder) {
    std::vector<std::pair<uint32_t, int32_t>> table;
    for (const AcceleratorEntry& entry : AcceleratorTable()) table.emplace_back(entry.VirtualKey, entry.Command);
    const std::vector<std::pair<uint32_t, int32_t>> expected = {
        {0x70, 15}, {0x23, 15}, {0x71, 1}, {0x0D, 1},
    };
    // Comparing vectors makes the order and the number of rows count too, not just which key leads
    // to which command.
    EXPECT_EQ(table, expected);
}

}  // namespace
}  // namespace zarn

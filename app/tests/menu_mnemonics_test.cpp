#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/menu_mnemonics.h"
#include "platform/key_places.h"
#include "res/command_ids.h"
#include "res/menus.h"

namespace zarn {
namespace {

std::vector<MnemonicItem> ItemsOf(const std::vector<MenuItemTemplate>& items) {
    std::vector<MnemonicItem> found;
    for (const MenuItemTemplate& item : items) found.push_back({item.Mnemonic, item.Kind != MenuItemKind::Separator});
    return found;
}

TEST(MenuMnemonics, ALetterPicksTheFirstUsableItemThatHasIt) {
    const std::vector<MnemonicItem> menu = {
        {'N', true}, {0, false}, {'O', true}, {'H', false}, {'x', true}, {'P', false}, {'P', true},
    };
    const struct {
        char Letter;
        std::optional<size_t> Item;
    } cases[] = {
        {'N', 0}, {'n', 0}, {'O', 2},
        {'X', 4},                     // a letter stored in lower case
        {'H', std::nullopt},          // the only item with it is greyed
        {'P', 6},                     // the greyed one before it is passed over
        {'Q', std::nullopt}, {0, std::nullopt},  // no item has it; a separator's 0 is none
    };
    for (const auto& c : cases) EXPECT_EQ(ItemOfMnemonic(menu, c.Letter), c.Item) << c.Letter;
    EXPECT_EQ(ItemOfMnemonic({}, 'N'), std::nullopt);
}

// The keys a layout of another script gives, by their place on the keyboard, reach the
// program's own items.
TEST(MenuMnemonics, KeyPlacesReachTheProgramsItems) {
    const std::vector<MenuItemTemplate>& bar = MenuBarTemplate().Menus;
    const std::vector<MenuItemTemplate>& game = bar.at(0).Items;
    const std::vector<MenuItemTemplate>& help = bar.at(1).Items;
    const std::vector<MenuItemTemplate>& popup = PopupMenuTemplate().Menus.at(0).Items;
    auto picked = [](const std::vector<MenuItemTemplate>& items, KeyPlace place) -> std::string {
        const std::optional<char> letter = UsLetterAt(place);
        const std::optional<size_t> index = letter ? ItemOfMnemonic(ItemsOf(items), *letter) : std::nullopt;
        if (!index) return "none";
        const MenuItemTemplate& item = items.at(*index);
        return item.Kind == MenuItemKind::Submenu ? item.Text : std::to_string(item.Id);
    };
    const struct {
        const char* Name;
        const std::vector<MenuItemTemplate>& Items;
        KeyPlace Place;
        std::string Picked;
    } cases[] = {
        {"G place in the bar", bar, 42, "ゲーム"},
        {"H place in the bar", bar, 43, "ヘルプ"},
        {"Q place in the bar", bar, 24, "none"},
        {"N place in ゲーム", game, 57, std::to_string(IdOf(Command::Start))},
        {"O place in ゲーム", game, 32, "オプション"},
        {"X place in ゲーム", game, 53, std::to_string(IdOf(Command::Exit))},
        {"A place in ヘルプ", help, 38, std::to_string(IdOf(Command::Version))},
        {"I place in オプション", game.at(2).Items, 31, std::to_string(IdOf(Command::Intermediate))},
        {"E place in the right-click menu", popup, 26, std::to_string(IdOf(Command::Expert))},
        {"the ; place", game, 47, "none"},
        {"the 1 key", game, 10, "none"},
        {"no place", bar, 0, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(picked(c.Items, c.Place), c.Picked) << c.Name;
}

// Every item can be reached by place: its letter is on a US letter key, and no other
// item of its menu has it (the first would always win).
void ExpectReachable(const std::vector<MenuItemTemplate>& items, const std::string& menu) {
    std::set<char> onKeys;
    for (KeyPlace place = 0; place < 256; ++place) {
        if (const std::optional<char> letter = UsLetterAt(place)) onKeys.insert(*letter);
    }
    ASSERT_EQ(onKeys.size(), 26u);
    std::set<char> seen;
    for (const MenuItemTemplate& item : items) {
        if (item.Kind == MenuItemKind::Separator) continue;
        EXPECT_TRUE(onKeys.count(item.Mnemonic)) << menu << ": " << item.Text;
        EXPECT_TRUE(seen.insert(item.Mnemonic).second) << menu << ": " << item.Text << " shares its letter";
        if (item.Kind == MenuItemKind::Submenu) ExpectReachable(item.Items, item.Text);
    }
}

TEST(MenuMnemonics, EveryItemHasALetterOfItsOwnOnTheLetterKeys) {
    ExpectReachable(MenuBarTemplate().Menus, "the bar");
    ExpectReachable(PopupMenuTemplate().Menus.at(0).Items, "the right-click menu");
}

}  // namespace
}  // namespace zarn

/*
 * Builds a menu bar and a right-click menu from small templates and checks them through the real
 * Qt actions. The two menus share some command ids, so the tests can tell whether a change reaches
 * only the menu that was named. The later tests record the events that QtMenus reports and compare
 * their order, including the close notice, which arrives from the event loop after the menu has
 * gone.
 */
#include <gtest/gtest.h>

#include <QMenuBar>

#include "qt/qt_menus.h"
#include "qt/tests/qt_test_support.h"

namespace zarn {
namespace {

// The label is assembled from these parts: "スタート", 'N', "ｽ" and the shortcut "Ret" become
// "スタート(&Nｽ)", a tab and "Ret". A suffix such as "..." goes after the closing bracket.
MenuItemTemplate Command(int32_t id, const char* text, char mnemonic, const char* kana, const char* suffix = "",
                         const char* shortcut = "") {
    return {MenuItemKind::Command, id, text, mnemonic, kana, suffix, shortcut, {}};
}
MenuItemTemplate Separator() { return {MenuItemKind::Separator, 0, "", 0, "", "", "", {}}; }

// A menu bar shaped like the program's: a submenu, separators, an item in both menus.
MenuTemplate Bar() {
    MenuItemTemplate options{MenuItemKind::Submenu, 0, "オプション", 'O', "ｵ", "", "", {}};
    options.Items = {Command(2, "初級", 'B', "ﾖ"), Command(3, "中級", 'I', "ﾁ"), Separator(),
                     Command(8, "ＢＧＭ", 'M', "ﾋ")};
    MenuItemTemplate game{MenuItemKind::Submenu, 0, "ゲーム", 'G', "ｹ", "", "", {}};
    game.Items = {Command(1, "スタート", 'N', "ｽ", "", "Ret"), Separator(), options,
                  Command(11, "模様の変更", 'P', "ﾓ", "...")};
    MenuItemTemplate help{MenuItemKind::Submenu, 0, "ヘルプ", 'H', "ﾍ", "", "", {}};
    help.Items = {Command(15, "遊びかた", 'P', "ｱ", "...", "Help")};
    return {"ZN_MENU", {game, help}};
}

// Repeats ids 1, 2 and 3 of the bar but leaves out 8, so that lookups by menu and id can be told
// apart.
MenuTemplate Popup() {
    MenuItemTemplate game{MenuItemKind::Submenu, 0, "ゲーム", 'G', "ｹ", "", "", {}};
    game.Items = {Command(1, "スタート", 'N', "ｽ", "", "Ret"), Separator(), Command(2, "初級", 'B', "ﾖ"),
                  Command(3, "中級", 'I', "ﾁ")};
    return {"ZN_POPUP", {game}};
}

// Members are constructed in the order declared, so the menu bar and both templates must stay
// above Menus, whose constructor takes them.
struct MenusFixture : ::testing::Test {
    QMenuBar MenuBar;
    MenuTemplate BarTemplate = Bar();
    MenuTemplate PopupTemplate = Popup();
    QtMenus Menus{MenuBar, BarTemplate, PopupTemplate};
};

TEST_F(MenusFixture, BuildsBothMenusWithTheirLabelsAndMnemonics) {
    ASSERT_EQ(MenuBar.actions().size(), 2);
    EXPECT_EQ(MenuBar.actions()[0]->text(), QStringLiteral("ゲーム(&Gｹ)"));
    EXPECT_EQ(MenuBar.actions()[1]->text(), QStringLiteral("ヘルプ(&Hﾍ)"));
    QMenu* game = MenuBar.actions()[0]->menu();
    ASSERT_NE(game, nullptr);
    QStringList texts;
    for (QAction* a : game->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"スタート(&Nｽ)\tRet", "-", "オプション(&Oｵ)", "模様の変更(&Pﾓ)..."}));
    texts.clear();
    for (QAction* a : Menus.Popup().actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"スタート(&Nｽ)\tRet", "-", "初級(&Bﾖ)", "中級(&Iﾁ)"}));
    // Item 8 sits in the nested options submenu, so the lookup has to go below the top level. An
    // id the menu lacks gives an empty list.
    ASSERT_EQ(Menus.Actions(MenuId::Bar, 8).size(), 1u);
    EXPECT_TRUE(Menus.Actions(MenuId::Popup, 8).empty());
}

TEST_F(MenusFixture, ChecksAndGreysByIdInTheMenuNamedOnly) {
    // at(0) throws on an empty list, so a missing item fails the test instead of reading out of
    // range.
    QAction* barBeginner = Menus.Actions(MenuId::Bar, 2).at(0);
    QAction* popupBeginner = Menus.Actions(MenuId::Popup, 2).at(0);
    EXPECT_FALSE(barBeginner->isChecked());
    Menus.CheckItem(MenuId::Bar, 2, true);
    EXPECT_TRUE(barBeginner->isChecked());
    EXPECT_FALSE(popupBeginner->isChecked());
    Menus.CheckItem(MenuId::Popup, 2, true);
    EXPECT_TRUE(popupBeginner->isChecked());
    Menus.CheckItem(MenuId::Bar, 2, false);
    EXPECT_FALSE(barBeginner->isChecked());
    EXPECT_FALSE(barBeginner->isCheckable());  // an unchecked item shows no empty box

    // The opposite direction from the check marks: here the popup changes and the bar must stay as
    // it was.
    Menus.EnableItem(MenuId::Popup, 3, false);
    EXPECT_FALSE(Menus.Actions(MenuId::Popup, 3).at(0)->isEnabled());
    EXPECT_TRUE(Menus.Actions(MenuId::Bar, 3).at(0)->isEnabled());
    Menus.CheckItem(MenuId::Bar, 99, true);  // an id the menu does not hold is ignored
    Menus.EnableItem(MenuId::Popup, 99, false);
}

TEST_F(MenusFixture, ChoosingAnItemLeavesItsCheckMarkToTheProgram) {
    std::vector<int32_t> commands;
    Menus.Events.OnCommand = [&](int32_t id) { commands.push_back(id); };
    Menus.CheckItem(MenuId::Bar, 2, true);
    // QAction::trigger() flips a checkable action by itself, so item 2 would lose its mark here
    // unless the menu code restored it.
    Menus.Actions(MenuId::Bar, 2).at(0)->trigger();
    Menus.Actions(MenuId::Bar, 3).at(0)->trigger();
    EXPECT_EQ(commands, (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(Menus.Actions(MenuId::Bar, 2).at(0)->isChecked());
    EXPECT_FALSE(Menus.Actions(MenuId::Bar, 3).at(0)->isChecked());
}

// The right-click menu is modal: the chosen item's command arrives before TrackPopup
// returns, and its opening and closing are reported, the close once.
TEST_F(MenusFixture, PopupDeliversTheChosenCommandAndReportsOpenAndClose) {
    std::vector<std::string> seen;
    Menus.Events.OnCommand = [&](int32_t id) { seen.push_back("command " + std::to_string(id)); };
    Menus.Events.OnMenuSelect = [&](bool closed) { seen.push_back(closed ? "closed" : "open"); };
    // Queued first, because TrackPopup blocks. trigger() does not close a menu, so hide() is
    // needed to end the popup's loop.
    testing::WhenModal([this](QWidget&) { Menus.Actions(MenuId::Popup, 3).at(0)->trigger(); Menus.Popup().hide(); });
    Menus.TrackPopup({40, 50});
    // Marks the moment of return in the log: the command must come before it and the close notice
    // after it.
    seen.push_back("returned");
    // back() is valid here because "returned" has just been added.
    ASSERT_TRUE(testing::WaitFor([&] { return seen.back() == "closed"; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "command 3", "returned", "closed"}));
}

TEST_F(MenusFixture, MovingAlongTheMenuBarDoesNotReportAClose) {
    MenuBar.show();
    std::vector<bool> seen;
    Menus.Events.OnMenuSelect = [&](bool closed) { seen.push_back(closed); };
    QMenu* game = MenuBar.actions()[0]->menu();
    QMenu* help = MenuBar.actions()[1]->menu();
    // popup() returns at once, unlike exec(), so hiding one menu and opening the next happen with
    // no event loop run in between.
    game->popup(QPoint(0, 0));
    game->hide();
    help->popup(QPoint(60, 0));  // the next menu opens within the same event
    // Gives a wrongly deferred close notice time to arrive; the log must still hold just the two
    // openings.
    QTest::qWait(20);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    help->hide();
    ASSERT_TRUE(testing::WaitFor([&] { return seen.size() == 3; }));
    EXPECT_TRUE(seen.back());
}

}  // namespace
}  // namespace zarn

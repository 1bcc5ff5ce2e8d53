// The frame's create sequence: its order, the start-up pattern loop, the close when no
// pattern can be had, and the command-line pattern.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/frame_rig.h"
#include "platform/message_boxes.h"
#include "platform/registry.h"
#include "platform/windows.h"
#include "store/tests/temp_directory.h"

namespace zarn {
namespace {

using testing::FilesKey;
using testing::FrameRig;
using testing::OptionKey;
using testing::SystemKey;

const std::string Zarn = testing::DataDir + "/ZARN.BMP";
const std::string Contrast = testing::DataDir + "/CONTRAST.BMP";
const std::string Missing = testing::DataDir + "/GONE.BMP";
const std::string NotAPicture = testing::DataDir + "/MARDEN.MID";

// One line per step the create sequence takes, from the services it calls.
struct Journal {
    std::vector<std::string> Lines;
    bool FieldMade = false;
};

class JournalWindows final : public WindowServices {
public:
    JournalWindows(WindowServices& inner, Journal& journal) : Inner(inner), Log(journal) {}
    void SetFrameTitle(std::string_view title) override { Inner.SetFrameTitle(title); }
    Rect FrameRect() override { return Inner.FrameRect(); }
    Rect FrameClientRect() override { return Inner.FrameClientRect(); }
    void MoveFrame(Rect outer) override {
        Log.Lines.push_back("move to " + std::to_string(outer.X) + "," + std::to_string(outer.Y));
        Inner.MoveFrame(outer);
    }
    void MoveField(Rect inClient) override { Inner.MoveField(inClient); }
    bool FrameMinimised() override { return Inner.FrameMinimised(); }
    bool FramePositionKnown() override { return Inner.FramePositionKnown(); }
    void SetFrameTopMost(bool topMost) override {
        Log.Lines.push_back(topMost ? "topmost on" : "topmost off");
        Inner.SetFrameTopMost(topMost);
    }
    void InvalidateField() override { Inner.InvalidateField(); }
    Point FieldToScreen(Point client) override { return Inner.FieldToScreen(client); }
    void CreateFieldWindow(Rect inClient) override {
        Log.Lines.push_back("field " + std::to_string(inClient.Width) + "x" + std::to_string(inClient.Height));
        Log.FieldMade = true;
        Inner.CreateFieldWindow(inClient);
    }
    Canvas& FieldCanvas() override { return Inner.FieldCanvas(); }
    void DestroyFrame() override { Inner.DestroyFrame(); }
    void PostQuit(int32_t exitCode) override { Inner.PostQuit(exitCode); }

private:
    WindowServices& Inner;
    Journal& Log;
};

class JournalBoxes final : public MessageBoxes {
public:
    JournalBoxes(MessageBoxes& inner, Journal& journal) : Inner(inner), Log(journal) {}
    int32_t Show(Owner owner, std::string_view text, std::string_view caption, uint32_t style) override {
        Log.Lines.push_back("box " + std::string(text));
        return Inner.Show(owner, text, caption, style);
    }

private:
    MessageBoxes& Inner;
    Journal& Log;
};

class JournalMusic final : public MusicDevice {
public:
    JournalMusic(MusicDevice& inner, Journal& journal) : Inner(inner), Log(journal) {}
    uint32_t SendString(std::string_view command, std::string* reply) override {
        Log.Lines.push_back("music " + std::string(command.substr(0, command.find(' '))));
        return Inner.SendString(command, reply);
    }

private:
    MusicDevice& Inner;
    Journal& Log;
};

// The first key opened marks the settings load; the pattern path written once the
// field exists marks the loaded sheet.
class JournalStore final : public Registry {
public:
    JournalStore(Registry& inner, Journal& journal) : Inner(inner), Log(journal) {}
    KeyHandle CurrentUser() override { return Inner.CurrentUser(); }
    KeyHandle CreateKey(KeyHandle parent, std::string_view path) override {
        if (!Opened) Log.Lines.push_back("settings");
        Opened = true;
        return Inner.CreateKey(parent, path);
    }
    bool QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) override {
        return Inner.QueryValue(key, name, type, data, size);
    }
    bool SetValue(KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) override {
        if (Log.FieldMade && name == "BitmapFile1") Log.Lines.push_back("stored pattern");
        return Inner.SetValue(key, name, type, data, size);
    }
    bool UpdateValues(KeyHandle key, std::span<const std::string_view> names, const ValueChange& change) override {
        return Inner.UpdateValues(key, names, change);
    }
    void BeginWrites() override { Inner.BeginWrites(); }
    bool EndWrites() override { return Inner.EndWrites(); }

private:
    Registry& Inner;
    Journal& Log;
    bool Opened = false;
};

TEST(FrameCreate, StepsRunInOrder) {
    struct Case {
        const char* Name;
        uint32_t StoredVersion;
        std::vector<std::string> Steps;
    };
    const Case cases[] = {
        {"current settings",
         212,
         {"settings", "move to 40,30", "topmost on", "field 192x320", "stored pattern", "music capability",
          "music open", "music capability"}},
        {"settings of another version",
         199,
         {"settings", "move to 0,0", "topmost off", "box バージョンが違います。システム情報を初期化します。",
          "field 192x256", "stored pattern", "music capability", "music open", "music capability"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameRig rig;
        rig.Store.PutDword(SystemKey, "Version", c.StoredVersion);
        rig.Store.PutDword(SystemKey, "PositionX", 40);
        rig.Store.PutDword(SystemKey, "PositionY", 30);
        rig.Store.PutDword(OptionKey, "TopMost", 1);
        rig.Store.PutDword(OptionKey, "Level", 1);
        rig.TheSession.Paths.CommandTail = Contrast;  // stored once it has loaded
        Journal journal;
        JournalWindows windows(rig.Window, journal);
        JournalBoxes boxes(rig.Boxes, journal);
        JournalMusic music(rig.Music, journal);
        JournalStore store(rig.Store, journal);
        rig.TheSession.Os.WindowServices = &windows;
        rig.TheSession.Os.MessageBoxes = &boxes;
        rig.TheSession.Os.MusicDevice = &music;
        rig.TheSession.Os.Registry = &store;

        FrameCreate(rig.TheFrame);
        FrameOpenSound(rig.TheFrame);

        EXPECT_EQ(journal.Lines, c.Steps);
        EXPECT_EQ(rig.Window.Title, "ZarnGame!");
        EXPECT_EQ(rig.Music.Commands.at(0), testing::WaveProbe);
        EXPECT_EQ(rig.Music.Commands.at(2), testing::MusicProbe);
        EXPECT_TRUE(HasFlag(rig.TheSession.Options, WaveUsable));
        EXPECT_TRUE(HasFlag(rig.TheSession.Options, MidiUsable));
        EXPECT_TRUE(rig.TheFrame.Field->Record().Flags & ReadyFlag);
    }
}

// The probes come after the create sequence, once; whatever a person does first (open
// a menu, press a key, give a command, click) waits for them.
TEST(FrameCreate, TheSoundItemsShowTheProbesBeforeAnyInputIsHandled) {
    const struct {
        const char* Name;
        std::function<void(FrameRig&, const FrameEventRoutes&)> First;
        bool Played;  // the start sound of a game begun by it
    } cases[] = {
        {"the platform's call", [](FrameRig& rig, const FrameEventRoutes&) { FrameOpenSound(rig.TheFrame); }, false},
        {"a menu opens", [](FrameRig&, const FrameEventRoutes& routes) { routes.Menus.OnMenuSelect(false); }, false},
        {"the start command", [](FrameRig&, const FrameEventRoutes& routes) { routes.Menus.OnCommand(1); }, true},
        {"a key", [](FrameRig&, const FrameEventRoutes& routes) { routes.Frame.OnKeyDown('A', false); }, false},
        {"a click on the start tile",
         [](FrameRig& rig, const FrameEventRoutes& routes) {
             const int32_t cell = rig.TheSession.Look.CellSize;
             routes.Field.OnLeftButtonDown(5 * cell + cell / 2, rig.TheSession.Game.RowCount * cell + cell / 2);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameRig rig;
        FrameCreate(rig.TheFrame);
        FrameSize(rig.TheFrame, SizeType::Restored);
        EXPECT_TRUE(rig.Music.Commands.empty());
        EXPECT_FALSE(rig.Menus.IsEnabled(MenuId::Bar, 8));
        EXPECT_FALSE(rig.Menus.IsEnabled(MenuId::Bar, 9));

        const FrameEventRoutes routes = RoutesInto(rig.TheFrame);
        c.First(rig, routes);
        EXPECT_EQ(rig.Music.Commands.size(), 3u);
        EXPECT_TRUE(rig.Menus.IsEnabled(MenuId::Bar, 8));
        EXPECT_TRUE(rig.Menus.IsEnabled(MenuId::Bar, 9));
        EXPECT_EQ(!rig.Wave.Calls.empty(), c.Played);

        routes.Menus.OnMenuSelect(false);
        FrameOpenSound(rig.TheFrame);
        EXPECT_EQ(rig.Music.Commands.size(), 3u);  // once
    }
}

TEST(FrameCreate, ProbesThatFailGreyTheirItems) {
    FrameRig rig;
    rig.Music.Replies = {{testing::WaveProbe, "false"}};
    rig.Music.Errors = {{testing::MusicProbe, 263}};
    rig.Start();
    EXPECT_FALSE(HasFlag(rig.TheSession.Options, WaveUsable | MidiUsable));
    EXPECT_FALSE(rig.Menus.IsEnabled(MenuId::Bar, 8));
    EXPECT_FALSE(rig.Menus.IsEnabled(MenuId::Bar, 9));
    // Their check marks stay as the settings say.
    EXPECT_TRUE(rig.Menus.IsChecked(MenuId::Bar, 8));
    EXPECT_TRUE(rig.Menus.IsChecked(MenuId::Bar, 9));
}

// The synthesiser is loaded ahead only for music that will be asked for.
TEST(FrameCreate, MusicIsWantedWhenItCanPlayIsOnAndTheFrameLives) {
    const struct {
        const char* Name;
        bool Playable, On, Destroyed, Wanted;
    } cases[] = {
        {"playable and on", true, true, false, true},
        {"off in the settings", true, false, false, false},
        {"the probe failed", false, true, false, false},
        {"the frame has gone", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameRig rig;
        if (!c.On) rig.Store.PutDword(testing::OptionKey, "MidiSound", 0);
        if (!c.Playable) rig.Music.Errors = {{testing::MusicProbe, 263}};
        rig.Start();
        if (c.Destroyed) FrameDestroy(rig.TheFrame);
        EXPECT_EQ(FrameMusicWanted(rig.TheFrame), c.Wanted);
    }
}

// A stored pattern that fails and a cancelled dialog: three messages, and the frame
// closes itself before it opens any sound device.
TEST(FrameCreate, NoPatternClosesTheProgram) {
    struct Case {
        std::string StoredPattern;
        std::string LoaderMessage;
    };
    const Case cases[] = {
        {Missing, "ファイルがオープンできません。"},
        {NotAPicture, "ファイルの形式が違います。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.StoredPattern);
        FrameRig rig;
        rig.StoreCurrentLayout();
        rig.Store.PutString(FilesKey, "BitmapFile1", c.StoredPattern);
        rig.Files.Answers = {std::nullopt};

        rig.Start();

        ASSERT_EQ(rig.Boxes.Boxes.size(), 3u);
        EXPECT_EQ(rig.Boxes.Texts(), (std::vector<std::string>{c.LoaderMessage, "起動時に読み込む模様を選択してください。",
                                                               "模様を読み込めません。終了します。"}));
        const Owner owners[] = {Owner::Frame, Owner::Field, Owner::Field};
        const uint32_t styles[] = {MbOk | MbIconExclamation, MbOk, MbOk | MbIconExclamation};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(rig.Boxes.Boxes[i].Owner, owners[i]) << i;
            EXPECT_EQ(rig.Boxes.Boxes[i].Style, styles[i]) << i;
            EXPECT_EQ(rig.Boxes.Boxes[i].Caption, "ZarnGame!") << i;
        }
        ASSERT_EQ(rig.Files.Dialogs.size(), 1u);
        EXPECT_EQ(rig.Files.Dialogs[0].Title, "模様の選択");
        EXPECT_TRUE(rig.TheFrame.Destroyed);
        EXPECT_TRUE(rig.Window.Destroyed);
        EXPECT_EQ(rig.Window.QuitCodes, std::vector<int32_t>{0});
        EXPECT_EQ(rig.Music.Commands, std::vector<std::string>{"close zarn_mid"});
        EXPECT_EQ(rig.TheFrame.Field, nullptr);
        EXPECT_EQ(rig.Store.String(FilesKey, "BitmapFile1"), c.StoredPattern);
        // The frame is gone: later events change nothing.
        EXPECT_FALSE(rig.Command(1));
        FrameSize(rig.TheFrame, SizeType::Restored);
        EXPECT_EQ(rig.Window.QuitCodes.size(), 1u);
    }
}

TEST(FrameCreate, StartupDialogIsOfferedUntilAPatternLoads) {
    FrameRig rig;
    rig.StoreCurrentLayout();
    rig.Store.PutString(FilesKey, "BitmapFile1", Missing);
    rig.Files.Answers = {NotAPicture, Missing, Contrast};

    rig.Start();

    EXPECT_EQ(rig.Boxes.Texts(),
              (std::vector<std::string>{"ファイルがオープンできません。", "起動時に読み込む模様を選択してください。",
                                        "ファイルの形式が違います。", "ファイルがオープンできません。"}));
    EXPECT_EQ(rig.Files.Dialogs.size(), 3u);
    EXPECT_FALSE(rig.TheFrame.Destroyed);
    EXPECT_EQ(rig.Store.String(FilesKey, "BitmapFile1"), "CONTRAST.BMP");
    EXPECT_EQ(rig.Music.Commands.size(), 3u);  // the probes and the open
    EXPECT_EQ(rig.ClientArea(), rig.FieldArea());
}

// A pattern named on the command line is stored only once it has loaded.
TEST(FrameCreate, CommandLinePattern) {
    struct Case {
        const char* Name;
        std::string Tail;
        std::optional<std::string> Picked;
        std::vector<std::string> Stored;  // every BitmapFile1 written
    };
    const Case cases[] = {
        {"a pattern that loads", Contrast, std::nullopt, {"CONTRAST.BMP"}},
        {"one that fails, then one picked", Missing, Contrast, {"CONTRAST.BMP"}},
        {"one that fails, then cancel", Missing, std::nullopt, {}},
        {"a name too long for the path buffer", Contrast + std::string(300, 'x'), Zarn, {"ZARN.BMP"}},
        {"none: the stored pattern", "", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameRig rig;
        rig.StoreCurrentLayout();
        rig.Store.PutString(FilesKey, "BitmapFile1", Zarn);
        rig.TheSession.Paths.CommandTail = c.Tail;
        rig.Files.Answers = {c.Picked};

        rig.Start();

        std::vector<std::string> stored;
        for (const auto& write : rig.Store.Writes) {
            if (write.Name == "BitmapFile1") stored.push_back(write.Data.substr(0, write.Data.find('\0')));
        }
        EXPECT_EQ(stored, c.Stored);
        EXPECT_EQ(rig.TheFrame.Destroyed, c.Tail != "" && c.Tail != Contrast && !c.Picked);
    }
}

// Runs a test's steps with another current folder, and returns to the one before.
struct CurrentFolder {
    explicit CurrentFolder(const std::string& folder) { std::filesystem::current_path(folder); }
    ~CurrentFolder() { std::filesystem::current_path(Before); }
    std::filesystem::path Before = std::filesystem::current_path();
};

// A relative pattern on the command line is stored so that a start from another folder
// (a launcher's) finds it again: found here, by its absolute path; found in the data
// folder, as written, folders and all, which the data folder lookup finds from anywhere.
TEST(FrameCreate, RelativeCommandLinePatternIsStoredByWhereItWasFound) {
    testing::TempDirectory here;
    testing::TempDirectory elsewhere;
    std::filesystem::create_directory(here / "sub");
    std::filesystem::copy_file(Contrast, here / "My Tiles.bmp");
    std::filesystem::copy_file(Contrast, here / "sub/t.bmp");
    std::filesystem::copy_file(Contrast, here / "ZARN.BMP");
    // A folder so deep that the absolute path would not fit the path buffer.
    std::string deep = here.Path;
    for (int level = 0; level < 4; ++level) deep += "/" + std::string(60, 'd');
    std::filesystem::create_directories(deep);
    std::filesystem::copy_file(Contrast, deep + "/t.bmp");
    testing::TempDirectory data;
    std::filesystem::create_directory(data / "extra");
    std::filesystem::copy_file(Contrast, data / "extra/t.bmp");

    struct Case {
        const char* Name;
        std::string Folder;
        std::string Tail;
        std::string Stored;
        bool FoundFromElsewhere;
        std::string Data = testing::DataDir;
    };
    const Case cases[] = {
        {"a name in the current folder", here.Path, "My Tiles.bmp", here / "My Tiles.bmp", true},
        {"a path below it, with idle steps", here.Path, "./sub//t.bmp", here / "sub/t.bmp", true},
        {"a shipped name found in the data folder", here.Path + "/sub", "CONTRAST.BMP", "CONTRAST.BMP", true},
        {"a path below the data folder", here.Path, "extra/t.bmp", "extra/t.bmp", true, data.Path},
        {"the default name, found here", here.Path, "ZARN.BMP", "ZARN.BMP", false},
        {"an absolute path too long to store whole: kept as typed", deep, "t.bmp", "t.bmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameRig rig;
        rig.StoreCurrentLayout();
        rig.TheSession.Paths.DataDirectory = c.Data;
        rig.TheSession.Paths.CommandTail = c.Tail;
        {
            CurrentFolder in(c.Folder);
            rig.Start();
        }
        EXPECT_TRUE(rig.Boxes.Boxes.empty());
        EXPECT_EQ(rig.Store.String(FilesKey, "BitmapFile1"), c.Stored);
        EXPECT_EQ(rig.TheSession.Paths.TileSheetPath, c.Stored);
        if (!c.FoundFromElsewhere) continue;

        FrameRig next;
        next.StoreCurrentLayout();
        next.TheSession.Paths.DataDirectory = c.Data;
        next.Store.PutString(FilesKey, "BitmapFile1", c.Stored);
        CurrentFolder in(elsewhere.Path);
        next.Start();
        EXPECT_TRUE(next.Boxes.Boxes.empty());
        ASSERT_TRUE(next.TheSession.Look.TileSheet);
        EXPECT_EQ(next.TheSession.Look.TileSheet->Pixels, rig.TheSession.Look.TileSheet->Pixels);
    }
}

// An install moved to another prefix after a shipped pattern was picked: the next start
// finds it in the new data folder. A path stored whole by an older version no longer
// opens; the dialog then starts on the same file in the new data folder.
TEST(FrameCreate, AMovedInstallKeepsItsPattern) {
    testing::TempDirectory root;
    const std::string before = root / "p1";
    const std::string after = root / "p2";
    std::filesystem::create_directories(before + "/share/zarngame");
    for (const char* name : {"ZARN.BMP", "CONTRAST.BMP"}) {
        std::filesystem::copy_file(testing::DataDir + "/" + name, before + "/share/zarngame/" + name);
    }
    const std::string picked = before + "/share/zarngame/CONTRAST.BMP";

    FrameRig first;
    first.StoreCurrentLayout();
    first.TheSession.Paths.DataDirectory = before + "/share/zarngame";
    first.Start();
    first.Files.Answers = {picked};
    first.Command(11);
    ASSERT_TRUE(first.Boxes.Boxes.empty());
    const std::optional<std::string> stored = first.Store.String(FilesKey, "BitmapFile1");
    EXPECT_EQ(stored, "CONTRAST.BMP");
    std::filesystem::rename(before, after);

    const struct {
        const char* Name;
        std::string Stored;
        std::vector<std::string> Messages;
    } cases[] = {
        {"as stored now", stored.value_or(""), {}},
        {"stored whole by an older version", picked,
         {"ファイルがオープンできません。", "起動時に読み込む模様を選択してください。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameRig next;
        next.StoreCurrentLayout();
        next.Store.PutString(FilesKey, "BitmapFile1", c.Stored);
        next.TheSession.Paths.DataDirectory = after + "/share/zarngame";
        next.Files.Answers = {after + "/share/zarngame/CONTRAST.BMP"};  // what the dialog starts on
        next.Start();

        EXPECT_EQ(next.Boxes.Texts(), c.Messages);
        EXPECT_FALSE(next.TheFrame.Destroyed);
        ASSERT_TRUE(next.TheSession.Look.TileSheet);
        EXPECT_EQ(next.TheSession.Look.TileSheet->Pixels, first.TheSession.Look.TileSheet->Pixels);
        EXPECT_EQ(next.Store.String(FilesKey, "BitmapFile1"), "CONTRAST.BMP");
        if (c.Messages.empty()) {
            EXPECT_TRUE(next.Files.Dialogs.empty());
        } else {
            ASSERT_EQ(next.Files.Dialogs.size(), 1u);
            EXPECT_EQ(next.Files.Dialogs[0].InitialPath, after + "/share/zarngame/CONTRAST.BMP");
        }
    }
}

TEST(FrameCreate, StartupClientAreaFitsWhateverTheMenuBarDoes) {
    // The bar takes two lines in a frame narrower than 300 pixels.
    FrameRig rig;
    rig.Window.MenuBarForWidth = [](int32_t width) { return width < 300 ? 40 : 20; };
    rig.Start();
    EXPECT_EQ(rig.ClientArea(), (Rect{0, 0, 192, 256}));
    EXPECT_EQ(rig.Window.Field, rig.FieldArea());
    EXPECT_FALSE(HasFlag(rig.TheSession.Options, LayoutPending));

    // Expanded, the frame is wide enough for one line: the pass measured two, and the next
    // size event that is not a minimise corrects it.
    rig.Command(5);
    rig.Window.Minimised = true;
    FrameSize(rig.TheFrame, SizeType::Minimised);
    rig.Window.Minimised = false;
    FrameSize(rig.TheFrame, SizeType::Restored);
    EXPECT_EQ(rig.ClientArea(), (Rect{0, 0, 384, 512}));
    EXPECT_EQ(rig.Window.Field, rig.FieldArea());
}

// The move that brings a frame back onto the screen is stored like any other; a place
// on the screen is kept to the pixel.
TEST(FrameMove, AStoredPlaceOffTheScreenIsMovedOnAndStored) {
    struct Case {
        uint32_t StoredX, StoredY;
        int32_t X, Y;
    };
    // A 1024 x 640 screen with a panel over its last 40 rows; Beginner's frame is
    // 198 x 302 outside.
    const Case cases[] = {
        {0x7fffffff, 0x7fffffff, 826, 298},
        {0x80000000, 500, 0, 298},
        {40, 30, 40, 30},
        {40, 320, 40, 320},  // over the panel
        {40, 339, 40, 298},  // one row past the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.StoredX << "," << c.StoredY);
        FrameRig rig;
        rig.StoreCurrentLayout();
        rig.System.Work = {0, 0, 1024, 600};
        rig.System.ScreenRects = {{0, 0, 1024, 640}};
        rig.Store.PutDword(SystemKey, "PositionX", c.StoredX);
        rig.Store.PutDword(SystemKey, "PositionY", c.StoredY);
        rig.Start();
        rig.Timers.Advance(StorePositionDelayMs);
        EXPECT_EQ(rig.Window.Outer.X, c.X);
        EXPECT_EQ(rig.Window.Outer.Y, c.Y);
        EXPECT_EQ(rig.Store.Dword(SystemKey, "PositionX"), static_cast<uint32_t>(c.X));
        EXPECT_EQ(rig.Store.Dword(SystemKey, "PositionY"), static_cast<uint32_t>(c.Y));
    }
}

TEST(FrameMove, StoresThePositionUnlessMinimised) {
    FrameRig rig;
    rig.Start();
    struct Step {
        bool Minimised;
        int32_t X, Y;
        int32_t StoredX, StoredY;
    };
    const Step steps[] = {
        {false, 50, 60, 50, 60},
        {true, -32000, -32000, 50, 60},  // where a minimised frame goes
        {false, -5, 7, -5, 7},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.X << "," << s.Y);
        rig.Window.Minimised = s.Minimised;
        Rect outer = rig.Window.Outer;
        const size_t stepsBefore = rig.Store.Steps;
        rig.Window.MoveFrame({s.X, s.Y, outer.Width, outer.Height});
        rig.Timers.Advance(StorePositionDelayMs);
        EXPECT_EQ(rig.Store.Steps - stepsBefore, s.Minimised ? 0u : 1u);  // the pair in one write
        EXPECT_EQ(rig.TheSession.Place.PositionX, s.StoredX);
        EXPECT_EQ(rig.TheSession.Place.PositionY, s.StoredY);
        EXPECT_EQ(rig.Store.Dword(SystemKey, "PositionX"), static_cast<uint32_t>(s.StoredX));
        EXPECT_EQ(rig.Store.Dword(SystemKey, "PositionY"), static_cast<uint32_t>(s.StoredY));
    }
    // A restore and the next layout pass put the frame back where it was last stored.
    rig.Window.Minimised = false;
    rig.Command(3);
    EXPECT_EQ(rig.Window.Outer.X, -5);
    EXPECT_EQ(rig.Window.Outer.Y, 7);
}

// A drag is stored once, when its moves have stopped for the delay, and a move not yet
// stored is stored when the frame goes; a frame with nothing unsaved writes nothing as
// it goes, so it never puts back a place a second copy stored since. Each step: 'd' a
// drag of n moves 16 ms apart, 'w' n ms pass, 'c' the frame closes, 'f' writes fail
// (n 1) or work again (n 0), 'r' no timer can be armed, 'e' n writes of the position
// tried so far.
TEST(FrameMove, ADragIsStoredOnceItStopsAndAnUnsavedPlaceWhenTheFrameGoes) {
    struct Step {
        char Kind;
        int N;
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
    };
    const int Delay = static_cast<int>(StorePositionDelayMs);
    const Case cases[] = {
        {"a drag", {{'d', 60}, {'e', 0}, {'w', Delay - 1}, {'e', 0}, {'w', 1}, {'e', 1}, {'w', 5000}, {'e', 1}}},
        {"a drag with a pause", {{'d', 30}, {'w', Delay}, {'e', 1}, {'d', 30}, {'w', Delay}, {'e', 2}}},
        {"a drag, then close", {{'d', 60}, {'c', 0}, {'e', 1}, {'w', 5000}, {'e', 1}}},
        {"close with the drag stored", {{'d', 10}, {'w', Delay}, {'e', 1}, {'c', 0}, {'e', 1}}},
        {"a failed write, tried again at close",
         {{'f', 1}, {'d', 10}, {'w', Delay}, {'e', 1}, {'w', 5000}, {'e', 1}, {'f', 0}, {'c', 0}, {'e', 2}}},
        {"a failed write, tried again after the next move",
         {{'f', 1}, {'d', 10}, {'w', Delay}, {'e', 1}, {'f', 0}, {'d', 1}, {'w', Delay}, {'e', 2}, {'c', 0}, {'e', 2}}},
        {"no timer to be had", {{'r', 0}, {'d', 5}, {'e', 5}, {'c', 0}, {'e', 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameRig rig;
        rig.StoreCurrentLayout();
        rig.Start();
        rig.Timers.Advance(Delay);  // the start-up move is stored
        rig.Store.Writes.clear();
        const size_t stepsBefore = rig.Store.Steps;
        auto positionWrites = [&] {
            size_t count = 0;
            for (const auto& write : rig.Store.Writes) count += write.Name == "PositionX";
            return count;
        };
        for (const Step& step : c.Steps) {
            switch (step.Kind) {
            case 'd':
                for (int i = 0; i < step.N; ++i) {
                    if (i > 0) rig.Timers.Advance(16);
                    const Rect outer = rig.Window.Outer;
                    rig.Window.MoveFrame({outer.X + 3, outer.Y + 2, outer.Width, outer.Height});
                }
                break;
            case 'w': rig.Timers.Advance(static_cast<uint64_t>(step.N)); break;
            case 'c': FrameClose(rig.TheFrame); break;
            case 'f': rig.Store.FailWrites = step.N != 0; break;
            case 'r': rig.Timers.RefuseArms = 1000000; break;
            case 'e':
                EXPECT_EQ(positionWrites(), static_cast<size_t>(step.N)) << "at step " << (&step - &c.Steps[0]);
                break;
            }
        }
        // The pair in one step each time, and what is stored is the last place.
        EXPECT_EQ(rig.Store.Steps - stepsBefore, positionWrites());
        EXPECT_EQ(rig.Store.Dword(SystemKey, "PositionX"), static_cast<uint32_t>(rig.Window.Outer.X));
        EXPECT_EQ(rig.Store.Dword(SystemKey, "PositionY"), static_cast<uint32_t>(rig.Window.Outer.Y));
    }
}

// A desktop that places windows itself reports some place of its own (native Wayland
// gives the decoration's offset, -3,-30); the position an X11 start stored must outlive it.
TEST(FrameMove, KeepsTheStoredPositionWhereThePlatformCannotTellIt) {
    FrameRig rig;
    rig.StoreCurrentLayout();
    rig.Store.PutDword(SystemKey, "PositionX", 100);
    rig.Store.PutDword(SystemKey, "PositionY", 100);
    rig.Window.PositionKnown = false;
    rig.Start();
    const Rect outer = rig.Window.Outer;
    rig.Window.MoveFrame({-3, -30, outer.Width, outer.Height});
    rig.Command(4);  // a layout pass of a new size
    EXPECT_EQ(rig.Store.Dword(SystemKey, "PositionX"), 100u);
    EXPECT_EQ(rig.Store.Dword(SystemKey, "PositionY"), 100u);
    EXPECT_EQ(rig.TheSession.Place.PositionX, 100);
    EXPECT_EQ(rig.TheSession.Place.PositionY, 100);
}

}  // namespace
}  // namespace zarn

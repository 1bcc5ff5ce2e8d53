#include "store/load_settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_registry.h"
#include "platform/testing/fake_system.h"
#include "platform/testing/golden_file.h"
#include "platform/data_files.h"
#include "res/option_table.h"
#include "session/effect_table.h"
#include "store/file_registry.h"
#include "store/settings_ops.h"
#include "store/store_layout.h"
#include "store/tests/load_services.h"
#include "store/tests/settings_writer.h"
#include "store/tests/temp_directory.h"

namespace zarn {
namespace {

using testing::FakeMenus;
using testing::FakeRegistry;
using testing::FakeSystem;
using testing::LoadServices;
using testing::TempDirectory;
using testing::WriteWholeFile;

const std::string Root = "Software\\Brenfold\\ZarnGame\\";
const std::string System = Root + "System", Option = Root + "Option", Files = Root + "Files";
const std::string NotWhite = Root + "Hiscore\\NotWhite", UseWhite = Root + "Hiscore\\UseWhite";

// "Option\\Level" for each write, in order.
std::vector<std::string> Written(const FakeRegistry& store) {
    std::vector<std::string> names;
    // Each write must go to a key below Root; substr throws if a key is shorter than Root.
    for (const auto& write : store.Writes) names.push_back(write.Key.substr(Root.size()) + "\\" + write.Name);
    return names;
}

// The values a first run writes, "Option\\Level" each, in the order of the golden file.
std::vector<std::string> DefaultLayout() {
    const std::string keyLine = "[HKEY_CURRENT_USER\\" + Root;
    std::istringstream golden(testing::ReadGolden("store/tests/golden/first_run_settings.reg"));
    std::vector<std::string> names;
    std::string key;
    for (std::string line; std::getline(golden, line);) {
        if (line.rfind(keyLine, 0) == 0 && line.back() == ']') key = line.substr(keyLine.size(), line.size() - keyLine.size() - 1);
        if (line.rfind('"', 0) == 0) names.push_back(key + "\\" + line.substr(1, line.find('"', 1) - 1));
    }
    return names;
}

// Writes in the order a file keeps them: a key's values in the order written, the keys
// in the layout's order. Which of two keys got a value first shows nowhere.
std::vector<std::string> InFileOrder(std::vector<std::string> writes) {
    std::vector<std::string> keys;
    for (const std::string& name : DefaultLayout()) {
        const std::string key = name.substr(0, name.rfind('\\'));
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    auto rank = [&](const std::string& name) {
        return std::find(keys.begin(), keys.end(), name.substr(0, name.rfind('\\'))) - keys.begin();
    };
    std::stable_sort(writes.begin(), writes.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return writes;
}

// The high scores by level and place, as the tables number them.
std::vector<std::string> ScoreNames() {
    std::vector<std::string> names;
    for (int level = 0; level < LevelCount; ++level) {
        for (int place = 0; place < PlaceCount; ++place) names.push_back(HighScoreName(level, place));
    }
    return names;
}

// The flag bits of the option rows that `wanted` picks.
template <typename Pick>
uint32_t FlagsOf(Pick wanted) {
    uint32_t flags = 0;
    for (const OptionRow& option : OptionTable) {
        if (option.Rule != ReadRule::InRange && wanted(option)) flags |= option.Bit;
    }
    return flags;
}
const uint32_t DefaultFlags = FlagsOf([](const OptionRow& option) { return option.Default != 0; });
const uint32_t FlippedFlags = FlagsOf([](const OptionRow& option) { return option.Default == 0; });

// What FillCurrentStore stores for an effect's file.
std::string StoredWave(Cue cue) { return "w" + std::to_string(static_cast<int32_t>(cue) + 1); }

// A store of the current layout holding values that differ from every default.
void FillCurrentStore(FakeRegistry& store) {
    store.PutDword(System, "Version", LayoutVersion);
    store.PutDword(System, "PositionX", static_cast<uint32_t>(-8));
    store.PutDword(System, "PositionY", 40);
    for (const OptionRow& option : OptionTable) {
        if (option.Rule != ReadRule::InRange) store.PutDword(Option, option.ValueName, option.Default == 0 ? 1 : 0);
    }
    store.PutDword(Option, "ExpandSize", 48);
    store.PutDword(Option, "Level", 1);
    store.PutString(Files, "BitmapFile1", "mine.bmp");
    for (Cue cue : Cues) store.PutString(Files, EffectOf(cue).ValueName, StoredWave(cue));
    store.PutString(Files, "MidiFile1", "song.mid");
    const std::vector<std::string> scores = ScoreNames();
    for (uint32_t i = 0; i < scores.size(); ++i) {
        store.PutDword(NotWhite, scores[i], 100 - i);
        store.PutDword(UseWhite, scores[i], 200 - i);
    }
}

class LoadSettingsTest : public ::testing::Test {
protected:
    LoadSettingsTest() {
        TheSession.Os.Registry = &Store;
        TheSession.Os.Menus = &Menu;
        TheSession.Os.SystemInfo = &Machine;
        TheSession.Options.Flags = 0xffffffff;  // the load starts from nothing
        Machine.Ticks = 123456;
        Machine.MenuBar = 19;
    }

    // The session holds pointers to these three fakes. Members are destroyed in reverse order, so
    // declaring it last lets the fakes outlive it.
    FakeRegistry Store;
    FakeMenus Menu;
    FakeSystem Machine;
    Session TheSession;
};

TEST_F(LoadSettingsTest, AFirstRunStoresTheWholeLayoutAndStartsOnTheDefaults) {
    LoadSettings(TheSession);

    std::vector<std::string> expected = {"System\\Version"};  // the 0 read back, before the default layout
    for (const std::string& name : DefaultLayout()) expected.push_back(name);
    EXPECT_EQ(InFileOrder(Written(Store)), expected);
    EXPECT_EQ(Store.Dword(System, "Version"), 212u);
    EXPECT_EQ(Store.String(Files, "MidiFile1"), "MARDEN.MID");  // no such file in /games

    EXPECT_EQ(TheSession.Options.Flags, DefaultFlags);  // no notice
    EXPECT_EQ(TheSession.Game.Level, 0);
    EXPECT_EQ(TheSession.Game.RowCount, 6);
    EXPECT_EQ(TheSession.Game.InitialColourCount, 4);
    EXPECT_EQ(TheSession.Game.Seed, 123456u);
    EXPECT_EQ(TheSession.Place.MenuBarHeight, 19);
    EXPECT_EQ(TheSession.Options.ExpandSize, 64);
    EXPECT_EQ(TheSession.Place.PositionX, 0);
    EXPECT_EQ(TheSession.Place.PositionY, 0);
    EXPECT_EQ(TheSession.Options.BaseTitle, "ZarnGame!");
    EXPECT_EQ(TheSession.Paths.TileSheetPath, "ZARN.BMP");
    for (Cue cue : Cues) EXPECT_EQ(TheSession.Paths.WavePath[cue], EffectOf(cue).DefaultFile) << static_cast<int32_t>(cue);
    EXPECT_EQ(TheSession.Paths.MusicPath, "MARDEN.MID");
    EXPECT_EQ(TheSession.Scores.HighlightPlace, -1);
    EXPECT_FALSE(TheSession.Effects.LastEffect);
    for (const auto& table : TheSession.Scores.HighScores)
        for (const auto& row : table)
            for (uint32_t score : row) EXPECT_EQ(score, 0u);

    EXPECT_TRUE(Menu.Calls.empty());  // the load reports in the flag word; the menus show it later
}

TEST_F(LoadSettingsTest, ACurrentStoreIsReadWithoutASingleWrite) {
    FillCurrentStore(Store);
    LoadSettings(TheSession);

    EXPECT_TRUE(Store.Writes.empty());
    EXPECT_EQ(TheSession.Options.Flags, FlippedFlags);
    EXPECT_EQ(TheSession.Place.PositionX, -8);
    EXPECT_EQ(TheSession.Place.PositionY, 40);
    EXPECT_EQ(TheSession.Options.ExpandSize, 48);
    EXPECT_EQ(TheSession.Game.RowCount, 8);
    EXPECT_EQ(TheSession.Game.InitialColourCount, 5);
    EXPECT_EQ(TheSession.Options.BaseTitle, "ZarnGame");
    EXPECT_EQ(TheSession.Paths.TileSheetPath, "mine.bmp");
    for (Cue cue : Cues) EXPECT_EQ(TheSession.Paths.WavePath[cue], StoredWave(cue));
    EXPECT_EQ(TheSession.Paths.MusicPath, "song.mid");
    for (uint32_t i = 0; i < LevelCount * PlaceCount; ++i) {
        EXPECT_EQ(TheSession.Scores.HighScores[0][i / PlaceCount][i % PlaceCount], 100 - i) << ScoreNames()[i];
        EXPECT_EQ(TheSession.Scores.HighScores[1][i / PlaceCount][i % PlaceCount], 200 - i) << ScoreNames()[i];
    }
    EXPECT_EQ(TheSession.Game.Level, 1);
}

// An empty Version means that the value is erased from the store, which is a different case from a
// stored 0.
struct MigrationCase {
    std::optional<uint32_t> Version;
    std::vector<std::string> Writes;  // "full" stands for the whole default layout
    bool Notice;
};

TEST_F(LoadSettingsTest, TheVersionMigrationWritesWhatItsTableSays) {
    // Layout 200 gets every sound's file anew, the effects' and the music's.
    std::vector<std::string> soundFiles = {"System\\Version"};
    for (Cue cue : Cues) soundFiles.push_back(std::string("Files\\") + EffectOf(cue).ValueName);
    soundFiles.push_back("Files\\MidiFile1");
    const std::vector<std::string> full = {"full"};
    const MigrationCase cases[] = {
        {212, {}, false},
        {205, {"System\\Version"}, false},
        {210, {"System\\Version"}, false},
        {211, {"System\\Version"}, false},
        {200, soundFiles, false},
        {0, full, false},
        // Every other value is there: a damaged store, not a first run.
        {std::nullopt, {"System\\Version"}, false},
        {1, full, true},
        {199, full, true},
        {201, full, true},
        {209, full, true},
        {213, full, true},
        {0xffffffff, full, true},
    };
    for (const MigrationCase& c : cases) {
        FakeRegistry store;
        FakeMenus menus;
        FillCurrentStore(store);
        if (c.Version) store.PutDword(System, "Version", *c.Version);
        else store.Erase(System, "Version");
        Session session;
        session.Os = TheSession.Os;
        session.Os.Registry = &store;
        session.Os.Menus = &menus;
        LoadSettings(session);

        std::vector<std::string> expected;
        for (const std::string& name : c.Writes) {
            if (name != "full") expected.push_back(name);
            else for (const std::string& value : DefaultLayout()) expected.push_back(value);
        }
        std::string version = c.Version ? std::to_string(*c.Version) : "missing";
        EXPECT_EQ(InFileOrder(Written(store)), expected) << version;
        EXPECT_EQ(HasFlag(session.Options, SettingsRenewedNotice), c.Notice) << version;
        EXPECT_EQ(store.Dword(System, "Version"), 212u) << version;
        bool reset = !c.Writes.empty() && c.Writes.back() == "full";
        bool soundReset = reset || c.Version == 200u;
        // What was written is the default, in the store and in memory; the rest is kept.
        for (Cue cue : Cues) {
            EXPECT_EQ(session.Paths.WavePath[cue], soundReset ? EffectOf(cue).DefaultFile : StoredWave(cue)) << version;
        }
        EXPECT_EQ(session.Paths.MusicPath, soundReset ? "MARDEN.MID" : "song.mid") << version;
        EXPECT_EQ(session.Paths.TileSheetPath, reset ? "ZARN.BMP" : "mine.bmp") << version;
        EXPECT_EQ(session.Game.Level, reset ? 0 : 1) << version;
        EXPECT_EQ(session.Place.PositionX, reset ? 0 : -8) << version;
        EXPECT_EQ(session.Scores.HighScores[1][0][0], reset ? 0u : 200u) << version;
        EXPECT_EQ(store.Dword(UseWhite, "Begin1"), reset ? 0u : 200u) << version;
    }
}

TEST_F(LoadSettingsTest, ADeletedTopMostIsTheOnlyValueWritten) {
    // Version stays at 212, so no migration runs and the one write comes from reading TopMost
    // itself.
    FillCurrentStore(Store);
    Store.Erase(Option, "TopMost");
    LoadSettings(TheSession);
    EXPECT_EQ(Written(Store), std::vector<std::string>{"Option\\TopMost"});
    EXPECT_EQ(Store.Dword(Option, "TopMost"), 0u);
    EXPECT_FALSE(HasFlag(TheSession.Options, TopMost));
}

// Only Expand means "non-zero"; the others mean "exactly 1". A 2 stays stored.
TEST_F(LoadSettingsTest, OptionsStoredAsTwo) {
    const struct {
        const char* Name;
        uint32_t Bit;
        bool OnAtTwo;
    } options[] = {
        {"Expand", Expand, true}, {"TopMost", TopMost, false}, {"WhiteBlock", WhiteBlock, false},
        {"WaveSound", WaveSound, false}, {"MidiSound", MidiSound, false},
    };
    FillCurrentStore(Store);
    for (const auto& option : options) Store.PutDword(Option, option.Name, 2);
    LoadSettings(TheSession);
    for (const auto& option : options) EXPECT_EQ(HasFlag(TheSession.Options, option.Bit), option.OnAtTwo) << option.Name;
    EXPECT_EQ(TheSession.Options.BaseTitle, "ZarnGame");
    EXPECT_TRUE(Store.Writes.empty());
    EXPECT_EQ(Store.Dword(Option, "WhiteBlock"), 2u);
}

TEST_F(LoadSettingsTest, TheLevelSetsItsRowsAndColours) {
    for (uint32_t level : {0u, 1u, 2u}) {
        FakeRegistry store;
        FakeMenus menus;
        FillCurrentStore(store);
        store.PutDword(Option, "Level", level);
        Session session;
        session.Os = TheSession.Os;
        session.Os.Registry = &store;
        session.Os.Menus = &menus;
        LoadSettings(session);
        EXPECT_EQ(session.Game.Level, static_cast<int32_t>(level));
        // Each level adds two rows and one colour: level 0 gives 6 and 4, level 2 gives 10 and 6.
        EXPECT_EQ(session.Game.RowCount, 6 + 2 * static_cast<int32_t>(level));
        EXPECT_EQ(session.Game.InitialColourCount, 4 + static_cast<int32_t>(level));
    }
}

// Numbers the program cannot use are taken as unreadable: default in memory and store.
TEST_F(LoadSettingsTest, ALevelOrCellSizeOutOfRangeFallsBackToItsDefault) {
    struct Case {
        const char* Name;
        uint32_t Stored;
        uint32_t Used;
    };
    // A large ExpandSize is kept: the layout's fit test greys what the screen cannot hold.
    for (Case c : {Case{"Level", LevelCount, 0}, Case{"Level", 0xffffffff, 0}, Case{"ExpandSize", 0, 64},
                   Case{"ExpandSize", 0x80000000, 64}, Case{"ExpandSize", 0xffffffc0, 64}, Case{"ExpandSize", 1025, 1025},
                   Case{"ExpandSize", 0x7fffffff, 0x7fffffff}, Case{"ExpandSize", 1, 1}}) {
        FakeRegistry store;
        FakeMenus menus;
        FillCurrentStore(store);
        store.PutDword(Option, c.Name, c.Stored);
        Session session;
        session.Os = TheSession.Os;
        session.Os.Registry = &store;
        session.Os.Menus = &menus;
        LoadSettings(session);
        int32_t used = std::string(c.Name) == "Level" ? session.Game.Level : session.Options.ExpandSize;
        EXPECT_EQ(used, static_cast<int32_t>(c.Used)) << c.Name << " " << c.Stored;
        EXPECT_EQ(store.Dword(Option, c.Name), c.Used) << c.Name << " " << c.Stored;
        EXPECT_EQ(store.Writes.size(), c.Stored == c.Used ? 0u : 1u) << c.Name << " " << c.Stored;
    }
    FillCurrentStore(Store);
    Store.PutDword(Option, "Level", 9);
    LoadSettings(TheSession);
    EXPECT_EQ(TheSession.Game.Level, 0);
    EXPECT_EQ(TheSession.Game.RowCount, 6);
}

TEST_F(LoadSettingsTest, ACommandTailWinsAndBitmapFile1IsLeftAlone) {
    FillCurrentStore(Store);
    // With the value gone, reading BitmapFile1 would write its default back. The empty write list
    // therefore shows that a command tail keeps the load from reading it.
    Store.Erase(Files, "BitmapFile1");
    TheSession.Paths.CommandTail = "\"/tmp/my pattern.bmp\"";
    LoadSettings(TheSession);
    EXPECT_EQ(TheSession.Paths.TileSheetPath, "\"/tmp/my pattern.bmp\"");
    EXPECT_TRUE(Store.Writes.empty());
    EXPECT_FALSE(Store.String(Files, "BitmapFile1"));

    // One that no path buffer holds is refused rather than cut to another file's name.
    TheSession.Paths.CommandTail = std::string(256, 'p');
    // The refused tail leaves an empty path: neither the path from the load above nor the default
    // bitmap takes its place, and BitmapFile1 is still not written.
    LoadSettings(TheSession);
    EXPECT_EQ(TheSession.Paths.TileSheetPath, "");
    EXPECT_TRUE(Store.Writes.empty());
}

TEST_F(LoadSettingsTest, AMissingMidiFile1BecomesTheMusicInTheCurrentDirectory) {
    TempDirectory here;
    WriteWholeFile(here / "MARDEN.MID", "MThd");
    FillCurrentStore(Store);
    Store.Erase(Files, "MidiFile1");
    // The current directory comes from the fake machine, so the test never changes the directory
    // of its own process.
    Machine.Directory = here.Path;
    LoadSettings(TheSession);
    EXPECT_EQ(TheSession.Paths.MusicPath, here / "MARDEN.MID");
    EXPECT_EQ(Written(Store), std::vector<std::string>{"Files\\MidiFile1"});
    // The path with its directory is stored, not the bare name that the load stores when the music
    // is not found there.
    EXPECT_EQ(Store.String(Files, "MidiFile1"), here / "MARDEN.MID");
}

// Without the music in the current directory the bare name is stored, and the lookup
// finds the shipped music wherever the data folder is at the time it is opened.
TEST(DefaultMidiPath, IsTheCurrentDirectorysMusicOrElseTheBareName) {
    TempDirectory here, shipped, empty;
    WriteWholeFile(here / "MARDEN.MID", "MThd");
    WriteWholeFile(shipped / "MARDEN.MID", "MThd");
    // The loop below adds a slash and at most 40 letters per pass, and on the last pass just what
    // is left, so the length ends at exactly 245. "/MARDEN.MID" adds 11 more, which makes the 256.
    std::string deep = here.Path;  // a folder that holds the music at a path of 256 bytes
    while (deep.size() < 245) deep += "/" + std::string(std::min<size_t>(40, 245 - deep.size() - 1), 'd');
    std::filesystem::create_directories(deep);
    WriteWholeFile(deep + "/MARDEN.MID", "MThd");
    // Only the given directory counts. The "gone" case lies under a folder that does hold the
    // music, and the answer is still the bare name.
    const std::pair<std::string, std::string> cases[] = {
        {here.Path, here / "MARDEN.MID"},
        {empty.Path, "MARDEN.MID"},
        {shipped.Path + "/gone", "MARDEN.MID"},
        {"/", "MARDEN.MID"},
        {"", "MARDEN.MID"},
        {deep, "MARDEN.MID"},  // 256 bytes would not fit the buffer
    };
    for (const auto& [directory, expected] : cases) EXPECT_EQ(BuildDefaultMidiPath(directory), expected) << directory;
    EXPECT_EQ(ResolveDataFile(BuildDefaultMidiPath(empty.Path), shipped.Path), shipped / "MARDEN.MID");
}

TEST_F(LoadSettingsTest, AStoreThatCannotBeOpenedRunsOnTheDefaultsAndStoresNothing) {
    FillCurrentStore(Store);
    Store.Unusable = true;
    LoadSettings(TheSession);
    EXPECT_FALSE(TheSession.Keys.RootKey);
    EXPECT_FALSE(TheSession.Keys.UseWhiteKey);
    EXPECT_TRUE(Store.Writes.empty());
    EXPECT_EQ(TheSession.Options.Flags, DefaultFlags);  // Version reads as 0: no notice
    EXPECT_EQ(TheSession.Paths.TileSheetPath, "ZARN.BMP");
    EXPECT_EQ(TheSession.Scores.HighScores[1][0][0], 0u);
}

// A file that lost Version, or never had it read, but holds the player's values: each
// readable value is kept, only what is missing gets its default, and no notice is due.
TEST(LoadSettingsFromFile, ADamagedFileKeepsEveryValueThatReads) {
    SettingsTree tree;
    auto put = [&](const std::string& key, const std::string& name, uint32_t n) {
        EnsureKey(tree, key)[name] = {RegDword, std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)}};
    };
    put(System, "Version", 212);
    put(System, "PositionX", 40);
    put(System, "PositionY", 30);
    for (const char* name : {"Expand", "TopMost", "WhiteBlock"}) put(Option, name, 0);
    put(Option, "Level", 1);
    EnsureKey(tree, Files)["BitmapFile1"] = {RegSz, std::string("mine.bmp") + '\0'};
    for (const std::string& name : ScoreNames()) put(UseWhite, name, 0);
    put(UseWhite, "Begin1", 42);
    // As the program wrote it so far: keys in name order, System last.
    const std::string written = SerialiseSettings(tree);
    const std::string versionLine = "\"Version\"=dword:000000d4\n";
    ASSERT_NE(written.find(versionLine), std::string::npos);
    std::string sevenDigits = written;
    sevenDigits.replace(sevenDigits.find(versionLine), versionLine.size(), "\"Version\"=dword:00000d4\n");
    std::string systemFirst = written.substr(written.find("[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\System]"));
    systemFirst = "\xEF\xBB\xBF" + systemFirst + written.substr(0, written.find("\n[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\System]"));
    // Only the scores left, and a Version that does not read.
    std::string scoresOnly = written.substr(written.find("[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Hiscore"));
    scoresOnly = scoresOnly.substr(0, scoresOnly.find("\n[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Option]"));
    scoresOnly += "\n[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\System]\n\"Version\"=dword:000000";
    struct Case {
        const char* Name;
        std::string Text;
        bool PositionKept;
        bool OptionsKept = true;
    };
    const Case cases[] = {
        {"cut short before System", written.substr(0, written.find("\"TopMost\"")), false},
        {"a Version of seven digits", sevenDigits, true},
        {"a byte order mark before System", systemFirst, true},
        {"only the high scores", scoresOnly, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDirectory dir;
        WriteWholeFile(dir / "settings.reg", c.Text);
        FileRegistry files(dir.Path);
        LoadServices services;
        Session session;
        services.Load(session, files);
        EXPECT_FALSE(HasFlag(session.Options, SettingsRenewedNotice));
        EXPECT_EQ(session.Scores.HighScores[1][0][0], 42u);
        EXPECT_EQ(session.Game.Level, c.OptionsKept ? 1 : 0);
        EXPECT_EQ(session.Paths.TileSheetPath, c.OptionsKept ? "mine.bmp" : "ZARN.BMP");
        EXPECT_EQ(session.Place.PositionX, c.PositionKept ? 40 : 0);
        for (Cue cue : Cues) {  // missing before: its default now
            EXPECT_EQ(session.Paths.WavePath[cue], EffectOf(cue).DefaultFile) << static_cast<int32_t>(cue);
        }
        KeyHandle system = OpenKey(files, files.CurrentUser(), System);
        KeyHandle useWhite = OpenKey(files, files.CurrentUser(), UseWhite);
        EXPECT_EQ(ReadDword(files, system, "Version", 0), 212u);
        EXPECT_EQ(ReadDword(files, useWhite, "Begin1", 0), 42u);
    }
}

// The file a first start writes, whole: its keys, values, defaults, order and header.
TEST(LoadSettingsFromFile, AFirstRunWritesTheGoldenFile) {
    TempDirectory dir;
    FileRegistry files(dir.Path);
    LoadServices services;
    Session session;
    services.Load(session, files);
    EXPECT_TRUE(testing::MatchesGolden("store/tests/golden/first_run_settings.reg",
                                       testing::ReadWholeFile(dir / "settings.reg")));
}

// The value names of the high scores, a place a line, in the order the tables keep them.
TEST(HighScoreNames, AreTheirGolden) {
    std::string names;
    for (int level = 0; level < LevelCount; ++level) {
        for (int place = 0; place < PlaceCount; ++place) names += std::string(HighScoreName(level, place)) + "\n";
    }
    EXPECT_TRUE(testing::MatchesGolden("store/tests/golden/high_score_names.txt", names));
}

// A file with nothing of ours in it is a first run: the whole layout is written after
// the lines that were there, and no notice is due.
TEST(LoadSettingsFromFile, AFileWithNoValueOfOursIsAFirstRun) {
    TempDirectory dir;
    const std::string foreign = "; kept by hand\n[Software\\Other]\n\"Level\"=dword:00000002\n";
    WriteWholeFile(dir / "settings.reg", foreign);
    FileRegistry files(dir.Path);
    LoadServices services;
    Session session;
    services.Load(session, files);
    EXPECT_FALSE(HasFlag(session.Options, SettingsRenewedNotice));
    // The foreign key has a Level of 2, so a 0 here shows that the load looked under its own key
    // only.
    EXPECT_EQ(session.Game.Level, 0);
    const std::string text = testing::ReadWholeFile(dir / "settings.reg");
    EXPECT_EQ(text.substr(0, foreign.size()), foreign);
    // Version leads, so that a file cut short keeps it.
    EXPECT_EQ(text.substr(foreign.size()).rfind("\n[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\System]\n"
                                              "\"Version\"=dword:000000d4\n", 0), 0u);
    EXPECT_NE(text.find("\"Expert5\"=dword:00000000"), std::string::npos);
}

// The same scenarios through the real file: a path too long for its buffer takes its
// default, on a line after the person's line, which stays; and a second start on a
// current file does not touch it.
TEST(LoadSettingsFromFile, ATooLongPathKeepsItsLineBesideItsDefaultAndACurrentFileIsNotRewritten) {
    TempDirectory dir;
    LoadServices services;
    {
        FileRegistry files(dir.Path);
        Session session;
        services.Load(session, files);
        ASSERT_GT(files.Replacements(), 0u);
    }
    struct Case {
        const char* Name;
        const char* Default;
        std::string Stored;
    };
    const Case cases[] = {
        {"WaveFile1", "ZN_START.WAV", std::string(300, 'w')},
        {"BitmapFile1", "ZARN.BMP", std::string(1 << 20, 'b')},
    };
    std::string path = dir / "settings.reg";
    std::string text = testing::ReadWholeFile(path);
    for (const Case& c : cases) {
        size_t at = text.find("\"" + std::string(c.Default) + "\"");
        ASSERT_NE(at, std::string::npos) << c.Default;
        text.replace(at, std::strlen(c.Default) + 2, "\"" + c.Stored + "\"");
    }
    WriteWholeFile(path, text);
    {
        FileRegistry files(dir.Path);
        Session session;
        services.Load(session, files);
        EXPECT_EQ(session.Paths.WavePath[Cue::Start], "ZN_START.WAV");
        EXPECT_EQ(session.Paths.TileSheetPath, "ZARN.BMP");
        EXPECT_EQ(files.Replacements(), 1u);  // both defaults in one
        const std::string after = testing::ReadWholeFile(path);
        for (const Case& c : cases) {
            const std::string name = "\"" + std::string(c.Name) + "\"=";
            EXPECT_NE(after.find(name + "\"" + c.Stored + "\"\n" + name + "\"" + c.Default + "\"\n"), std::string::npos)
                << c.Name;
        }
    }
    struct stat before {}, after {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    FileRegistry files(dir.Path);
    Session session;
    services.Load(session, files);
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(files.Replacements(), 0u);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

}  // namespace
}  // namespace zarn

// What the store costs the disk: one replacement of the file for each command, none that
// makes a file the next start refuses, and no read of a file that has not changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/testing/one_by_one_registry.h"
#include "store/file_registry.h"
#include "store/high_scores.h"
#include "store/settings_ops.h"
#include "store/tests/load_services.h"
#include "store/tests/temp_directory.h"

namespace zarn {
namespace {

using testing::LoadServices;
using testing::ReadWholeFile;
using testing::TempDirectory;
using testing::WriteWholeFile;

const std::string Header = "[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\";

// A command on the store of a loaded session.
using Command = std::function<void(Session&, Registry&)>;

// Runs the load, then `command`, on a copy of `stored` ("" for no file); the file after.
std::string RunOn(const std::string& stored, bool oneByOne, const Command& command, uint64_t& replacements) {
    TempDirectory dir;
    if (!stored.empty()) WriteWholeFile(dir / "settings.reg", stored);
    FileRegistry files(dir.Path);
    OneByOneRegistry separate(files);
    Registry& store = oneByOne ? static_cast<Registry&>(separate) : files;
    LoadServices services;
    Session session;
    services.Load(session, store);
    if (command) command(session, store);
    replacements = files.Replacements();
    return ReadWholeFile(dir / "settings.reg");
}

TEST(WriteSteps, EachCommandIsOneReplacementWithTheBytesItsWritesMadeOneByOne) {
    const std::string current = [] {
        uint64_t ignored = 0;
        return RunOn("", false, {}, ignored);
    }();
    // Two scores in each table.
    std::string withScores = current;
    for (const std::string name : {"\"Begin1\"=", "\"Middle2\"="}) {
        for (size_t at = withScores.find(name); at != std::string::npos; at = withScores.find(name, at + 1)) {
            withScores.replace(at + name.size(), 14, "dword:000004d2");
        }
    }
    auto versioned = [&](const char* version) {
        std::string text = current;
        text.replace(text.find("dword:000000d4"), 14, version);
        return text;
    };
    const Command load;
    const Command reset = [](Session& session, Registry& store) {
        EmptyHighScoreTable(store, {session.Options, session.Keys, session.Scores});
    };
    struct Case {
        const char* Name;
        std::string Stored;
        Command Then;
        uint64_t Replacements;  // with the writes gathered
    };
    const Case cases[] = {
        {"a first start", "", load, 1},
        {"a migration from layout 200", versioned("dword:000000c8"), load, 1},
        {"the layout of another version renewed", versioned("dword:000000c7"), load, 1},
        {"a file of a person, damaged",
         "; mine\n" + Header + "Option]\n\"Level\"=dword:zz\n\"Expand\"=dword:00000001\n" + Header +
             "Files]\n\"WaveFile2\"=\"" + std::string(300, 'w') + "\"\n",
         load, 1},
        {"a high-score reset", withScores, reset, 1},
        {"a reset of a table already empty", current, reset, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        uint64_t gathered = 0, oneByOne = 0;
        const std::string batched = RunOn(c.Stored, false, c.Then, gathered);
        const std::string separate = RunOn(c.Stored, true, c.Then, oneByOne);
        EXPECT_EQ(gathered, c.Replacements);
        EXPECT_GE(oneByOne, gathered);
        EXPECT_EQ(batched, separate);
    }
}

// Reads in a gathering see its writes; a read-modify-write in one stores what came before.
TEST(WriteSteps, AGatheringIsSeenByItsReadsAndStoredWholeAtItsEnd) {
    TempDirectory dir;
    FileRegistry files(dir.Path);
    KeyHandle key = OpenKey(files, files.CurrentUser(), "Software\\Brenfold\\ZarnGame\\Option");
    {
        WriteBatch outer(files);
        WriteDword(files, key, "Level", 2);
        {
            WriteBatch inner(files);
            WriteString(files, key, "Name", "mine");
        }
        EXPECT_EQ(files.Replacements(), 0u);  // the inner end does not store
        EXPECT_EQ(ReadDword(files, key, "Level", 0), 2u);
        EXPECT_EQ(ReadString(files, key, "Name", ""), "mine");
        EXPECT_TRUE(outer.End());
    }
    EXPECT_EQ(files.Replacements(), 1u);
    {
        WriteBatch batch(files);
        WriteDword(files, key, "Level", 1);
        std::string_view names[] = {"Level"};
        std::optional<std::string> seen;
        files.UpdateValues(key, names, [&](const auto& current) {
            seen = current[0];
            return std::vector<ValueWrite>{};
        });
        EXPECT_EQ(seen, DataOfDword(1));
        EXPECT_EQ(files.Replacements(), 2u);
    }
    FileRegistry again(dir.Path);
    KeyHandle reopened = OpenKey(again, again.CurrentUser(), "Software\\Brenfold\\ZarnGame\\Option");
    EXPECT_EQ(ReadDword(again, reopened, "Level", 0), 1u);
    EXPECT_EQ(ReadString(again, reopened, "Name", ""), "mine");
}

// A file at the cap, holding values and missing one: the default it would add does not
// fit, so it counts for this run, the file stays as it is and every later start reads it.
// A write that keeps the size still goes through.
TEST(WriteSteps, NoWriteMakesAFileLargerThanTheReaderTakes) {
    TempDirectory dir;
    std::string text;
    {
        uint64_t ignored = 0;
        text = RunOn("", false, {}, ignored);
    }
    text.replace(text.find("\"Level\"=dword:00000000"), 22, "\"Level\"=dword:00000002");
    text.replace(text.find("\"Begin1\"=dword:00000000"), 23, "\"Begin1\"=dword:000004d2");
    text.erase(text.find("\"TopMost\"=dword:00000000\n"), 25);
    text += "\n;";
    text.append(MaxSettingsBytes - text.size() - 1, ' ');
    text += '\n';
    ASSERT_EQ(text.size(), MaxSettingsBytes);
    WriteWholeFile(dir / "settings.reg", text);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the first start" : "a later start");
        FileRegistry files(dir.Path);
        LoadServices services;
        Session session;
        services.Load(session, files);
        EXPECT_EQ(session.Game.Level, 2);
        EXPECT_EQ(session.Scores.HighScores[0][0][0], 1234u);
        EXPECT_EQ(files.Replacements(), 0u);
        EXPECT_TRUE(ReadWholeFile(dir / "settings.reg") == text);
    }
    // A refusal leaves the file as the store holds it: nothing to read again.
    FileRegistry files(dir.Path, FileRegistry::DefaultLockWaitMs, /*fileTickNs=*/0);
    KeyHandle key = OpenKey(files, files.CurrentUser(), "Software\\Brenfold\\ZarnGame\\Option");
    EXPECT_FALSE(WriteDwords(files, key, {{"TopMost", 1}}));
    EXPECT_TRUE(WriteDwords(files, key, {{"Level", 1}}));
    EXPECT_EQ(files.Reads(), 1u);
    EXPECT_EQ(ReadWholeFile(dir / "settings.reg").size(), MaxSettingsBytes);
    EXPECT_EQ(files.Replacements(), 1u);
}

// A write reads the file again only when it may have changed: not after the store's own
// write once the file's clock has moved on, always after another copy's, and always
// within the tick of the file's last change, where another's write may not show.
TEST(WriteSteps, AWriteReadsTheFileAgainOnlyWhenItMayHaveChanged) {
    TempDirectory dir;
    const char option[] = "Software\\Brenfold\\ZarnGame\\Option";
    FileRegistry settled(dir.Path, FileRegistry::DefaultLockWaitMs, /*fileTickNs=*/0);
    KeyHandle key = OpenKey(settled, settled.CurrentUser(), option);
    WriteDword(settled, key, "A", 1);
    WriteDword(settled, key, "A", 2);
    const uint64_t reads = settled.Reads();
    WriteDword(settled, key, "A", 3);
    EXPECT_EQ(ReadDword(settled, key, "A", 0), 3u);
    EXPECT_EQ(settled.Reads(), reads);

    FileRegistry other(dir.Path);
    KeyHandle otherKey = OpenKey(other, other.CurrentUser(), option);
    WriteDword(other, otherKey, "B", 7);
    WriteDword(settled, key, "A", 4);
    EXPECT_EQ(settled.Reads(), reads + 1);
    FileRegistry third(dir.Path);
    KeyHandle thirdKey = OpenKey(third, third.CurrentUser(), option);
    EXPECT_EQ(ReadDword(third, thirdKey, "B", 0), 7u);
    EXPECT_EQ(ReadDword(third, thirdKey, "A", 0), 4u);

    // Seconds of file clock: the file written a moment ago is read again.
    const uint64_t before = third.Reads();
    WriteDword(third, thirdKey, "A", 5);
    WriteDword(third, thirdKey, "A", 6);
    EXPECT_EQ(third.Reads(), before + 2);
}

}  // namespace
}  // namespace zarn

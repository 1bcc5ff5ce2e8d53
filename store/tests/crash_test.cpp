// The settings file against processes that die at any moment and copies that write at
// the same time. Child processes are forked and end with _exit or SIGKILL.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "store/file_registry.h"
#include "store/high_scores.h"
#include "store/settings_ops.h"
#include "store/store_layout.h"
#include "store/tests/load_services.h"
#include "store/tests/temp_directory.h"

namespace zarn {
namespace {

using testing::TempDirectory;

constexpr char KeyPath[] = "Software\\Brenfold\\ZarnGame\\Files";

std::string TextFor(uint32_t n) { return "step " + std::to_string(n) + " " + std::string(200, 'a' + n % 26); }

KeyHandle OpenFiles(FileRegistry& files) { return OpenKey(files, files.CurrentUser(), KeyPath); }

// Writes Text(n) and then Counter n for n = 1, 2, ... until it is killed.
[[noreturn]] void WriteForever(const std::string& directory) {
    FileRegistry files(directory);
    KeyHandle key = OpenFiles(files);
    uint32_t n = ReadDword(files, key, "Counter", 0);
    for (;;) {
        ++n;
        WriteString(files, key, "Text", TextFor(n));
        WriteDword(files, key, "Counter", n);
    }
}

// Polls (reading only) until the writer has stored a counter above `counter`, for 5 s at most.
void WaitForCounterAbove(const std::string& directory, uint32_t counter) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        FileRegistry files(directory);
        uint32_t stored = 0, type = 0, size = sizeof stored;
        if (QueryValue(files, OpenFiles(files), "Counter", type, &stored, size) && stored > counter) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs `copy` in that many child processes at once, as copies of the game started
// together, and waits until each has ended cleanly.
void RunCopies(int copies, const std::function<void(int)>& copy) {
    std::vector<pid_t> children;
    for (int n = 0; n < copies; ++n) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            copy(n);
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

TEST(SettingsFileCrash, AKillAtAnyMomentLeavesTheOldOrTheNewFile) {
    TempDirectory dir;
    {
        FileRegistry files(dir.Path);
        KeyHandle key = OpenFiles(files);
        for (int i = 0; i < 30; ++i) WriteDword(files, key, "Keep" + std::to_string(i), 1000 + i);
        WriteString(files, key, "Text", TextFor(0));
        WriteDword(files, key, "Counter", 0);
    }
    std::mt19937 random(20240607);
    uint32_t lastCounter = 0;
    int kills = 0;
    for (int round = 0; round < 150; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(dir.Path);
        // On a loaded machine a child may not finish one write within the random delay;
        // every tenth round waits for it to get somewhere first, so the kills also land
        // on a file that keeps changing.
        if (round % 10 == 0) WaitForCounterAbove(dir.Path, lastCounter);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;

        SettingsSnapshot snapshot = ReadSettingsFile(dir / "settings.reg");
        ASSERT_EQ(snapshot.Parsed.BadLines, 0u) << "round " << round;
        FileRegistry files(dir.Path);
        KeyHandle key = OpenFiles(files);
        for (int i = 0; i < 30; ++i) {
            ASSERT_EQ(ReadDword(files, key, "Keep" + std::to_string(i), 0), 1000u + i) << "round " << round;
        }
        uint32_t counter = ReadDword(files, key, "Counter", 0);
        ASSERT_GE(counter, lastCounter) << "round " << round;
        lastCounter = counter;
        // The text is written first, so it is either the counter's own or the next one.
        std::string text = ReadString(files, key, "Text", "");
        ASSERT_TRUE(text == TextFor(counter) || text == TextFor(counter + 1)) << "round " << round << ": " << text;
        ASSERT_EQ(files.Replacements(), 0u);  // reading the values back wrote nothing
    }
    EXPECT_EQ(kills, 150);
    EXPECT_GT(lastCounter, 0u);
    // What the killed writers left is gone after the next start's first write.
    FileRegistry files(dir.Path);
    WriteDword(files, OpenFiles(files), "Counter", lastCounter + 1);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.reg", "settings.reg.lock"}));
}

// Also when they all start facing a pipe at the lock's name, which each of them may try
// to take away.
TEST(SettingsFileCrash, CopiesWritingAtOnceLoseNoValue) {
    for (bool planted : {false, true}) {
        SCOPED_TRACE(planted ? "a pipe at the lock's name" : "nothing planted");
        TempDirectory dir;
        if (planted) {
            ASSERT_EQ(::mkfifo((dir / "settings.reg.lock").c_str(), 0600), 0);
        }
        constexpr int Copies = 4, Values = 40;
        RunCopies(Copies, [&](int copy) {
            FileRegistry files(dir.Path);
            KeyHandle key = OpenFiles(files);
            for (int i = 0; i < Values; ++i) {
                std::string name = "Copy" + std::to_string(copy) + "_" + std::to_string(i);
                WriteDword(files, key, name, static_cast<uint32_t>(copy * 1000 + i));
            }
        });
        FileRegistry files(dir.Path);
        KeyHandle key = OpenFiles(files);
        for (int copy = 0; copy < Copies; ++copy) {
            for (int i = 0; i < Values; ++i) {
                std::string name = "Copy" + std::to_string(copy) + "_" + std::to_string(i);
                EXPECT_EQ(ReadDword(files, key, name, 0xdead), static_cast<uint32_t>(copy * 1000 + i)) << name;
            }
        }
        EXPECT_EQ(files.Replacements(), 0u);
    }
}

// Each copy of the game loads its own tables and then finishes games while the others do:
// every score that belongs in the top five is there at the end, in order.
TEST(SettingsFileCrash, CopiesFinishingGamesAtOnceLoseNoHighScore) {
    TempDirectory dir;
    constexpr int Copies = 3, Games = 20;
    testing::LoadServices services;
    {
        FileRegistry files(dir.Path);
        Session firstRun;
        services.Load(firstRun, files);
    }
    RunCopies(Copies, [&](int copy) {
        FileRegistry files(dir.Path);
        Session session;
        services.Load(session, files);
        const HighScoreParts table{session.Options, session.Keys, session.Scores};
        for (int game = 0; game < Games; ++game) InsertHighScore(*session.Os.Registry, table, 1, copy + Copies * game);
    });
    FileRegistry files(dir.Path);
    KeyHandle key = OpenKey(files, files.CurrentUser(), "Software\\Brenfold\\ZarnGame\\Hiscore\\UseWhite");
    std::vector<uint32_t> row;
    for (int place = 0; place < PlaceCount; ++place) row.push_back(ReadDword(files, key, HighScoreName(1, place), 0xdead));
    const uint32_t best = Copies * Games - 1;
    EXPECT_EQ(row, (std::vector<uint32_t>{best, best - 1, best - 2, best - 3, best - 4}));
}

}  // namespace
}  // namespace zarn

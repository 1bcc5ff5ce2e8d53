/*
 * Runs FileRegistry against real files, with a fresh temporary directory for each test of it. Most
 * tests open a Store, go through the ReadDword and WriteDword helpers or QueryValue and SetValue,
 * and then look at the file from outside: its text, inode, stamp or mode. Replacements() counts
 * how often that one instance has replaced the file, which is how a test shows that nothing was
 * written. A ReadDword that finds no usable value stores its default, so a test that must not
 * touch the file asks through QueryValue instead.
 */
#include "store/file_registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "store/settings_ops.h"
#include "store/tests/temp_directory.h"

namespace zarn {
namespace {

using testing::ReadWholeFile;
using testing::TempDirectory;
using testing::WriteWholeFile;

// Relative to the current user's root. The program writes the header with HKEY_CURRENT_USER in
// front, yet the tests below also open this key from headers without it, and the parsed tree lists
// it without the prefix.
constexpr char Option[] = "Software\\Brenfold\\ZarnGame\\Option";

// One start of the program: a new instance with the Option key opened on it. Two of them on one
// directory stand for two running copies. Key is null when the folder or the file cannot be used,
// and opening it replaces nothing by itself. Files is declared before Key because the handle comes
// from it.
struct Store {
    explicit Store(const std::string& directory) : Files(directory) {
        Key = Files.CreateKey(Files.CurrentUser(), Option);
    }
    FileRegistry Files;
    KeyHandle Key;
};

// A replacement puts another file at the path, so an inode that stays the same shows the file was
// left in place, which equal contents would not. Gives 0 when stat fails.
uint64_t InodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(FileRegistry, WhatOneRunWritesTheNextRunReads) {
    TempDirectory dir;
    {
        Store first(dir.Path + "/zarngame");
        WriteDword(first.Files, first.Key, "Level", 2);
        // The frame may lie left of the screen: -20 is stored as 0xffffffec and has to come back
        // as -20 after the cast.
        WriteDword(first.Files, first.Key, "PositionX", static_cast<uint32_t>(-20));
        WriteString(first.Files, first.Key, "Pattern", "/home/me/模様.bmp");
    }
    std::string text = ReadWholeFile(dir.Path + "/zarngame/settings.reg");
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Option]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Level\"=dword:00000002\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Pattern\"=\"/home/me/模様.bmp\"\n"), std::string::npos) << text;

    Store second(dir.Path + "/zarngame");
    EXPECT_EQ(ReadDword(second.Files, second.Key, "Level", 0), 2u);
    EXPECT_EQ(static_cast<int32_t>(ReadDword(second.Files, second.Key, "PositionX", 0)), -20);
    EXPECT_EQ(ReadString(second.Files, second.Key, "Pattern", ""), "/home/me/模様.bmp");
    // All three values were found, so no default was written back and the reads cost no write.
    EXPECT_EQ(second.Files.Replacements(), 0u);
}

TEST(FileRegistry, AQueryFailsWhenTheDataDoesNotFitTheBuffer) {
    TempDirectory dir;
    // The cases sit on both sides of each limit. "Five" has the number type, 4, but five bytes, so
    // a reader with a 4-byte buffer must be refused rather than given a part. Text counts its
    // closing zero: 255 letters make 256 bytes and fit a 256-byte buffer, 256 letters make 257 and
    // do not.
    WriteWholeFile(dir / "settings.reg",
                   "[Software\\Brenfold\\ZarnGame\\Option]\n"
                   "\"Four\"=dword:00000001\n"
                   "\"Five\"=hex(4):01,00,00,00,00\n"
                   "\"Text255\"=\"" + std::string(255, 'a') + "\"\n"
                   "\"Text256\"=\"" + std::string(256, 'a') + "\"\n");
    Store store(dir.Path);
    struct Case {
        const char* Name;
        uint32_t Buffer;
        bool Fits;
        uint32_t DataSize;
    };
    for (Case c : {Case{"Four", 4, true, 4}, Case{"Five", 4, false, 5}, Case{"Text255", 256, true, 256},
                   Case{"Text256", 256, false, 257}}) {
        std::string buffer(c.Buffer, '\0');
        uint32_t type = 0, size = c.Buffer;
        EXPECT_EQ(store.Files.QueryValue(store.Key, c.Name, type, buffer.data(), size), c.Fits) << c.Name;
        // The size is set to what the value needs even when the query fails, so a caller can tell
        // a value that is too long from one that fits.
        EXPECT_EQ(size, c.DataSize) << c.Name;
    }
    // A missing name, a null key and a key that lacks the value all fail alike; "Four" exists, but
    // under Option and not at the root.
    uint32_t type = 0, size = 4, data = 0;
    EXPECT_FALSE(store.Files.QueryValue(store.Key, "Missing", type, &data, size));
    EXPECT_FALSE(store.Files.QueryValue(KeyHandle{}, "Four", type, &data, size));
    EXPECT_FALSE(store.Files.QueryValue(store.Files.CurrentUser(), "Four", type, &data, size));
    EXPECT_FALSE(store.Files.SetValue(KeyHandle{}, "Four", RegDword, &data, 4));
}

// Two running copies: each re-reads under the lock, so neither loses the other's value,
// and each sees the other's writes on its next read.
TEST(FileRegistry, ASecondCopyOfTheProgramNeverLosesAValue) {
    TempDirectory dir;
    // Both are open before either writes, so neither can have met the other's values at its start.
    Store one(dir.Path), two(dir.Path);
    // These reads are writes too: each name is missing, so each copy stores its default before the
    // explicit writes below.
    EXPECT_EQ(ReadDword(one.Files, one.Key, "A", 1), 1u);
    EXPECT_EQ(ReadDword(two.Files, two.Key, "B", 2), 2u);
    WriteDword(one.Files, one.Key, "A", 10);
    WriteDword(two.Files, two.Key, "B", 20);
    EXPECT_EQ(ReadDword(one.Files, one.Key, "B", 0), 20u);
    EXPECT_EQ(ReadDword(two.Files, two.Key, "A", 0), 10u);
    Store third(dir.Path);
    EXPECT_EQ(ReadDword(third.Files, third.Key, "A", 0), 10u);
    EXPECT_EQ(ReadDword(third.Files, third.Key, "B", 0), 20u);
}

TEST(FileRegistry, WritingTheValueAlreadyStoredLeavesTheFileAlone) {
    TempDirectory dir;
    Store store(dir.Path);
    WriteDword(store.Files, store.Key, "PositionX", 5);
    uint64_t inode = InodeOf(dir / "settings.reg");
    WriteDword(store.Files, store.Key, "PositionX", 5);
    // Still 1, from the first write: the second one found 5 already there and replaced nothing.
    EXPECT_EQ(store.Files.Replacements(), 1u);
    EXPECT_EQ(InodeOf(dir / "settings.reg"), inode);
    WriteDword(store.Files, store.Key, "PositionX", 6);
    EXPECT_EQ(store.Files.Replacements(), 2u);
    EXPECT_NE(InodeOf(dir / "settings.reg"), inode);
}

TEST(FileRegistry, MakesTheFolderWithItsParents) {
    TempDirectory dir;
    std::string folder = dir.Path + "/a/b/zarngame";
    Store store(folder);
    ASSERT_TRUE(store.Key);
    WriteDword(store.Files, store.Key, "Level", 1);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The settings folder is for its owner alone; the parents' modes are not checked here.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(ReadDword(store.Files, store.Key, "Level", 0), 1u);
}

// A folder that cannot be made behaves like a key that failed to open: defaults, and
// nothing stored anywhere.
TEST(FileRegistry, AFolderThatCannotBeMadeOpensNoKey) {
    TempDirectory dir;
    WriteWholeFile(dir / "config", "a file where the folder should be");
    // Two ways to have no folder: a path that runs through a plain file, where no directory can be
    // made, and an empty path, which SettingsDirectory returns when it has no home to build on.
    for (const std::string& folder : {dir.Path + "/config/zarngame", std::string()}) {
        Store store(folder);
        EXPECT_FALSE(store.Key) << folder;
        // With a null key the helper hands back the caller's default, 1, and its attempt to store
        // it has no effect.
        EXPECT_EQ(ReadDword(store.Files, store.Key, "Level", 1), 1u);
        WriteDword(store.Files, store.Key, "Level", 2);
        EXPECT_EQ(store.Files.Replacements(), 0u);
    }
    EXPECT_EQ(ReadWholeFile(dir / "config"), "a file where the folder should be");
}

TEST(FileRegistry, ADamagedFileKeepsEveryLineThatReadsAndEveryLineThatDoesNot) {
    TempDirectory dir;
    // The length is given because the bytes hold zeros, at which a plain literal would end: 1 + 3
    // + 3 + 3 zeros + 7 letters + the line break make 18. The literal is split after \x7f because
    // the E that follows would be taken as another hex digit.
    const std::string damaged = std::string("\x7f" "ELF\x02\x01\x01\0\0\0garbage\n", 18) +
                                "; a person's note\n"
                                "[Software\\Brenfold\\ZarnGame\\Option]\n"
                                "\"Level\"=dword:00000002\n"
                                "\"TopMost\"=dword:zz\n"
                                "\"WhiteBlock\"=dword:00000000\n"
                                "\"Expand\"=dword:0000";  // cut off mid-line
    WriteWholeFile(dir / "settings.reg", damaged);
    Store store(dir.Path);
    EXPECT_EQ(ReadDword(store.Files, store.Key, "Level", 0), 2u);
    EXPECT_EQ(ReadDword(store.Files, store.Key, "WhiteBlock", 1), 0u);
    EXPECT_EQ(ReadDword(store.Files, store.Key, "TopMost", 0), 0u);  // written back
    // Four digits instead of eight do not make a number: the cut line must give the default 1 and
    // not a 0 read from what is left of it.
    EXPECT_EQ(ReadDword(store.Files, store.Key, "Expand", 1), 1u);

    SettingsSnapshot after = ReadSettingsFile(dir / "settings.reg");
    // Level, WhiteBlock and the two defaults just stored; the damaged lines count for nothing.
    EXPECT_EQ(after.Parsed.Tree.Keys.at(Option).size(), 4u);
    // The old text is a prefix of the new one. The unfinished last line first gets a line break,
    // or the new value would be glued to it, and then the defaults follow in the order they were
    // read.
    EXPECT_EQ(after.Text, damaged + "\n\"TopMost\"=dword:00000000\n\"Expand\"=dword:00000001\n");
}

// Up to the cap a file is read whole, so a write keeps all of it.
TEST(FileRegistry, NeitherAPipeNorALargeFileInThePlaceOfTheSettingsHangsOrLosesValues) {
    TempDirectory dir;
    // Opening a pipe for reading blocks until a writer comes, so a plain open of this path would
    // hang the test here.
    ASSERT_EQ(::mkfifo((dir / "settings.reg").c_str(), 0600), 0);
    {
        Store store(dir.Path);
        EXPECT_EQ(ReadDword(store.Files, store.Key, "Level", 1), 1u);  // and replaces the pipe
    }
    // 2 MiB, written to; and exactly the cap, read only (a write would take it past).
    for (size_t bytes : {size_t{2} << 20, MaxSettingsBytes}) {
        SCOPED_TRACE(bytes);
        std::string large = "[Software\\Brenfold\\ZarnGame\\Option]\n\"First\"=dword:00000001\n";
        // Kept for the very end of the text, so that a read that stops short loses this value and
        // the test sees it.
        const std::string last = "\"Last\"=dword:00000001\n";
        const std::string padding = "; padding padding padding padding padding\n";
        while (large.size() + padding.size() + last.size() <= bytes) large += padding;
        // The padding lines are 42 bytes long, so up to 41 are left over. They become spaces in
        // front of "Last" on its own line, which brings the text to the exact size and still has
        // to read as a value.
        large += std::string(bytes - large.size() - last.size(), ' ') + last;
        ASSERT_EQ(large.size(), bytes);
        WriteWholeFile(dir / "settings.reg", large);
        const bool write = bytes < MaxSettingsBytes;
        if (write) {
            Store store(dir.Path);
            WriteDword(store.Files, store.Key, "Level", 2);
        }
        Store again(dir.Path);
        for (const char* name : {"First", "Last", "Level"}) {
            uint32_t type = 0, size = 4, data = 0;
            // Asked with QueryValue because "Level" is missing from the file at the cap, and
            // ReadDword would try to store a default there. "Level" is expected just where it was
            // written.
            EXPECT_EQ(again.Files.QueryValue(again.Key, name, type, &data, size), write || std::string(name) != "Level")
                << name;
        }
    }
}

// Runs `check` in a child process that cannot read files it does not own (as root too,
// who otherwise reads everything) and returns what it reported.
std::string InChildWithoutPrivilege(const std::function<std::string()>& check) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Reported when the ids cannot be changed. It matches no expected result, so the test
        // fails instead of passing with root's rights.
        std::string report = "could not drop privileges";
        // The group goes first: once the user id is no longer root's, the process may not change
        // its group.
        if (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) report = check();
        ssize_t ignored = ::write(pipeEnds[1], report.data(), report.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[256];
    // Reads to the end of the pipe, which comes because the parent has closed its own write end.
    // Reading before waitpid also keeps a child with a long report from blocking on a full pipe
    // while the parent waits for it.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return report;
}

// What a store on `folder` makes of its file: whether a key opens, and whether a write
// goes through on a key opened while the file still read.
std::string TryTheStore(const std::string& folder) {
    // The result is one string so that it can come back through the child's pipe. With no key the
    // write must do nothing, and the count shows whether it did.
    Store store(folder);
    WriteDword(store.Files, store.Key, "Level", 2);
    return std::string(store.Key ? "key opened" : "no key") + ", " + std::to_string(store.Files.Replacements()) +
           " replacements";
}

// A file that is there but cannot be read may hold every value the player has: it is
// never replaced, and no key opens on it, so the program runs on its defaults.
TEST(FileRegistry, AFileThatIsThereButCannotBeReadIsNeverReplaced) {
    TempDirectory dir;
    const std::string path = dir / "settings.reg";
    const std::string saved = "[Software\\Brenfold\\ZarnGame\\Option]\n\"Level\"=dword:00000001\n";
    struct Case {
        const char* Name;
        std::function<void()> Make;
        bool Unprivileged;
    };
    const Case cases[] = {
        {"no permission to read",
         [&] {
             // Mode 0200 lets the owner write but not read, and gives others nothing, so the read
             // fails for an ordinary user and for the id a root run changes to. The open folder
             // leaves replacing the file possible, so it is the store that has to hold back.
             WriteWholeFile(path, saved);
             ::chmod(dir.Path.c_str(), 0777);  // the folder itself stays usable
             ::chmod(path.c_str(), 0200);
         },
         true},
        {"an I/O error on read",
         [&] { std::filesystem::create_symlink("/proc/self/mem", path); },  // reading it at 0 gives EIO
         false},
        {"larger than the cap",
         [&] {
             WriteWholeFile(path, saved);
             // Grown by zeros to one byte over the cap. The good header and value are still at its
             // start, so size alone must make the store refuse; a file of exactly the cap is read
             // in the test above.
             std::filesystem::resize_file(path, MaxSettingsBytes + 1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Takes away a link itself and not what it points to, and does nothing when the path is
        // empty, as in the first round.
        std::filesystem::remove(path);
        c.Make();
        const FileStamp before = StampFile(path);
        std::string seen = c.Unprivileged ? InChildWithoutPrivilege([&] { return TryTheStore(dir.Path); })
                                          : TryTheStore(dir.Path);
        EXPECT_EQ(seen, "no key, 0 replacements");
        EXPECT_EQ(StampFile(path), before);
        // The link is tested first, since file_size would follow it to a /proc file, which reports
        // no useful size.
        EXPECT_TRUE(std::filesystem::is_symlink(path) || std::filesystem::file_size(path) >= saved.size());
    }

    // A file that turns unreadable after the keys opened is not replaced either.
    std::filesystem::remove(path);
    WriteWholeFile(path, saved);
    Store store(dir.Path);
    ASSERT_TRUE(store.Key);
    // The key is already open and valid, so the refusal has to come from reading the file again at
    // the write, not from the check made when the key was opened.
    std::filesystem::resize_file(path, MaxSettingsBytes + 1);
    const FileStamp before = StampFile(path);
    WriteDword(store.Files, store.Key, "Level", 2);
    EXPECT_EQ(store.Files.Replacements(), 0u);
    EXPECT_EQ(StampFile(path), before);
}

TEST(FileRegistry, TheFileIsAlwaysOnlyTheOwnersToRead) {
    TempDirectory dir;
    const std::string path = dir / "settings.reg";
    const std::string target = dir / "elsewhere.reg";
    struct Case {
        const char* Name;
        std::function<void()> Make;
    };
    const Case cases[] = {
        {"a file of mode 0644", [&] { WriteWholeFile(path, ""); ::chmod(path.c_str(), 0644); }},
        {"a symlink to a file of mode 0644",
         [&] {
             WriteWholeFile(target, "");
             ::chmod(target.c_str(), 0644);
             std::filesystem::create_symlink(target, path);
         }},
        {"no file, under a umask that takes the owner's write", [&] { ::umask(0277); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(path);
        // umask can be read only by setting it, so it is set to something and put straight back.
        // The saved value is restored after the write, or the last case's mask would carry over
        // into later tests.
        mode_t umaskBefore = ::umask(022);
        ::umask(umaskBefore);
        c.Make();
        Store store(dir.Path);
        WriteDword(store.Files, store.Key, "Level", 1);
        ::umask(umaskBefore);
        struct stat info {};
        // lstat does not follow links, so a symlink still in place would show up here as a link
        // and fail the next check.
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // Creating a file with 0600 under the umask 0277 gives 0400, so the exact 0600 is reached
        // only if the mode is set apart from creation.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);  // the symlink's old target is left alone
}

// Another process that holds the lock and hangs costs one bounded wait, not the game.
TEST(FileRegistry, ALockHeldElsewhereMakesTheWriteFailInsteadOfWaitingForever) {
    TempDirectory dir;
    // The 400 limits the wait for the lock. It is longer than the 150 ms after which the holder
    // lets go below, so a second full wait would succeed and the test would notice.
    FileRegistry files(dir.Path, 400);
    KeyHandle key = files.CreateKey(files.CurrentUser(), Option);
    // Also creates the lock file, which the open below expects to find, as it does not ask for one
    // to be made.
    WriteDword(files, key, "Level", 1);
    const std::string before = ReadWholeFile(dir / "settings.reg");
    int holder = ::open((dir / "settings.reg.lock").c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    // flock belongs to the open file and not to the process, so this descriptor shuts out the
    // store's own one just as another program would.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    uint32_t data = 2;
    EXPECT_FALSE(files.SetValue(key, "Level", RegDword, &data, 4));  // after its wait
    // Once a wait has run out, a write tries once: a holder that lets go while it would
    // still be waiting does not get it through.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ::close(holder);
    });
    // Unlike the stored 1, so the write has something to change and cannot succeed merely because
    // the value is already there.
    data = 0;
    EXPECT_FALSE(files.SetValue(key, "Level", RegDword, &data, 4));
    release.join();
    EXPECT_EQ(ReadWholeFile(dir / "settings.reg"), before);
    // The short attempt is not final: with the lock free again, a single try gets through and the
    // store works as before.
    WriteDword(files, key, "Level", 2);
    EXPECT_EQ(ReadDword(files, key, "Level", 0), 2u);
}

// Several values in one step: one replacement of the file, and another copy of the
// program sees them all.
TEST(FileRegistry, AnUpdateReadsAfreshAndWritesItsValuesInOneReplacement) {
    TempDirectory dir;
    Store mine(dir.Path), other(dir.Path);
    // Written after `mine` was opened and behind its back, so the update sees 5 only if it reads
    // the file again.
    WriteDword(other.Files, other.Key, "Counter", 5);
    const std::string_view names[] = {"Counter", "Missing"};
    std::vector<std::optional<std::string>> seen;
    // The callback gets one entry for each name asked, in that order and empty for a missing
    // value, and returns what to write. "Other" was not among the names asked: what is written
    // need not have been read.
    ASSERT_TRUE(mine.Files.UpdateValues(mine.Key, names, [&](const std::vector<std::optional<std::string>>& current) {
        seen = current;
        // Raw little-endian bytes of a number, here 6 and 7. The length is needed because the
        // zeros would end the literal after its first byte.
        return std::vector<ValueWrite>{{"Counter", RegDword, std::string("\x06\0\0\0", 4)},
                                       {"Other", RegDword, std::string("\x07\0\0\0", 4)}};
    }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::string("\x05\0\0\0", 4));
    EXPECT_EQ(seen[1], std::nullopt);
    EXPECT_EQ(mine.Files.Replacements(), 1u);
    EXPECT_EQ(ReadDword(other.Files, other.Key, "Counter", 0), 6u);
    EXPECT_EQ(ReadDword(other.Files, other.Key, "Other", 0), 7u);
}

// Helper names in the folder (the lock, the temporary file's name of older versions) with
// something planted at them, as anyone can in a folder others may write: every write
// still goes through, and nothing is written through a link or into a pipe.
TEST(FileRegistry, NothingPlantedAtAHelperNameStopsAWriteOrIsWrittenThrough) {
    struct Plant {
        const char* Name;
        std::function<void(const std::string& at, const std::string& victim)> Make;
    };
    const Plant plants[] = {
        {"a hard link to another file", [](const std::string& at, const std::string& victim) {
             // A second name for the victim's own data: opening it to write or truncate would
             // change the victim.
             ASSERT_EQ(::link(victim.c_str(), at.c_str()), 0);
         }},
        {"a symlink to another file", [](const std::string& at, const std::string& victim) {
             std::filesystem::create_symlink(victim, at);
         }},
        {"a symlink to a missing file", [](const std::string& at, const std::string& victim) {
             // Opening this link with creation allowed would make the missing file, which is why
             // the test later looks for the victim's name with ".new".
             std::filesystem::create_symlink(victim + ".new", at);
         }},
        {"a folder with a file in it", [](const std::string& at, const std::string&) {
             // With a file inside it, the folder cannot go by a plain rmdir, and its contents
             // belong to someone, so they must survive wherever they end up.
             std::filesystem::create_directory(at);
             WriteWholeFile(at + "/inside", "kept");
         }},
        {"an empty folder", [](const std::string& at, const std::string&) { std::filesystem::create_directory(at); }},
        {"another's file", [](const std::string& at, const std::string&) {
             WriteWholeFile(at, "kept");
             ::chmod(at.c_str(), 0600);
             // Only root can give a file away. In an ordinary run the file stays the user's own,
             // which changes what is expected of its contents below.
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);
             }
         }},
        {"a pipe", [](const std::string& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    };
    for (const char* helper : {"settings.reg.lock", "settings.reg.tmp"}) {
        for (const Plant& plant : plants) {
            SCOPED_TRACE(std::string(helper) + ", " + plant.Name);
            TempDirectory dir;
            const std::string victim = dir / "victim";
            WriteWholeFile(victim, "not the settings");
            plant.Make(dir / helper, victim);
            // Taking a second name away changes the victim's inode time, not its data.
            auto dataStamp = [](FileStamp stamp) {
                stamp.ChangedNs = 0;
                return stamp;
            };
            const FileStamp victimBefore = dataStamp(StampFile(victim));
            {
                Store store(dir.Path);
                // Two writes, so that the second meets whatever the first left at the helper's
                // name.
                for (uint32_t level : {1u, 2u}) {
                    uint32_t data = level;
                    EXPECT_TRUE(store.Files.SetValue(store.Key, "Level", RegDword, &data, 4)) << level;
                }
            }
            Store again(dir.Path);
            EXPECT_EQ(ReadDword(again.Files, again.Key, "Level", 0), 2u);
            EXPECT_EQ(ReadWholeFile(victim), "not the settings");
            EXPECT_EQ(dataStamp(StampFile(victim)), victimBefore);
            EXPECT_FALSE(std::filesystem::exists(victim + ".new"));
            size_t kept = 0;  // a folder's contents, wherever the folder went
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path)) {
                kept += entry.is_regular_file() && ReadWholeFile(entry.path()) == "kept";
            }
            // The file in the folder must survive in either kind of run, the planted file only
            // when it really is another user's. As the user's own it counts as a leftover helper,
            // and its "kept" must be gone.
            const bool holdsData = std::string(plant.Name) == "a folder with a file in it" ||
                                   (std::string(plant.Name) == "another's file" && ::geteuid() == 0);
            EXPECT_EQ(kept, holdsData ? 1u : 0u);
        }
    }
}

// Under the lock no writer is between its temporary file and the rename: the files that
// killed writers left are removed, and only those.
TEST(FileRegistry, TemporaryFilesThatKilledWritersLeftAreRemoved) {
    TempDirectory dir;
    // The plain old name, and one with six characters after the dash.
    const std::string leftovers[] = {"settings.reg.tmp", "settings.reg.tmp-Ab3xZ9"};
    // "notours" has seven characters after the dash and so is not a name of ours. "linked" has six
    // and would pass by name, but it is spared for the second link made below.
    const std::string others[] = {"settings.reg.tmp-notours", "settings.reg.tmp-linked", "notes.txt"};
    for (const std::string& name : leftovers) WriteWholeFile(dir / name, std::string(100000, 'x'));
    for (const std::string& name : others) WriteWholeFile(dir / name, "kept");
    // Both names now share one file with a link count of 2, while a file that a killed writer left
    // has a single name.
    ASSERT_EQ(::link((dir / "settings.reg.tmp-linked").c_str(), (dir / "settings.reg.tmp-Lnk001").c_str()), 0);
    Store store(dir.Path);
    WriteDword(store.Files, store.Key, "Level", 1);
    EXPECT_EQ(ReadSettingsFile(dir / "settings.reg").Parsed.BadLines, 0u);
    for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const std::string& name : others) EXPECT_EQ(ReadWholeFile(dir / name), "kept") << name;
    EXPECT_EQ(ReadWholeFile(dir / "settings.reg.tmp-Lnk001"), "kept");  // a second name: not one we left
    // Looks for anything unexpected, which includes a temporary file of the write just made.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path)) {
        std::string name = entry.path().filename();
        EXPECT_TRUE(name == "settings.reg" || name == "settings.reg.lock" || name == "settings.reg.tmp-Lnk001" ||
                    std::find(std::begin(others), std::end(others), name) != std::end(others))
            << name;
    }
}

TEST(SettingsDirectory, FollowsTheBaseDirectoryRules) {
    // The first argument is the configuration base, the second the home. A base that is missing,
    // empty or relative is passed over for .config in the home, and without a home the result is
    // empty, on which no key opens.
    EXPECT_EQ(SettingsDirectory("/x/config", "/home/me"), "/x/config/zarngame");
    EXPECT_EQ(SettingsDirectory("", "/home/me"), "/home/me/.config/zarngame");
    EXPECT_EQ(SettingsDirectory("relative/config", "/home/me"), "/home/me/.config/zarngame");
    EXPECT_EQ(SettingsDirectory(nullptr, "/home/me"), "/home/me/.config/zarngame");
    EXPECT_EQ(SettingsDirectory(nullptr, nullptr), "");
    EXPECT_EQ(SettingsDirectory(nullptr, ""), "");
}

}  // namespace
}  // namespace zarn

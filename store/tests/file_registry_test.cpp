#include "store/file_registry.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "store/settings_ops.h"
#include "store/tests/temp_directory.h"

namespace zarn {
namespace {

using testing::ReadWholeFile;
using testing::TempDirectory;
using testing::WriteWholeFile;

constexpr char Option[] = "Software\\Brenfold\\ZarnGame\\Option";

struct Store {
    explicit Store(const std::string& directory) : Files(directory) {
        Key = Files.CreateKey(Files.CurrentUser(), Option);
    }
    FileRegistry Files;
    KeyHandle Key;
};

uint64_t InodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(FileRegistry, WhatOneRunWritesTheNextRunReads) {
    TempDirectory dir;
    {
        Store first(dir.Path + "/zarngame");
        WriteDword(first.Files, first.Key, "Level", 2);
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
    EXPECT_EQ(second.Files.Replacements(), 0u);
}

TEST(FileRegistry, AQueryFailsWhenTheDataDoesNotFitTheBuffer) {
    TempDirectory dir;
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
        EXPECT_EQ(size, c.DataSize) << c.Name;
    }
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
    Store one(dir.Path), two(dir.Path);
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
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(ReadDword(store.Files, store.Key, "Level", 0), 1u);
}

// A folder that cannot be made behaves like a key that failed to open: defaults, and
// nothing stored anywhere.
TEST(FileRegistry, AFolderThatCannotBeMadeOpensNoKey) {
    TempDirectory dir;
    WriteWholeFile(dir / "config", "a file where the folder should be");
    for (const std::string& folder : {dir.Path + "/config/zarngame", std::string()}) {
        Store store(folder);
        EXPECT_FALSE(store.Key) << folder;
        EXPECT_EQ(ReadDword(store.Files, store.Key, "Level", 1), 1u);
        WriteDword(store.Files, store.Key, "Level", 2);
        EXPECT_EQ(store.Files.Replacements(), 0u);
    }
    EXPECT_EQ(ReadWholeFile(dir / "config"), "a file where the folder should be");
}

TEST(FileRegistry, ADamagedFileKeepsEveryLineThatReads) {
    TempDirectory dir;
    WriteWholeFile(dir / "settings.reg",
                   std::string("\x7f" "ELF\x02\x01\x01\0\0\0garbage\n", 18) +
                   "[Software\\Brenfold\\ZarnGame\\Option]\n"
                   "\"Level\"=dword:00000002\n"
                   "\"TopMost\"=dword:zz\n"
                   "\"WhiteBlock\"=dword:00000000\n"
                   "\"Expand\"=dword:0000");  // cut off mid-line
    Store store(dir.Path);
    EXPECT_EQ(ReadDword(store.Files, store.Key, "Level", 0), 2u);
    EXPECT_EQ(ReadDword(store.Files, store.Key, "WhiteBlock", 1), 0u);
    EXPECT_EQ(ReadDword(store.Files, store.Key, "TopMost", 0), 0u);  // written back
    EXPECT_EQ(ReadDword(store.Files, store.Key, "Expand", 1), 1u);

    SettingsSnapshot after = ReadSettingsFile(dir / "settings.reg");
    EXPECT_EQ(after.Parsed.BadLines, 0u);
    EXPECT_EQ(after.Parsed.Tree.Keys.at(Option).size(), 4u);
}

TEST(FileRegistry, NeitherAPipeNorAHugeFileInThePlaceOfTheSettingsHangsOrCrashes) {
    TempDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "settings.reg").c_str(), 0600), 0);
    {
        Store store(dir.Path);
        EXPECT_EQ(ReadDword(store.Files, store.Key, "Level", 1), 1u);  // and replaces the pipe
    }
    std::string huge = "[Software\\Brenfold\\ZarnGame\\Option]\n\"First\"=dword:00000001\n";
    while (huge.size() < 2 * MaxSettingsBytes) huge += "; padding padding padding padding padding\n";
    huge += "\"Last\"=dword:00000001\n";
    WriteWholeFile(dir / "settings.reg", huge);
    Store store(dir.Path);
    uint32_t type = 0, size = 4, data = 0;
    EXPECT_TRUE(store.Files.QueryValue(store.Key, "First", type, &data, size));
    EXPECT_FALSE(store.Files.QueryValue(store.Key, "Last", type, &data, size));
}

TEST(FileRegistry, ALeftoverTemporaryFileIsOverwritten) {
    TempDirectory dir;
    WriteWholeFile(dir / "settings.reg.tmp", std::string(100000, 'x'));
    Store store(dir.Path);
    WriteDword(store.Files, store.Key, "Level", 1);
    EXPECT_EQ(ReadSettingsFile(dir / "settings.reg").Parsed.BadLines, 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.reg.tmp"));
}

TEST(SettingsDirectory, FollowsTheBaseDirectoryRules) {
    EXPECT_EQ(SettingsDirectory("/x/config", "/home/me"), "/x/config/zarngame");
    EXPECT_EQ(SettingsDirectory("", "/home/me"), "/home/me/.config/zarngame");
    EXPECT_EQ(SettingsDirectory("relative/config", "/home/me"), "/home/me/.config/zarngame");
    EXPECT_EQ(SettingsDirectory(nullptr, "/home/me"), "/home/me/.config/zarngame");
    EXPECT_EQ(SettingsDirectory(nullptr, nullptr), "");
    EXPECT_EQ(SettingsDirectory(nullptr, ""), "");
}

}  // namespace
}  // namespace zarn

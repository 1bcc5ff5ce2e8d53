#include "store/settings_text.h"

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "store/tests/settings_writer.h"

namespace zarn {
namespace {

std::string Dword(uint32_t n) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(n >> (8 * i));
    return bytes;
}

const StoredValue* Find(const SettingsTree& tree, const std::string& key, const std::string& name) {
    auto k = tree.Keys.find(key);
    if (k == tree.Keys.end()) return nullptr;
    auto v = k->second.find(name);
    return v == k->second.end() ? nullptr : &v->second;
}

TEST(SettingsText, EveryKindOfValueComesBackUnchanged) {
    const std::pair<std::string, StoredValue> values[] = {
        {"Number", {RegDword, Dword(0xfffffff6)}},
        {"Path", {RegSz, std::string("C:\\GAMES\\\"q\".BMP") + '\0'}},
        {"Japanese", {RegSz, "模様/ﾘｾｯﾄ.bmp" + std::string(1, '\0')}},
        {"Control", {RegSz, std::string("a\tb\r\nc\x7f", 7) + '\0'}},
        {"NotUtf8", {RegSz, std::string("\x83\x6e\xc0\xaf\xed\xa0\x80\xf5", 8) + '\0'}},
        {"InnerZero", {RegSz, std::string("a\0b\0", 4)}},
        {"NoTerminator", {RegSz, "abc"}},
        {"Empty", {RegSz, ""}},
        {"EmptyText", {RegSz, std::string(1, '\0')}},
        {"LongNumber", {RegDword, Dword(7) + "x"}},
        {"Binary", {3, std::string("\x00\xff", 2)}},
        {"Odd type", {0x1234abcd, "z"}},
        {std::string("name \"with\" \\ and \x01", 19), {RegDword, Dword(1)}},
    };
    SettingsTree tree;
    ValueMap& key = EnsureKey(tree, "Software\\Brenfold\\ZarnGame\\Files");
    for (const auto& [name, value] : values) key[name] = value;

    ParsedSettings parsed = ParseSettings(SerialiseSettings(tree));
    EXPECT_EQ(parsed.BadLines, 0u);
    EXPECT_EQ(parsed.Tree, tree);
}

TEST(SettingsText, ReadsARegistryStyleFileAsAPersonWritesIt) {
    ParsedSettings parsed = ParseSettings(
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; options\r\n"
        "[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Option]\r\n"
        "\"Level\"=dword:00000002\r\n"
        "  \"TopMost\"=DWORD:0000000A   \r\n"
        "[software\\brenfold\\zarngame\\option]\n"
        "\"level\"=dword:00000001\n"
        "[Software\\Brenfold\\ZarnGame\\Files]\n"
        "\"WaveFile1\"=\"sounds\\\\start.wav\"");
    const std::string option = "Software\\Brenfold\\ZarnGame\\Option";
    EXPECT_EQ(parsed.BadLines, 1u);  // the export's first line
    ASSERT_NE(Find(parsed.Tree, option, "Level"), nullptr);
    EXPECT_EQ(Find(parsed.Tree, option, "LEVEL")->Data, Dword(1));  // same key and name, later line wins
    EXPECT_EQ(Find(parsed.Tree, option, "TopMost")->Data, Dword(10));
    EXPECT_EQ(Find(parsed.Tree, "Software\\Brenfold\\ZarnGame\\Files", "WaveFile1")->Data,
              std::string("sounds\\start.wav") + '\0');
    EXPECT_EQ(parsed.Tree.Keys.size(), 2u);  // the keys the headers name, not their ancestors

    // A reader that asks for one key gets its values and nothing of the rest.
    ParsedSettings files = ParseSettings("[A\\B]\n\"X\"=dword:00000001\n[a\\b\\c]\n\"Y\"=dword:00000002\n[a\\b]\n\"Z\"=\"z\"\n",
                                         [](std::string_view key) { return key == "A\\B" || key == "a\\b"; });
    ASSERT_EQ(files.Tree.Keys.size(), 1u);
    EXPECT_NE(Find(files.Tree, "a\\b", "X"), nullptr);
    EXPECT_NE(Find(files.Tree, "A\\B", "Z"), nullptr);
}

// Each damaged line costs that line alone: the good value after it is still read.
TEST(SettingsText, ALineThatDoesNotReadIsMissingAndTheRestIsKept) {
    const std::string damaged[] = {
        "\"A\"=dword:0000000",          // cut short
        "\"A\"=dword:000000001",        // too long
        "\"A\"=dword:0000000g",
        "\"A\"=qword:0000000000000001",  // a type this program does not know
        "\"A\"=\"unterminated",
        "\"A\"=\"bad escape \\q\"",
        "\"A\"=\"short escape \\x4\"",
        "\"A\"=\"text\" trailing",
        "\"A\"=hex:01,0",
        "\"A\"=hex:01,,02",
        "\"A\"=hex(:01",
        "\"A\"=hex(123456789):01",
        "\"A\"",
        "\"A\" = dword:00000001",
        "A=dword:00000001",
        std::string("\x00\xff\xfe garbage \x01", 13),
    };
    for (const std::string& line : damaged) {
        ParsedSettings parsed = ParseSettings("[K]\n" + line + "\n\"B\"=dword:00000005\n");
        EXPECT_EQ(parsed.BadLines, 1u) << line;
        EXPECT_EQ(Find(parsed.Tree, "K", "A"), nullptr) << line;
        ASSERT_NE(Find(parsed.Tree, "K", "B"), nullptr) << line;
    }
}

TEST(SettingsText, ValuesUnderABrokenHeaderAreDroppedUntilTheNextGoodOne) {
    const char* headers[] = {"[K\\\\L]", "[K", "[]", "[\\K]", "[K\x01]"};
    for (const char* header : headers) {
        ParsedSettings parsed = ParseSettings(std::string("\"Orphan\"=dword:00000001\n[K]\n\"A\"=dword:00000001\n") +
                                              header + "\n\"B\"=dword:00000002\n[K]\n\"C\"=dword:00000003\n");
        EXPECT_EQ(parsed.BadLines, 3u) << header;  // the orphan, the header, the value under it
        EXPECT_NE(Find(parsed.Tree, "K", "A"), nullptr) << header;
        EXPECT_EQ(Find(parsed.Tree, "K", "B"), nullptr) << header;
        EXPECT_NE(Find(parsed.Tree, "K", "C"), nullptr) << header;
    }
}

TEST(SettingsText, AByteOrderMarkBeforeTheFirstHeaderIsSkipped) {
    ParsedSettings parsed = ParseSettings("\xEF\xBB\xBF[K]\r\n\"Version\"=dword:000000d4\r\n");
    EXPECT_EQ(parsed.BadLines, 0u);
    ASSERT_NE(Find(parsed.Tree, "K", "Version"), nullptr);
    EXPECT_EQ(Find(parsed.Tree, "K", "Version")->Data, Dword(212));
}

// A file a person has edited: only the lines of the values written change, and every
// other line stays where it was, byte for byte.
TEST(SettingsText, SettingAValueRewritesItsOwnLineAndNothingElse) {
    // Comments, a line in another case, a damaged value and a Level in another key.
    const std::string untouched =
        "\xEF\xBB\xBF; my settings\r\n"
        "[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Option]\r\n"
        "# stays at expert\r\n"
        "  \"level\"=dword:00000001\r\n"
        "\"TopMost\"=dword:zz\r\n"
        "\r\n"
        "; the files\r\n"
        "[Software\\Brenfold\\ZarnGame\\Files]\n"
        "\"Level\"=dword:00000007\n"
        "[Software\\Brenfold\\ZarnGame\\Option]\n";
    std::string text = untouched +
                       "\"Level\"=dword:00000002\n"
                       "\n"
                       "[Software\\Brenfold\\ZarnGame\\Files]\n"
                       "\"BitmapFile1\"=\"a.bmp\"";  // no line break at the end
    const std::string option = "Software\\Brenfold\\ZarnGame\\Option";
    const std::string files = "Software\\Brenfold\\ZarnGame\\Files";
    // The same edits, each key's at once, must come out as one after another.
    std::string atOnce = text;
    const ValueEdit optionEdits[] = {{"Level", {RegDword, Dword(0)}}, {"TopMost", {RegDword, Dword(0)}}};
    SetValuesInText(atOnce, option, optionEdits);
    const ValueEdit filesEdits[] = {{"WaveFile1", {RegSz, std::string("s.wav") + '\0'}}};
    SetValuesInText(atOnce, files, filesEdits);
    const ValueEdit systemEdits[] = {{"Version", {RegDword, Dword(212)}}};
    SetValuesInText(atOnce, "Software\\Brenfold\\ZarnGame\\System", systemEdits);
    SettingsTree expected = ParseSettings(text).Tree;
    auto set = [&](const std::string& key, const std::string& name, const StoredValue& value) {
        SetValueInText(text, key, name, value);
        EnsureKey(expected, key)[name] = value;
    };
    set(option, "Level", {RegDword, Dword(0)});        // the later of its two lines
    set(option, "TopMost", {RegDword, Dword(0)});      // its damaged line stays; the good one follows
    set(files, "WaveFile1", {RegSz, std::string("s.wav") + '\0'});
    set("Software\\Brenfold\\ZarnGame\\System", "Version", {RegDword, Dword(212)});
    EXPECT_EQ(text, untouched +
                        "\"Level\"=dword:00000000\n"
                        "\"TopMost\"=dword:00000000\n"
                        "\n"
                        "[Software\\Brenfold\\ZarnGame\\Files]\n"
                        "\"BitmapFile1\"=\"a.bmp\"\n"
                        "\"WaveFile1\"=\"s.wav\"\n"
                        "\n"
                        "[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\System]\n"
                        "\"Version\"=dword:000000d4\n");
    EXPECT_EQ(atOnce, text);
    ParsedSettings after = ParseSettings(text);
    EXPECT_EQ(after.Tree, expected);
    EXPECT_EQ(after.BadLines, 1u);  // the damaged TopMost, kept

    // Beside: the line that gave the value stays, and the new one comes right after it,
    // even at the end of a file without a last line break.
    for (std::string end : {"", "\n; after\n"}) {
        std::string beside = "[K]\n\"Path\"=\"mine\"" + end;
        const ValueEdit edit{"Path", {RegSz, std::string("ZARN.BMP") + '\0'}, /*Beside=*/true};
        SetValuesInText(beside, "K", std::span(&edit, 1));
        EXPECT_EQ(beside, "[K]\n\"Path\"=\"mine\"\n\"Path\"=\"ZARN.BMP\"\n" + end.substr(end.empty() ? 0 : 1));
        EXPECT_EQ(Find(ParseSettings(beside).Tree, "K", "Path")->Data, std::string("ZARN.BMP") + '\0');
    }
}

TEST(SettingsText, KeyPathsNeedNamedComponentsWithoutControlBytes) {
    EXPECT_TRUE(ValidKeyPath("Software\\Brenfold\\ZarnGame\\Hiscore\\NotWhite"));
    EXPECT_TRUE(ValidKeyPath("with ] and \" and 模様"));
    for (std::string_view bad : {"", "\\A", "A\\", "A\\\\B", "A\nB", "A\tB"}) EXPECT_FALSE(ValidKeyPath(bad)) << bad;
}

}  // namespace
}  // namespace zarn

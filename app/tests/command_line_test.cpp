#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace zarn {
namespace {

TEST(CommandTail, SkipsTheProgramNameAndTheBlanksAfterIt) {
    struct Case {
        std::string Line;
        std::string Tail;
    };
    const Case cases[] = {
        {"", ""},
        {"zarngame", ""},
        {"zarngame   ", ""},
        {"\"zarngame\"", ""},
        {"\"zarngame\"  \t ", ""},
        {"zarngame ZARN.BMP", "ZARN.BMP"},
        {"\"/opt/My Games/zarngame\"  tiles.bmp", "tiles.bmp"},
        {"\"/opt/My Games/zarngame\"tiles.bmp", "tiles.bmp"},  // no blank needed after a closing quote
        {"\"\" tiles.bmp", "tiles.bmp"},                       // two quotes: an empty name
        {"\"zarngame tiles.bmp", ""},                          // an unclosed quote takes the whole line
        {"zarngame \"My Tiles.bmp\"", "\"My Tiles.bmp\""},     // the tail keeps its quotes
        {"zarngame \x01\x1f\t\r\n x.bmp", "x.bmp"},            // control bytes are skipped like blanks
        {"zarngame x.bmp  ", "x.bmp  "},                        // trailing blanks stay
        {"zarngame a\tb \x01", "a\tb \x01"},                    // inside the tail nothing is skipped
        {" x.bmp", "x.bmp"},                                    // a leading blank: no name to skip
        {"\tzarngame x.bmp", "zarngame x.bmp"},
        {"zarngame\tx.bmp", "x.bmp"},                           // any byte up to 0x20 ends a bare name
        {"zarngame 模様/ﾊﾟﾀｰﾝ.bmp", "模様/ﾊﾟﾀｰﾝ.bmp"},           // UTF-8 bytes are never blanks
        {"\"ゲーム\"x", "x"},
        {std::string("zarngame a\0b", 12), "a"},               // the line ends at a zero byte
        {std::string("\0zarngame x", 11), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandTail(c.Line), c.Tail) << "[" << c.Line << "]";
    }
}

TEST(CommandTail, KeepsALongTailWhole) {
    std::string path(300, 'p');
    EXPECT_EQ(CommandTail("zarngame " + path), path);
}

std::string TailOf(std::vector<const char*> args) {
    return CommandTail(BuildCommandLine(static_cast<int>(args.size()), args.data()));
}

TEST(BuildCommandLine, TheTailIsTheArgumentsJoinedByBlanks) {
    EXPECT_EQ(TailOf({"zarngame"}), "");
    EXPECT_EQ(TailOf({"zarngame", "tiles.bmp"}), "tiles.bmp");
    // zarngame My Tiles.bmp, and zarngame "My Tiles.bmp" once the shell took the quotes
    EXPECT_EQ(TailOf({"zarngame", "My", "Tiles.bmp"}), "My Tiles.bmp");
    EXPECT_EQ(TailOf({"zarngame", "My Tiles.bmp"}), "My Tiles.bmp");
    // zarngame '"x.bmp"': quotes that reach the program stay, as they always did
    EXPECT_EQ(TailOf({"zarngame", "\"x.bmp\""}), "\"x.bmp\"");
    EXPECT_EQ(TailOf({"zarngame", "x.bmp  "}), "x.bmp  ");
    EXPECT_EQ(TailOf({"zarngame", ""}), "");
}

TEST(BuildCommandLine, AnAwkwardProgramNameIsSkippedWhole) {
    const std::vector<const char*> names = {
        "/opt/My Games/zarngame", "", "\"", "zarn\"game", "ゲーム/zarngame", "tab\tname", " lead",
    };
    for (const char* name : names) {
        EXPECT_EQ(TailOf({name, "My Tiles.bmp"}), "My Tiles.bmp") << "[" << name << "]";
        EXPECT_EQ(TailOf({name}), "") << "[" << name << "]";
    }
    EXPECT_EQ(BuildCommandLine(2, std::vector<const char*>{"/opt/My Games/zarngame", "x"}.data()),
              "\"/opt/My Games/zarngame\" x");
}

TEST(BuildCommandLine, NoArgumentsGiveAnEmptyLine) {
    EXPECT_EQ(BuildCommandLine(0, nullptr), "");
    const char* none[] = {nullptr};
    EXPECT_EQ(BuildCommandLine(1, none), "");
}

TEST(TerminalRequest, OnlyTheWholeTailAsksAndAPatternOfThatNameWins) {
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "terminal_request_data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "--version");  // a folder is no pattern
    std::ofstream(data / "--help") << "BM";                   // a file is, whatever it holds
    struct Case {
        std::string Tail;
        std::string DataDirectory;
        TerminalRequest Request;
    };
    const Case cases[] = {
        {"--help", "", TerminalRequest::Usage},
        {"--version", "", TerminalRequest::Version},
        {"--help", data.string(), TerminalRequest::None},
        {"--version", data.string(), TerminalRequest::Version},
        {"--help ", "", TerminalRequest::None},  // trailing blanks are part of a file name
        {"\"--help\"", "", TerminalRequest::None},
        {"--help --version", "", TerminalRequest::None},
        {"-help", "", TerminalRequest::None},
        {"--HELP", "", TerminalRequest::None},
        {"-h", "", TerminalRequest::None},
        {"-v", "", TerminalRequest::None},
        {"", "", TerminalRequest::None},
        {"ZARN.BMP", "", TerminalRequest::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerminalRequestOf(c.Tail, c.DataDirectory), c.Request) << "[" << c.Tail << "] " << c.DataDirectory;
    }
    std::filesystem::remove_all(data);
}

TEST(TerminalRequest, TheTextsNameTheProgramAndItsDataFolder) {
    EXPECT_EQ(TerminalText(TerminalRequest::None, "/usr/share/zarngame"), "");
    const std::string usage = TerminalText(TerminalRequest::Usage, "/opt/zg/share/zarngame");
    EXPECT_EQ(usage.rfind("Usage: zarngame [PATTERN-FILE]\n", 0), 0u);
    EXPECT_NE(usage.find("\n  /opt/zg/share/zarngame\n"), std::string::npos);
    EXPECT_NE(TerminalText(TerminalRequest::Usage, "").find("\n  the data folder\n"), std::string::npos);
    const std::string version = TerminalText(TerminalRequest::Version, "");
    EXPECT_EQ(version.substr(0, version.find('\n')), "zarngame (ZarnGame for Linux) " ZARN_VERSION);
    for (const std::string& text : {usage, version}) {
        EXPECT_EQ(text.back(), '\n');
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start = end + 1)) {
            EXPECT_LE(end - start, 79u) << text.substr(start, end - start);  // fits a terminal
        }
        for (char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
    }
}

TEST(SeedOverride, TakesPlainDecimalNumbersOnly) {
    struct Case {
        const char* Value;
        std::optional<uint32_t> Seed;
    };
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"0", 0u},
        {"1", 1u},
        {"000123", 123u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"１２", std::nullopt},  // full-width digits are not digits here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeedOverride(c.Value), c.Seed) << (c.Value ? c.Value : "(unset)");
    }
}

}  // namespace
}  // namespace zarn

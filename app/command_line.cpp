#include "app/command_line.h"

#include <limits>

#include "platform/data_files.h"

#ifndef ZARN_VERSION
#error "ZARN_VERSION, the program's version, comes from the build"
#endif

namespace zarn {
namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Where the program name ends, its closing quote included.
size_t ProgramNameEnd(std::string_view line) {
    if (line.empty()) return 0;
    if (line[0] == '"') {
        size_t close = line.find('"', 1);
        return close == std::string_view::npos ? line.size() : close + 1;
    }
    if (IsBlankOrControl(line[0])) return 0;
    size_t at = 0;
    while (at < line.size() && !IsBlankOrControl(line[at])) ++at;
    return at;
}

}  // namespace

std::string CommandTail(std::string_view commandLine) {
    std::string_view line = commandLine.substr(0, commandLine.find('\0'));
    size_t at = ProgramNameEnd(line);
    // The line no longer holds a zero byte, so "0x20 or below" is "0x01 to 0x20" here.
    while (at < line.size() && IsBlankOrControl(line[at])) ++at;
    return std::string(line.substr(at));
}

std::string BuildCommandLine(int argc, const char* const* argv) {
    if (argc <= 0 || argv == nullptr || argv[0] == nullptr) return {};
    std::string name;
    bool quote = false;
    for (const char* c = argv[0]; *c != '\0'; ++c) {
        if (*c == '"') continue;
        quote = quote || IsBlankOrControl(*c);
        name += *c;
    }
    std::string line = quote || name.empty() ? "\"" + name + "\"" : name;
    for (int i = 1; i < argc; ++i) {
        line += ' ';
        if (argv[i] != nullptr) line += argv[i];
    }
    return line;
}

TerminalRequest TerminalRequestOf(std::string_view tail, std::string_view dataDirectory) {
    TerminalRequest request = tail == "--help"      ? TerminalRequest::Usage
                              : tail == "--version" ? TerminalRequest::Version
                                                    : TerminalRequest::None;
    if (request != TerminalRequest::None && IsRegularFile(ResolveDataFile(tail, dataDirectory))) {
        return TerminalRequest::None;
    }
    return request;
}

std::string TerminalText(TerminalRequest request, std::string_view dataDirectory) {
    switch (request) {
    case TerminalRequest::None:
        return {};
    case TerminalRequest::Version:
        return "zarngame (ZarnGame for Linux) " ZARN_VERSION "\n"
               "Copyright (c) 2026 The ZarnGame for Linux developers\n"
               "Free software under the MIT License; there is NO WARRANTY.\n";
    case TerminalRequest::Usage:
        break;
    }
    std::string folder = dataDirectory.empty() ? std::string("the data folder") : std::string(dataDirectory);
    return "Usage: zarngame [PATTERN-FILE]\n"
           "A colour-block puzzle with a Japanese user interface.\n"
           "\n"
           "Everything after the program name is the pattern file for this run, blanks\n"
           "and all: a bitmap of 384 x 32 pixels holding twelve tiles. A name without a\n"
           "folder is looked for in the current folder, then in\n"
           "  " + folder + "\n"
           "Once it loads it is the pattern of later runs as well.\n"
           "\n"
           "  --help     print this and exit\n"
           "  --version  print the version and exit\n"
           "Either only as the whole command line, and only while no file of that name\n"
           "is there to load as a pattern.\n"
           "\n"
           "Enter or F2 starts a game; keypad 4 5 6 +, A S D F or J K L ; lift the\n"
           "columns, or click them; F1 or End shows how to play.\n"
           "Settings and high scores: $XDG_CONFIG_HOME/zarngame/settings.reg\n"
           "(~/.config/zarngame/settings.reg by default). A pattern that does not load\n"
           "is named on stderr with the reason; ZARNGAME_SOUND_DEBUG=1 says there why the\n"
           "sound items are greyed. More in zarngame(6).\n";
}

std::optional<uint32_t> SeedOverride(const char* envValue) {
    if (envValue == nullptr || *envValue == '\0') return std::nullopt;
    uint64_t value = 0;
    for (const char* c = envValue; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(*c - '0');
        if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

}  // namespace zarn

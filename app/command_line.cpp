/*
 * Joins the program's arguments into one command line, takes the tail after the program name, and
 * tells from it whether a terminal asked for text instead of a game. BuildCommandLine quotes a
 * name exactly where ProgramNameEnd, the scan behind CommandTail, would stop short inside it, so
 * the two rules have to change together. The tail goes to TerminalRequestOf, whose answer picks
 * the text in TerminalText. SeedOverride stands apart and reads a number from an environment
 * value.
 */
#include "app/command_line.h"

#include <limits>

#include "platform/data_files.h"
#include "res/filled.h"
#include "res/terminal_texts.h"

#ifndef ZARN_VERSION
#error "ZARN_VERSION, the program's version, comes from the build"
#endif

namespace zarn {
namespace {

// Where char is signed, a UTF-8 byte such as 0xE3 is negative and would pass for a blank without
// the cast.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Where the program name ends, its closing quote included.
size_t ProgramNameEnd(std::string_view line) {
    if (line.empty()) return 0;
    if (line[0] == '"') {
        size_t close = line.find('"', 1);
        // A quote that never closes makes the whole line the name, which leaves an empty tail.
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
    // The disk is looked at only when the tail is one of the two words.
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
        return std::string(texts::version::Head) + ZARN_VERSION "\n" + std::string(texts::version::Notice);
    case TerminalRequest::Usage:
        break;
    }
    return Filled(texts::usage::Text, {dataDirectory.empty() ? texts::usage::UnknownFolder : dataDirectory});
}

std::optional<uint32_t> SeedOverride(const char* envValue) {
    if (envValue == nullptr || *envValue == '\0') return std::nullopt;
    uint64_t value = 0;
    for (const char* c = envValue; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(*c - '0');
        // Checked after each digit, so the value is at most 4294967295 before the next step and
        // cannot overflow 64 bits. 4294967296 is refused at its last digit, while 007 gives 7.
        if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

}  // namespace zarn

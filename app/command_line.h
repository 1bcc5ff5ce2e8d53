#pragma once
// The command line: the text after the program name names the pattern file for this
// run. Linux hands the program its arguments one by one; they are put back into one
// line and the name is taken off by the same rule as always, so quoting and blanks
// behave as players of the game know them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

// The tail of a command line: the program name is skipped (a quoted name to its
// closing quote, else up to the first byte of 0x20 or below), then every byte from
// 0x01 to 0x20. The rest is kept as it is, quotes and trailing blanks included. The
// line ends at its first zero byte, as the C string it stands for would.
//
// Linux text is UTF-8, whose continuation bytes are all 0x80 or above and so are never
// taken for a quote or a blank: the scan goes byte by byte and needs no lead-byte step.
//
// A tail of 256 bytes or more is returned whole, never cut: a cut path could name some
// other file that exists. The pattern loader refuses a path that does not fit its
// 256-byte buffer, so such a tail fails to load like any path that names no file, and
// the player is asked for a pattern.
std::string CommandTail(std::string_view commandLine);

// The command line as one string: the program name, then the arguments joined by
// single blanks, so that `zarngame My Tiles.bmp` and `zarngame "My Tiles.bmp"` both
// give the tail "My Tiles.bmp". A program name that holds a blank or a control byte
// (or is empty) is quoted so that the tail rule skips it whole; quotes inside it are
// dropped, since nothing but the rule reads the name.
std::string BuildCommandLine(int argc, const char* const* argv);

// What a terminal may ask of the program instead of a game.
enum class TerminalRequest { None, Usage, Version };

// `--help` or `--version` as the whole tail asks for the usage or the version, as long
// as no regular file of that name is where a pattern is looked for (the current
// directory, then `dataDirectory`): such a file is the pattern, as any other name is.
TerminalRequest TerminalRequestOf(std::string_view tail, std::string_view dataDirectory);

// The text for the request, for stdout, ending in a newline; empty for None. Plain
// ASCII English, as every other program's usage on the system, readable in any locale
// and on the console; the game itself speaks Japanese.
std::string TerminalText(TerminalRequest request, std::string_view dataDirectory);

// The environment variable that fixes the tick count read at start-up, and with it the
// seed of the block generator, so a game can be played again for a bug report.
inline constexpr const char* SeedVariable = "ZARNGAME_SEED";

// The value of ZARNGAME_SEED: a decimal number 0..4294967295 made of digits only.
// Unset (null), empty, signed, blank-padded, out of range or anything else: nullopt.
std::optional<uint32_t> SeedOverride(const char* envValue);

}  // namespace zarn

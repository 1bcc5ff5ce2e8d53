#pragma once
// Every line the program itself writes to the terminal, in plain ASCII words whatever
// the locale: --help and --version, and why a start lacks its data folder or its
// pattern. Each "{}" is filled in turn by Filled (res/filled.h). One namespace per
// line, as in texts.h. Why a file could not be had ("not found", ...) and why the sound
// items are greyed are written below res/, in platform/file_fault and
// sound/sound_refusal: the sound module writes those lines as well, and it may not
// include res/.
#include <string_view>

namespace zarn::texts {

// `zarngame --version`, after the program's name and before its version number.
namespace version {
inline constexpr std::string_view Head = "zarngame (ZarnGame for Linux) ";
inline constexpr std::string_view Notice =
    "Copyright (c) 2026 The ZarnGame for Linux developers\n"
    "Free software under the MIT License; there is NO WARRANTY.\n";
}  // namespace version

// `zarngame --help`; {} is the data folder.
namespace usage {
inline constexpr std::string_view Text =
    "Usage: zarngame [PATTERN-FILE]\n"
    "A colour-block puzzle with a Japanese user interface.\n"
    "\n"
    "Everything after the program name is the pattern file for this run, blanks\n"
    "and all: a bitmap of 384 x 32 pixels holding twelve tiles. A name without a\n"
    "folder is looked for in the current folder, then in\n"
    "  {}\n"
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
// In place of a data folder the program does not know.
inline constexpr std::string_view UnknownFolder = "the data folder";
}  // namespace usage

// A data folder that is missing, unreadable or refused: the folder, then why.
namespace data_folder {
inline constexpr std::string_view Line =
    "zarngame: no data folder at {}: {}; the shipped patterns, sounds and music are missing";
}  // namespace data_folder

// A pattern that did not load: the file (or NoName), then why, then where else it was
// looked for and the hint for a name that looks like an option.
namespace pattern_line {
inline constexpr std::string_view Line = "zarngame: cannot load the pattern {}: {}{}{}";
inline constexpr std::string_view NoName = "(no name)";
inline constexpr std::string_view NotLoaded = "not loaded";
inline constexpr std::string_view PathTooLong = "the path is {} bytes long, and at most {} fit";
inline constexpr std::string_view PathHasZero = "the path holds a zero byte";
inline constexpr std::string_view TooShort = "is too short to be a bitmap of 384 x 32";
inline constexpr std::string_view NotBitmap = "is not a bitmap (.bmp) file";
inline constexpr std::string_view TopDown =
    "is a bitmap of {} x {} pixels stored top-down, not one of 384 x 32 stored bottom-up";
inline constexpr std::string_view WrongSize = "is a bitmap of {} x {} pixels, not 384 x 32";
inline constexpr std::string_view UnknownKind = "is a bitmap of a kind the game does not read";
inline constexpr std::string_view KindFigures = " ({} bits a pixel, compression {})";
inline constexpr std::string_view Damaged = "is damaged: its pixel rows are cut short or do not decode";
inline constexpr std::string_view NoMemory = "not enough memory to load it";
inline constexpr std::string_view NorInDataFolder = " (nor in the data folder {})";
inline constexpr std::string_view OptionHint =
    "; the game takes no options but --help and --version: anything else names a pattern file";
}  // namespace pattern_line

// Why a folder on the way to the data folder or the sound module is not taken (the
// walk of qt/trusted_path): the name where the walk stopped, then why.
namespace trust {
inline constexpr std::string_view Refusal = "{} {}";
inline constexpr std::string_view NotAbsolute = "'{}' is no absolute path";
inline constexpr std::string_view NotOwned = "is owned by uid {}, not by root or uid {}";
inline constexpr std::string_view OthersWrite = "can be written by others";
inline constexpr std::string_view OthersWriteSticky = "can be written by others (sticky is not enough)";
inline constexpr std::string_view GroupWrites = "can be written by its group (gid {}), which is not uid {}'s alone";
inline constexpr std::string_view CannotLookAt = "cannot be looked at";
inline constexpr std::string_view NoFolder = "is no folder";
inline constexpr std::string_view Missing = "does not exist";
inline constexpr std::string_view TooManyLinks = "is one of more than 40 links in a row";
inline constexpr std::string_view LinkToNothing = "is a link to nothing";
}  // namespace trust

// Why the sound module did not load, for its line in sound/sound_refusal.
namespace sound_module {
inline constexpr std::string_view NoPath = "(none)";
inline constexpr std::string_view NotAbsolute = "no absolute path";
inline constexpr std::string_view CannotOpen = "{} cannot be opened: {}";
inline constexpr std::string_view NotRegular = "{} is no regular file";
inline constexpr std::string_view NoEntryPoint = "no entry point {}";
inline constexpr std::string_view OtherVersion = "a module of another version";
}  // namespace sound_module

}  // namespace zarn::texts

#pragma once
// The commands of the menus and accelerators. The frame dispatches on these, the menus
// and the level and option rows name their items by them. The toolkit knows only the
// numbers: IdOf gives a command's, CommandOf takes one back.
#include <cstdint>
#include <optional>

namespace zarn {

enum class Command : int32_t {
    Start = 1,
    Beginner = 2,
    Intermediate = 3,
    Expert = 4,
    Expand = 5,
    WhiteBlock = 6,
    TopMost = 7,
    Midi = 8,
    Wave = 9,
    Pattern = 11,
    HighScore = 12,
    Exit = 14,
    HowToPlay = 15,
    Tips = 16,
    Version = 19,
};

constexpr int32_t IdOf(Command command) { return static_cast<int32_t>(command); }

// The command an item's number stands for; none for a number that is no command. The
// switch names every command once: a command left out does not build (-Wswitch), nor
// do two that share a number (a duplicate case).
constexpr std::optional<Command> CommandOf(int32_t id) {
    const Command command = static_cast<Command>(id);
    switch (command) {
        case Command::Start:
        case Command::Beginner:
        case Command::Intermediate:
        case Command::Expert:
        case Command::Expand:
        case Command::WhiteBlock:
        case Command::TopMost:
        case Command::Midi:
        case Command::Wave:
        case Command::Pattern:
        case Command::HighScore:
        case Command::Exit:
        case Command::HowToPlay:
        case Command::Tips:
        case Command::Version:
            return command;
    }
    return std::nullopt;
}

// The templates give separators and submenus the number 0.
static_assert(!CommandOf(0));

}  // namespace zarn

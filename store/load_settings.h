#pragma once
#include "session/session.h"

namespace zarn {

// The settings load, once per process as the first step of the frame window's creation:
// opens the keys, brings an older stored layout up to date, fills every process-wide
// setting of `session`, the options as bits of the flag word (the menus show them later).
// Needs session.Os.Registry and session.Os.SystemInfo; reads session.Paths.CommandTail.
void LoadSettings(Session& session);

// The default of the music file: "MARDEN.MID" in the current directory when that holds
// it, else the bare name, which the lookup finds in the data directory when the music is
// opened. A stored data-directory path would break for good once the program moves.
// A bare name too when the path would not fit its buffer.
std::string BuildDefaultMidiPath(const std::string& currentDirectory);

}  // namespace zarn

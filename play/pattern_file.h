#pragma once
// The pattern in use: loading the file the settings name, with the user told when it
// fails, and the open-file dialog that picks another.
#include <string_view>

#include "session/session.h"

namespace zarn {

// Makes the file named by paths.TileSheetPath the sheet of `look`. On failure the user has
// been told why in a message box, under the base title, the terminal has its line
// naming the file and the reason, and the previous sheet stays in use.
bool LoadTileSheet(const Services& os, const FilePaths& paths, const OptionSet& options, FieldLook& look);

// The open-file dialog for patterns; the picked path goes into paths.TileSheetPath.
// False when the user cancelled.
bool ChooseTileSheet(FileDialogs& dialogs, FilePaths& paths, std::string_view title);

}  // namespace zarn

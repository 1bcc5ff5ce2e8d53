#pragma once
// The pattern in use: loading the file the settings name, with the user told when it
// fails, and the open-file dialog that picks another.
#include <string_view>

#include "session/session.h"

namespace zarn {

// Makes the file named by session.Paths.TileSheetPath the sheet. On failure the user has been
// told why and the previous sheet stays in use.
bool LoadTileSheet(Session& session);

// The open-file dialog for patterns; the picked path goes into session.Paths.TileSheetPath.
// False when the user cancelled.
bool ChooseTileSheet(Session& session, std::string_view title);

}  // namespace zarn

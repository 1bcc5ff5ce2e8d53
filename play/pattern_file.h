#pragma once
// The pattern in use: loading the file the settings name, with the user told when it
// fails, and the open-file dialog that picks another.
#include <string_view>

#include "state/app.h"

namespace zarn {

// Makes the file named by app.TileSheetPath the sheet. On failure the user has been
// told why and the previous sheet stays in use.
bool LoadTileSheet(App& app);

// The open-file dialog for patterns; the picked path goes into app.TileSheetPath.
// False when the user cancelled.
bool ChooseTileSheet(App& app, std::string_view title);

}  // namespace zarn

#include "play/pattern_file.h"

#include <string>

#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "play/pattern_path.h"
#include "view/tile_sheet.h"

namespace zarn {

bool LoadTileSheet(Session& session) {
    SheetLoad load = ReadTileSheet(session.Paths.TileSheetPath, session.Paths.DataDirectory);
    if (!load.Sheet) {
        session.Os.MessageBoxes->Show(Owner::Frame, SheetFaultText(load.Fault), session.Options.BaseTitle, MbOk | MbIconExclamation);
        return false;
    }
    // Only a sheet that decoded completely replaces the one in use.
    session.Look.TileSheet = std::move(load.Sheet);
    return true;
}

bool ChooseTileSheet(Session& session, std::string_view title) {
    OpenFileRequest request;
    request.Owner = Owner::Frame;
    request.Title = title;
    request.FilterName = "ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)";
    request.FilterPattern = "*.bmp";
    request.Flags = OfnHideReadOnly | OfnPathMustExist | OfnFileMustExist | OfnNoTestFileCreate;
    std::string path = DialogStartPath(session.Paths.TileSheetPath, session.Paths.DataDirectory);
    if (!session.Os.FileDialogs->GetOpenFileName(request, path)) return false;
    session.Paths.TileSheetPath = std::move(path);
    return true;
}

}  // namespace zarn

#include "play/pattern_file.h"

#include <string>

#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "play/pattern_path.h"
#include "view/tile_sheet.h"

namespace zarn {

bool LoadTileSheet(App& app) {
    SheetLoad load = ReadTileSheet(app.TileSheetPath, app.DataDirectory);
    if (!load.Sheet) {
        app.Os.MessageBoxes->Show(Owner::Frame, SheetFaultText(load.Fault), app.BaseTitle, MbOk | MbIconExclamation);
        return false;
    }
    // Only a sheet that decoded completely replaces the one in use.
    app.TileSheet = std::move(load.Sheet);
    return true;
}

bool ChooseTileSheet(App& app, std::string_view title) {
    OpenFileRequest request;
    request.Owner = Owner::Frame;
    request.Title = title;
    request.FilterName = "ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)";
    request.FilterPattern = "*.bmp";
    request.Flags = OfnHideReadOnly | OfnPathMustExist | OfnFileMustExist | OfnNoTestFileCreate;
    std::string path = DialogStartPath(app.TileSheetPath, app.DataDirectory);
    if (!app.Os.FileDialogs->GetOpenFileName(request, path)) return false;
    app.TileSheetPath = std::move(path);
    return true;
}

}  // namespace zarn

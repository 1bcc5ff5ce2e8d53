/*
 * Picks a pattern file and puts its sheet into use. ChooseTileSheet changes only the path and
 * LoadTileSheet then reads whatever that path names, so a caller runs them in that order. A failed
 * load leaves the path as it is and does not restore the earlier one.
 */
#include "play/pattern_file.h"

#include <string>

#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/terminal.h"
#include "play/pattern_path.h"
#include "play/pattern_read.h"
#include "play/pattern_report.h"
#include "res/texts.h"

namespace zarn {

namespace {

// The player's message for each reason: the file, or what its bytes are not.
std::string_view MessageOf(const SheetLoad& load) {
    // A path refused before any open shares the message of a failed open. The default takes the
    // decoder's refusals, such as WrongSize or Damaged.
    switch (load.Why) {
    case SheetWhy::File: return load.Opened ? texts::pattern::CannotRead : texts::pattern::CannotOpen;
    case SheetWhy::PathTooLong:
    case SheetWhy::PathHasZero: return texts::pattern::CannotOpen;
    case SheetWhy::NoMemory: return texts::pattern::NoMemory;
    default: return texts::pattern::WrongFormat;
    }
}

}  // namespace

bool LoadTileSheet(const Services& os, const FilePaths& paths, const OptionSet& options, FieldLook& look) {
    SheetLoad load = ReadTileSheet(paths.TileSheetPath, paths.DataDirectory);
    if (!load.Sheet) {
        // The terminal may be absent, so it alone is tested for null.
        if (os.Terminal) os.Terminal->WriteLine(PatternFailureLine(load, paths.TileSheetPath, paths.DataDirectory));
        os.MessageBoxes->Show(Owner::Frame, MessageOf(load), options.BaseTitle, MbOk | MbIconExclamation);
        return false;
    }
    // Only a sheet that decoded completely replaces the one in use.
    look.TileSheet = std::move(load.Sheet);
    return true;
}

bool ChooseTileSheet(FileDialogs& dialogs, FilePaths& paths, std::string_view title) {
    OpenFileRequest request;
    request.Owner = Owner::Frame;
    request.Title = title;
    request.FilterName = texts::pattern::FilterName;
    request.FilterPattern = "*.bmp";
    request.Flags = OfnHideReadOnly | OfnPathMustExist | OfnFileMustExist | OfnNoTestFileCreate;
    // `path` goes in as the dialog's initial file and comes out as the pick; being a local copy,
    // it leaves the settings untouched on a cancel.
    std::string path = DialogStartPath(paths.TileSheetPath, paths.DataDirectory);
    if (!dialogs.GetOpenFileName(request, path)) return false;
    paths.TileSheetPath = std::move(path);
    return true;
}

}  // namespace zarn

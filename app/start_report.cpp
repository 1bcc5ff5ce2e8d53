/*
 * Fills one shared text with the folder and a reason, which is either found by probing the folder
 * or handed in by the caller.
 */
#include "app/start_report.h"

#include "platform/data_files.h"
#include "res/filled.h"
#include "res/terminal_texts.h"

namespace zarn {

namespace {

std::string NoDataFolderLine(std::string_view dataDirectory, std::string_view why) {
    return Filled(texts::data_folder::Line, {PrintablePath(dataDirectory), why});
}

}  // namespace

std::string DataFolderLine(std::string_view dataDirectory) {
    // An unknown folder gives no line and is not probed.
    if (dataDirectory.empty()) return {};
    const FileTrouble trouble = FolderTrouble(std::string(dataDirectory));
    if (trouble.Fault == FileFault::None) return {};
    return NoDataFolderLine(dataDirectory, TroubleWords(trouble));
}

std::string RefusedDataFolderLine(std::string_view dataDirectory, std::string_view why) {
    // The caller's reason goes through PrintablePath too, unlike the words from TroubleWords.
    return NoDataFolderLine(dataDirectory, PrintablePath(why));
}

}  // namespace zarn

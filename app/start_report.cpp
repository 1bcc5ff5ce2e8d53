#include "app/start_report.h"

#include "platform/data_files.h"

namespace zarn {

std::string DataFolderLine(std::string_view dataDirectory) {
    if (dataDirectory.empty()) return {};
    const FileTrouble trouble = FolderTrouble(std::string(dataDirectory));
    if (trouble.Fault == FileFault::None) return {};
    return "zarngame: no data folder at " + PrintablePath(dataDirectory) + ": " + TroubleWords(trouble) +
           "; the shipped patterns, sounds and music are missing";
}

}  // namespace zarn

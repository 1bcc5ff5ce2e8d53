#pragma once
// Reading a pattern file named from outside (the settings, the command line, a drop, the
// dialog): the name checked, the file opened as data files are, and only the bytes the
// headers speak of read and handed to view/ to decode.
#include <string>
#include <string_view>

#include "platform/file_fault.h"
#include "view/tile_sheet.h"

namespace zarn {

// What the bytes made, and what the reader met on the way to them.
struct SheetLoad : SheetDecode {
    FileTrouble File;      // for SheetWhy::File
    bool Opened = false;   // the trouble came from a read, not from the open
    std::string Path;      // the file that was opened, or tried, once the data folder had its say
};

// Reads and decodes a pattern file and touches nothing else: the new sheet, or why not.
// A relative `path` is looked for in the current directory, then in `dataDirectory`.
SheetLoad ReadTileSheet(const std::string& path, std::string_view dataDirectory);

}  // namespace zarn

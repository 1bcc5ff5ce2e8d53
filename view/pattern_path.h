#pragma once
// Where a pattern's path points once it leaves the folder it was given in: the path a
// command-line pattern is remembered by, and the one the pattern dialog starts from.
#include <string>
#include <string_view>

namespace zarn {

// A pattern named on the command line has loaded from `path`; this is the path to store,
// so that the next start finds the same file from any folder (a launcher starts in the
// home folder). A name found in the data folder, like the shipped default, is found
// there again from anywhere and stays as written, so a moved install keeps working. A
// name found in the current folder becomes absolute, unless that would not fit the path
// buffer: then it stays as written rather than be cut.
std::string RememberedPatternPath(const std::string& path, std::string_view dataDirectory);

// The dialog's initial file for the pattern `path`: the shipped file itself when the name
// was found in the data folder, so the dialog opens among the shipped patterns.
std::string DialogStartPath(const std::string& path, std::string_view dataDirectory);

}  // namespace zarn

#pragma once
// Where a pattern's path points once it leaves the folder it was given in: the path a
// pattern is remembered by, and the one the pattern dialog starts from.
#include <string>
#include <string_view>

namespace zarn {

// A pattern has loaded from `path`; this is the path to store, so that the next start
// finds the same file from any folder (a launcher starts in the home folder), also after
// the install has moved. The data folder lookup finds a relative name from anywhere, so
// a relative name that it found (there was none such in the current folder) is stored as
// written, folders in it and all ("CONTRAST.BMP", "extra/tiles.bmp"), and so is the
// default's name, wherever its file was. An absolute path that names a file right in the
// data folder (a pick in the dialog, a drop) is stored by its bare name, unless a file of
// that name in the current folder, which comes first, would be found instead. A relative
// name found in the current folder becomes absolute and then follows the same rule,
// unless the absolute path would not fit the path buffer: then it stays as written
// rather than be cut.
std::string RememberedPatternPath(const std::string& path, std::string_view dataDirectory);

// The dialog's initial file for the pattern `path`: the shipped file itself when the name
// was found in the data folder, so the dialog opens among the shipped patterns; and the
// data folder when the path's own folder is gone (an install that moved), with the file
// of the same name there if there is one.
std::string DialogStartPath(const std::string& path, std::string_view dataDirectory);

}  // namespace zarn

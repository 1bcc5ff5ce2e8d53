#pragma once
// Shipped files (the patterns, the sounds, the music) are named relatively. A relative
// name is looked for in the current directory first, then in the program's data directory.
#include <string>
#include <string_view>

namespace zarn {

// True when `path` names a regular file (a folder or a pipe is no file to open).
bool IsRegularFile(const std::string& path);

// The path to open for `name`: `name` itself when it is absolute or exists from the
// current directory, else the data directory's file when that exists, else `name`.
std::string ResolveDataFile(std::string_view name, std::string_view dataDirectory);

}  // namespace zarn

#pragma once
// What a start tells the terminal beyond the pattern's own line.
#include <string>
#include <string_view>

namespace zarn {

// The line for a data folder that is not there or cannot be read, where the shipped
// patterns, sounds and music would be; empty when it is fine, or not known at all.
std::string DataFolderLine(std::string_view dataDirectory);

// The line for a data folder that is there but is not taken, as others could change it.
std::string RefusedDataFolderLine(std::string_view dataDirectory, std::string_view why);

}  // namespace zarn

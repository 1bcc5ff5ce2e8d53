#pragma once
// The terminal's line for a pattern that did not load: the file as the program found it
// and why, in ASCII words. The message box says only that it failed, in Japanese.
#include <string>
#include <string_view>

#include "play/pattern_read.h"

namespace zarn {

// `asked` is the name as the settings, the command line, a drop or the dialog gave it;
// `dataDirectory` the folder a relative name was looked for in after the current one.
std::string PatternFailureLine(const SheetLoad& load, std::string_view asked, std::string_view dataDirectory);

}  // namespace zarn

#pragma once
// A whole settings tree written as a fresh file, for the tests and the fuzzer: the
// program itself only ever edits a file in place, line by line.
#include <string>

#include "store/settings_text.h"

namespace zarn {

// The whole tree as a fresh file, in key and name order.
std::string SerialiseSettings(const SettingsTree& tree);

}  // namespace zarn

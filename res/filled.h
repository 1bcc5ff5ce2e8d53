#pragma once
// A text of res/ with its blanks filled: each "{}" in turn takes the next value, as it
// is (a value is never searched for blanks of its own), so that a line for the terminal
// reads as one sentence where it is kept.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zarn {

std::string Filled(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace zarn

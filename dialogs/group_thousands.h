#pragma once
// Digit grouping for the figures the user reads, with the user's own separator.
#include <string>
#include <string_view>

#include "platform/system_info.h"

namespace zarn {

// "1234567" → "1,234,567" with separator ",". Three digits or fewer, or an empty
// separator, leave the text as it is. The separator is put in whole, however many
// bytes it takes (a no-break space is two in UTF-8, a narrow one three).
std::string GroupThousands(std::string_view digits, std::string_view separator);

// The user's thousands separator: the locale's own, "," when it names none, empty
// when it names an empty one.
std::string UserThousandsSeparator(SystemInfo& system);

}  // namespace zarn

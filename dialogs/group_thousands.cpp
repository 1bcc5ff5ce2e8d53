/*
 * Splits a digit string into groups of three counted from the right, and picks the separator that
 * goes between them.
 */
#include "dialogs/group_thousands.h"

namespace zarn {

std::string GroupThousands(std::string_view digits, std::string_view separator) {
    if (digits.size() <= 3 || separator.empty()) return std::string(digits);
    std::string grouped;
    grouped.reserve(digits.size() + (digits.size() - 1) / 3 * separator.size());
    // The first group takes the digits left over: seven digits give 1, 3 and 3, six give 3 and 3.
    size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    grouped.append(digits.substr(0, lead));
    for (size_t at = lead; at < digits.size(); at += 3) {
        grouped.append(separator);
        grouped.append(digits.substr(at, 3));
    }
    return grouped;
}

std::string UserThousandsSeparator(SystemInfo& system) {
    return system.ThousandsSeparator().value_or(",");
}

}  // namespace zarn

/*
 * Copies the text from left to right, putting in values as blanks turn up; once they run out, a
 * further "{}" stays as written.
 */
#include "res/filled.h"

namespace zarn {

std::string Filled(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    const std::string_view* value = values.begin();
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, 2, "{}") == 0 && value != values.end()) {
            filled += *value++;
            at += 2;
        } else {
            filled += text[at++];
        }
    }
    return filled;
}

}  // namespace zarn

#include "res/filled.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

// A path in a terminal line may hold "{}" itself: a value is never filled again.
TEST(Filled, EachBlankTakesTheNextValueAsItIs) {
    const struct {
        std::string_view Text;
        std::initializer_list<std::string_view> Values;
        std::string Want;
    } cases[] = {
        {"at {}: {}", {"/tmp/x", "not found"}, "at /tmp/x: not found"},
        {"{}{}{}", {"a", "", "c"}, "ac"},
        {"{}: {}", {"/tmp/{}", "why"}, "/tmp/{}: why"},
        {"{} and {}", {"one"}, "one and {}"},
        {"plain { } {", {"unused"}, "plain { } {"},
        {"", {"unused"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Filled(c.Text, c.Values), c.Want) << c.Text;
}

}  // namespace
}  // namespace zarn

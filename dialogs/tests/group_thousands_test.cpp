/*
 * Checks the grouping of digit strings against a table of written-out results, and the choice of
 * separator against a fake system.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/group_thousands.h"
#include "platform/testing/fake_system.h"

namespace zarn {
namespace {

TEST(GroupThousands, GroupsFromTheRightWithAnySeparator) {
    struct Case {
        const char* Digits;
        const char* Separator;
        const char* Grouped;
    };
    // The lengths cover each size of first group: 1000 leads with one digit, 16384 with two,
    // 123456 with a full three and so no separator in front. The two empty separators cover a text
    // long enough to group and one that is not.
    const Case cases[] = {
        {"", ",", ""},
        {"640", ",", "640"},
        {"1000", ",", "1,000"},
        {"16384", ",", "16,384"},
        {"123456", ",", "123,456"},
        {"1234567", ",", "1,234,567"},
        {"4294967295", ",", "4,294,967,295"},
        {"18014398509481983", ",", "18,014,398,509,481,983"},  // beyond the ten digits of old
        {"16384", ".", "16.384"},
        {"16384", "", "16384"},
        {"640", "", "640"},
        // A separator of several bytes goes in whole.
        {"1234567", "\u00a0", "1\u00a0234\u00a0567"},
        {"16384", "\u202f", "16\u202f384"},
        {"1234567", "''", "1''234''567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupThousands(c.Digits, c.Separator), c.Grouped) << c.Digits << " with [" << c.Separator << "]";
    }
}

TEST(GroupThousands, SeparatorComesFromTheLocaleWithCommaAsDefault) {
    testing::FakeSystem system;
    // No value and an empty value differ: the first falls back to the comma, the second turns
    // grouping off.
    system.Separator = std::nullopt;
    EXPECT_EQ(UserThousandsSeparator(system), ",");
    system.Separator = "";
    EXPECT_EQ(UserThousandsSeparator(system), "");
    system.Separator = "\u202f";
    EXPECT_EQ(UserThousandsSeparator(system), "\u202f");
}

}  // namespace
}  // namespace zarn

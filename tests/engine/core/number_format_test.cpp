/*
 * Checks that FormatN0 sets a comma between groups of three digits counted from the right, with a
 * minus sign left outside the grouping.
 */
#include <gtest/gtest.h>

#include "engine/core/number_format.h"

namespace tessaro {
namespace {

TEST(NumberFormatTest, ThousandsAreGroupedWithCommas) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},
                 {1000, "1,000"},   {1234, "1,234"},
                 {12345, "12,345"}, {1000000, "1,000,000"},
                 {-4500, "-4,500"}, {-2147483648LL, "-2,147,483,648"}};
    for (const auto& c : cases) EXPECT_EQ(engine::FormatN0(c.value), c.text);
}

}  // namespace
}  // namespace tessaro

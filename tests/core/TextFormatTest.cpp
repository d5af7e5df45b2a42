/*
 * Checks how numbered placeholders in a format string are replaced by arguments, for strings and
 * for numbers.
 */
#include "core/TextFormat.h"

#include <gtest/gtest.h>

TEST(TextFormatTest, FillsNumberedPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // Text that names no usable argument stays as written, such as {x}, {012} or an index past the
    // end. An index is read whole: {10}{1} with eleven arguments gives k, then b.
    const Case cases[] = {
        {"Score {0}", {"12"}, "Score 12"},
        {"#{0} {1} {2}", {"1", "Ann", "300"}, "#1 Ann 300"},
        {"{1} then {0}", {"a", "b"}, "b then a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{{0}} is literal", {"x"}, "{0} is literal"},
        {"only {0}", {"a", "unused"}, "only a"},
        {"missing {1}", {"a"}, "missing {1}"},
        {"broken {x} {", {"a"}, "broken {x} {"},
        {"+{0}", {"4"}, "+4"},
        {"{10}{1}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "kb"},
        {"{012}", {"a"}, "{012}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFormat::Format(c.format, c.args), c.expected) << c.format;
    }
    // The first number needs more than 32 bits, so a narrowing conversion would show here.
    EXPECT_EQ(TextFormat::Format("{0} gold of {1}", 5000000000LL, 7), "5000000000 gold of 7");
}

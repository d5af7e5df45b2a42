/*
 * Pins how nesting depth is counted in raw JSON text and at which depth parsing refuses it,
 * failures being a discarded value plus an error text.
 */
#include "engine/JsonText.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonTextTest, CountsNestingOutsideStringsAndStopsPastTheLimit) {
    // Surplus closers never take the depth below zero, so "]]]][" still reaches 1. An escaped
    // backslash leaves the next quote to end its string.
    const struct {
        const char* text;
        std::size_t depth;
    } cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"(["[[[[", "\"[{"])", 1},
        {R"({"a\\": "]]]"})", 1},
        {"]]]][", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonText::Depth(c.text), c.depth) << c.text;
    }
    // With a limit of 64 the answer is 65, one past it, not the million brackets present.
    EXPECT_EQ(JsonText::Depth(std::string(1000000, '['), 64), 65u);
}

TEST(JsonTextTest, ParsesUpToTheLimitAndRefusesDeeperWithTheReason) {
    std::string error;
    const std::string within = std::string(64, '[') + std::string(64, ']');
    EXPECT_FALSE(JsonText::Parse(within, error).is_discarded()) << error;
    const std::string deeper = std::string(65, '[') + std::string(65, ']');
    EXPECT_TRUE(JsonText::Parse(deeper, error).is_discarded());
    EXPECT_EQ(error, "the JSON nests deeper than 64 levels");
    EXPECT_TRUE(JsonText::Parse("{\"a\":", error).is_discarded());
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
    // Well-formed as a number, but too large for a double, so it is refused too.
    EXPECT_TRUE(JsonText::Parse("1e999999", error).is_discarded());
}

}  // namespace

/*
 * Checks that a JsonPath, built by chaining Key and Index, is found in a JSON text as a line and
 * column, both counted from 1. A path that leads nowhere gives an empty result, and paths print in
 * the form used in messages.
 */
#include "data/JsonLocator.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kDocument = R"({
  "data": [
    { "hp": 3, "name": "a \"quoted\" {value}" },
    { "hp": "four",
      "skills": [1, [2, 3], {"x": 4}] }
  ],
  "dup": 1, "dup": 2,
  "esc\u0061ped": true
})";

struct Case {
    JsonPath path;
    std::size_t line;
    std::size_t column;
};

}  // namespace

TEST(JsonLocatorTest, FindsKeysAndElementsAtTheirPlace) {
    const Case cases[] = {
        {JsonPath(), 1, 1},
        {JsonPath().Key("data"), 2, 3},
        {JsonPath().Key("data").Index(0), 3, 5},
        {JsonPath().Key("data").Index(1).Key("hp"), 4, 7},
        {JsonPath().Key("data").Index(1).Key("skills").Index(2).Key("x"), 5, 30},
        {JsonPath().Key("dup"), 7, 13},  // the parser keeps the last of repeated keys
        {JsonPath().Key("escaped"), 8, 3},
    };
    for (const Case& c : cases) {
        const auto position = JsonLocator::Find(kDocument, c.path);
        ASSERT_TRUE(position.has_value()) << c.path.ToString();
        EXPECT_EQ(position->line, c.line) << c.path.ToString();
        EXPECT_EQ(position->column, c.column) << c.path.ToString();
    }
}

TEST(JsonLocatorTest, AnswersNoneForPathsThatLeadNowhere) {
    // In turn: an unknown key, an index past the two elements, a key inside a number, and an index
    // into an object.
    for (const JsonPath& path : {JsonPath().Key("missing"), JsonPath().Key("data").Index(2),
                                 JsonPath().Key("dup").Key("deeper"), JsonPath().Index(0)}) {
        EXPECT_FALSE(JsonLocator::Find(kDocument, path).has_value()) << path.ToString();
    }
}

TEST(JsonLocatorTest, PrintsPathsAsKeysAndIndices) {
    EXPECT_EQ(JsonPath().Key("data").Index(3).Key("hp").ToString(), "data[3].hp");
    EXPECT_EQ(JsonPath().Key("ad_randoms").Index(0).ToString(), "ad_randoms[0]");
}

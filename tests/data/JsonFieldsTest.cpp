/*
 * Checks how JSON objects are mapped onto plain structs through JsonFields. MapText parses a text
 * and lets Record::Map read each field by key, going down into a nested object and a list of
 * objects. A value of the wrong type throws a JsonError that carries the path to it, and that path
 * can be turned into a line and column of the source text.
 */
#include "data/JsonError.h"
#include "data/JsonFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The defaults are values the JSON in these tests never sets, so a field left unread can be told
// from one read as zero.
struct Inner {
    int turn = -1;
    float rate = -1.0f;
    void Map(const JsonFields& fields) {
        fields.Read("turn", turn);
        fields.Read("rate", rate);
    }
};

struct Record {
    int count = 7;
    bool flag = true;
    std::string name = "default";
    std::vector<std::string> names;
    // The optional keeps a missing key apart from an empty list: no "ids" leaves it without a
    // value, "ids": [] gives it an empty vector.
    std::optional<std::vector<int>> ids;
    Inner inner;
    std::vector<std::shared_ptr<Inner>> list;

    void Map(const JsonFields& fields) {
        fields.Read("count", count);
        fields.Read("flag", flag);
        fields.Read("name", name);
        fields.Read("names", names);
        fields.Read("ids", ids);
        fields.ReadObject("inner", inner);
        fields.ReadList("list", list);
    }
};

Record MapText(const std::string& text) {
    Record record;
    // The parsed document is a temporary that dies at the end of this statement, so the record
    // must own everything it reads.
    record.Map(JsonFields(nlohmann::json::parse(text)));
    return record;
}

}  // namespace

TEST(JsonFieldsTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const Record record = MapText(R"({"unknown": [1, 2], "inner": {}})");
    EXPECT_EQ(record.count, 7);
    EXPECT_TRUE(record.flag);
    EXPECT_EQ(record.name, "default");
    EXPECT_FALSE(record.ids.has_value());
    EXPECT_EQ(record.inner.turn, -1);
    EXPECT_TRUE(record.list.empty());
}

TEST(JsonFieldsTest, ReadsEveryKindOfField) {
    const Record record = MapText(R"({"count": -3, "flag": false, "name": "x", "names": ["a", "b"],
        "ids": [], "inner": {"turn": 4, "rate": 2}, "list": [{"turn": 1}, {"rate": 0.5}]})");
    EXPECT_EQ(record.count, -3);
    EXPECT_FALSE(record.flag);
    EXPECT_EQ(record.name, "x");
    EXPECT_EQ(record.names, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(record.ids.has_value());
    EXPECT_TRUE(record.ids->empty());
    EXPECT_EQ(record.inner.turn, 4);
    EXPECT_FLOAT_EQ(record.inner.rate, 2.0f);
    ASSERT_EQ(record.list.size(), 2u);
    EXPECT_EQ(record.list[0]->turn, 1);
    EXPECT_FLOAT_EQ(record.list[1]->rate, 0.5f);
}

TEST(JsonFieldsTest, WrongTypesNameTheValuesPath) {
    // Each text holds one wrong value and the path its error must name. Integers are strict: 3.0
    // is refused although it is whole, and 3000000000 because it exceeds the int maximum of
    // 2147483647. The reverse is allowed elsewhere, where the float rate reads the integer 2.
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"count": "3"})", "count"},
        {R"({"count": 3.0})", "count"},
        {R"({"count": 2.5})", "count"},
        {R"({"count": 3000000000})", "count"},
        {R"({"count": null})", "count"},
        {R"({"flag": 1})", "flag"},
        {R"({"name": 5})", "name"},
        {R"({"names": ["a", 2]})", "names[1]"},
        {R"({"ids": [1, "2"]})", "ids[1]"},
        {R"({"ids": {}})", "ids"},
        {R"({"inner": []})", "inner"},
        {R"({"inner": {"rate": "fast"}})", "inner.rate"},
        {R"({"list": [{}, {"turn": true}]})", "list[1].turn"},
        {R"({"list": [{}, 3]})", "list[1]"},
        {R"({"list": {"turn": 1}})", "list"},
    };
    for (const auto& c : cases) {
        try {
            MapText(c.text);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Path().ToString(), c.path) << c.text;
        }
    }
}

TEST(JsonFieldsTest, TheDocumentRootMustBeAnObject) {
    EXPECT_THROW(JsonFields(nlohmann::json::parse("[]")), JsonError);
}

TEST(JsonFieldsTest, DescribesAnErrorWithItsPlaceInTheText) {
    const std::string text = "{\n  \"list\": [\n    {\"turn\": 1},\n    {\"turn\": \"two\"}\n  ]\n}";
    try {
        MapText(text);
        FAIL() << "no error";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.Describe(text), "list[1].turn: expected an integer, found string (line 4, column 6)");
    }
}

/*
 * Checks two keyed text tables, each built by BuildGroup from a JSON string and the fixture's
 * resource store. Texts answer an unknown key with the key itself, while tooltips answer it with a
 * null pointer. Both put the language code at the end of their resource path.
 */
#include "DataTestSupport.h"

#include "data/DataTextGroup.h"
#include "data/DataTooltipGroup.h"

#include <gtest/gtest.h>

namespace {

class DataTextGroupTest : public ::testing::Test {
protected:
    // Googletest makes a new fixture object for each test, so no store is shared between tests.
    ResourceStore resources{ContentFixture()};
};

}  // namespace

TEST_F(DataTextGroupTest, FindsTextsByKeyAndShowsMissingKeysThemselves) {
    const auto texts = BuildGroup<DataTextGroup>(
        R"({"data": [{"id": "yes", "text": "Yes"}, {"id": "turn_format", "text": "Turn {0}"}]})", resources);
    EXPECT_EQ(texts->Find("yes"), "Yes");
    EXPECT_EQ(texts->Find("turn_format"), "Turn {0}");
    EXPECT_EQ(texts->Find("no_such_key"), "no_such_key");
    // Find alone cannot tell a missing key from a text that equals its key; the null from FindData
    // can.
    EXPECT_EQ(texts->FindData("no_such_key"), nullptr);
    EXPECT_EQ(DataTextGroup::GetPath("KOR"), "Json/Texts_KOR");
}

TEST_F(DataTextGroupTest, RecordsLiveOnInTheDictionaryAfterCompletion) {
    const auto tooltips = BuildGroup<DataTooltipGroup>(
        R"({"data": [{"id": "rat", "text": "A rat"}, {"id": "bat", "text": "A bat"}, {"id": "x", "text": ""}]})",
        resources);
    // Building leaves the record list empty, so look-ups must go through Find and not data.
    EXPECT_TRUE(tooltips->data.empty());
    EXPECT_EQ(tooltips->GetJson().size(), 3u);
    ASSERT_TRUE(tooltips->Find("rat"));
    EXPECT_EQ(tooltips->Find("rat")->text, "A rat");
    EXPECT_EQ(tooltips->Find("cat"), nullptr);
    EXPECT_EQ(DataTooltipGroup::GetPath("ENG"), "Json/Tooltips_ENG");
    // A record without a text breaks the table's rules, an empty table too.
    EXPECT_FALSE(tooltips->IsValid());
    EXPECT_FALSE(BuildGroup<DataTooltipGroup>(R"({"data": []})", resources)->IsValid());
    EXPECT_TRUE(BuildGroup<DataTooltipGroup>(R"({"data": [{"id": "a", "text": "b"}]})", resources)->IsValid());
}

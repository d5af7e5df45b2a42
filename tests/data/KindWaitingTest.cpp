#include "data/KindWaiting.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Every dealt kind has its count from the start, in kind order, and only those
// kinds do: the tallies read like a map that holds every kind.
TEST(KindWaitingTest, EveryKindHasACountInKindOrderAndNoOtherKindHasOne) {
    KindWaiting counts{{eCardType::Potion, 2}, {eCardType::Trash, 5}};
    counts[eCardType::Hero] += 1;

    std::vector<KindWaiting::Entry> walked(counts.begin(), counts.end());
    ASSERT_EQ(walked.size(), counts.size());
    EXPECT_EQ(walked.size(), 13u);
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].first, static_cast<eCardType>(static_cast<int>(eCardType::Start) + static_cast<int>(i)));
    }
    EXPECT_EQ(counts.at(eCardType::Hero), 1);
    EXPECT_EQ(counts.at(eCardType::Potion), 2);
    EXPECT_EQ(counts.at(eCardType::Trash), 5);
    EXPECT_EQ(counts.at(eCardType::Monster), 0);

    for (const eCardType outside : {eCardType::None, eCardType::Count}) {
        EXPECT_EQ(counts.Get(outside), 0);
        EXPECT_THROW(counts.at(outside), std::out_of_range);
        EXPECT_THROW(counts[outside], std::out_of_range);
    }
}

}  // namespace

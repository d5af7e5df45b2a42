/*
 * Pins down how a card's number behaves: a base value with a range, plus a list of option values
 * layered on top. Damage wears the options from the last to the first and then the base, while
 * healing fills the base first and then the options in order. A keep flag shields the base from
 * damage and from an unforced reset. Base and options are shared objects, so many tests hold their
 * own reference and watch the changes through it.
 */
#include "board/CardStat.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

using Fields = std::tuple<int, int, int>;

// Flattens a number into value, min and max, so one comparison covers all three and a failure
// prints them together.
Fields FieldsOf(const ClampedIntRef& number) {
    return {number->value, number->min, number->max};
}

ClampedIntRef Make(int value, int min, int max) {
    return std::make_shared<ClampedInt>(value, min, max);
}

TEST(CardStatTest, ConstructorsSetTheBase) {
    EXPECT_EQ(FieldsOf(CardStat(true).GetBase()), Fields(0, 0, 0));
    EXPECT_EQ(FieldsOf(CardStat(7, false).GetBase()), Fields(7, 0, 7));

    const ClampedIntRef shared = Make(3, 0, 5);
    CardStat stat(shared, false);
    stat.Remove(2);
    // The stat took 2 from the 3, and the outside reference sees the remaining 1.
    EXPECT_EQ(shared->value, 1) << "a base handed in is shared, not copied";
    EXPECT_FALSE(CardStat(7, false).HasOption());
}

TEST(CardStatTest, GetBaseAnswersACopy) {
    CardStat stat(5, false);
    // The write lands in the returned copy, so the next GetBase still gives 5.
    stat.GetBase()->Set(0);
    EXPECT_EQ(FieldsOf(stat.GetBase()), Fields(5, 0, 5));
}

TEST(CardStatTest, OptionSummaryAndTotal) {
    CardStat plain(Make(7, 0, 9), false);
    EXPECT_EQ(FieldsOf(plain.GetOption()), Fields(0, 0, 0));
    EXPECT_EQ(FieldsOf(plain.GetTotal()), Fields(7, 0, 9));
    EXPECT_EQ(static_cast<int>(plain), 7);
    EXPECT_EQ(plain.TotalMax(), 9);

    CardStat layered(Make(5, 1, 10), false);
    layered.AddOption(Make(3, 0, 3));
    layered.AddOption(Make(1, -2, 4));
    // The summary adds the values, 3 + 1 = 4, and the maxes, 3 + 4 = 7; its min is -2.
    EXPECT_EQ(FieldsOf(layered.GetOption()), Fields(4, -2, 7));
    // The total adds values and maxes, 5 + 4 and 10 + 7, but takes the lower of the two mins: -2,
    // not 1 + -2 = -1.
    EXPECT_EQ(FieldsOf(layered.GetTotal()), Fields(9, -2, 17));
    EXPECT_EQ(static_cast<int>(layered), 9);
    EXPECT_EQ(layered.TotalMax(), 17);

    // Without options the summary's min of 0 still takes part.
    EXPECT_EQ(FieldsOf(CardStat(Make(4, 2, 6), false).GetTotal()), Fields(4, 0, 6));
    EXPECT_EQ(FieldsOf(CardStat(Make(4, -5, 6), false).GetTotal()), Fields(4, -5, 6));
}

TEST(CardStatTest, SetBaseReplacesTheBaseObject) {
    const ClampedIntRef old = Make(3, 0, 5);
    CardStat stat(old, false);
    // A new number gets a base object of its own, with the value as its max; the one handed in
    // before keeps its 3 of 5.
    stat.SetBase(8);
    EXPECT_EQ(FieldsOf(stat.GetBase()), Fields(8, 0, 8));
    EXPECT_EQ(FieldsOf(old), Fields(3, 0, 5));

    const ClampedIntRef shared = Make(2, 0, 6);
    stat.SetBase(shared);
    // Setting the base from a reference shares it, so a later change outside shows in the stat.
    shared->Set(6);
    EXPECT_EQ(stat.GetBase()->value, 6);
}

// The fraction and the product are single-precision floats: their rounding
// decides the ceiling, and differs from exact or double arithmetic.
TEST(CardStatTest, AddBaseKeepsTheFilledFractionRoundedUp) {
    struct Case {
        Fields base;
        int add;
        Fields expected;
    };
    // The new value is value / max times the new max, rounded up: 3/5 of 7 is 4.2, which becomes
    // 5. In single precision 3/5 of 25 lands just above 15 and becomes 16, and adding 0 to 7/13
    // gives 8. A max of 0 has no fraction to keep, and the value stays 0.
    const Case cases[] = {
        {{3, 0, 5}, 2, {5, 0, 7}},
        {{5, 0, 5}, 3, {8, 0, 8}},
        {{4, 0, 8}, -4, {2, 0, 4}},
        {{10, 2, 10}, 5, {15, 2, 15}},
        {{0, -1, 0}, 4, {0, -1, 4}},
        {{5, 0, 10}, -14, {-2, 0, -4}},
        {{3, 0, 5}, 20, {16, 0, 25}},
        {{7, 0, 13}, 0, {8, 0, 13}},
        {{9, 0, 14}, 28, {27, 0, 42}},
    };
    for (const Case& c : cases) {
        const auto [value, min, max] = c.base;
        SCOPED_TRACE(testing::Message() << value << "/" << max << " add " << c.add);
        const ClampedIntRef old = Make(value, min, max);
        CardStat stat(old, false);
        stat.AddBase(c.add);
        EXPECT_EQ(FieldsOf(stat.GetBase()), c.expected);
        EXPECT_EQ(FieldsOf(old), c.base) << "the old base object is left alone";
    }
}

TEST(CardStatTest, AddOptionRefusesValuesNotAboveZero) {
    CardStat stat(10, false);
    stat.AddOption(0);
    stat.AddOption(-1);
    // The value decides, not the range: 0 of 5 is refused although it has room to fill.
    stat.AddOption(Make(0, 0, 5));
    stat.AddOption(Make(-2, -5, 5));
    EXPECT_FALSE(stat.HasOption());

    stat.AddOption(2);
    EXPECT_EQ(FieldsOf(stat.GetOption()), Fields(2, 0, 2));
    stat.RemoveOptions();
    EXPECT_FALSE(stat.HasOption());
}

// Base 10/10 with option A 3/3 added before option B 2/2; the options are
// the equipment's own objects.
class CardStatRemoveTest : public testing::Test {
protected:
    ClampedIntRef m_a = Make(3, 0, 3);
    ClampedIntRef m_b = Make(2, 0, 2);

    // The stat holds the fixture's own option objects, so wear shows directly in m_a and m_b.
    CardStatRef MakeStat(bool keepBase) {
        const CardStatRef stat = std::make_shared<CardStat>(10, keepBase);
        stat->AddOption(m_a);
        stat->AddOption(m_b);
        return stat;
    }
};

TEST_F(CardStatRemoveTest, TakesFromTheLastOptionFirstAndTheBaseLast) {
    struct Case {
        bool keepBase;
        int damage;
        int taken, base, a, b;
        Fields options;
    };
    // Damage 4 takes 2 from B and 2 from A. The summary's max is then 3, because the emptied B has
    // left the list, while after damage 1 B stays with its max of 2 and the sum is 5. Damage 20
    // takes 2 + 3 + 10 = 15, or 5 when the base is kept: the answer is what was really taken.
    const Case cases[] = {
        {false, 4, 4, 10, 1, 0, {1, 0, 3}},
        {false, 20, 15, 0, 0, 0, {0, 0, 0}},
        {false, 5, 5, 10, 0, 0, {0, 0, 0}},
        {false, 1, 1, 10, 3, 1, {4, 0, 5}},
        {false, 0, 0, 10, 3, 2, {5, 0, 5}},
        {true, 20, 5, 10, 0, 0, {0, 0, 0}},
        {true, 4, 4, 10, 1, 0, {1, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keepBase " << c.keepBase << " damage " << c.damage);
        // The options are shared with the stat of the previous case and still carry its wear, so
        // they are refilled before a new stat is built.
        m_a->Reset0N(3);
        m_b->Reset0N(2);
        const CardStatRef stat = MakeStat(c.keepBase);
        EXPECT_EQ(stat->Remove(c.damage), c.taken);
        EXPECT_EQ(stat->GetBase()->value, c.base);
        EXPECT_EQ(m_a->value, c.a);
        EXPECT_EQ(m_b->value, c.b);
        EXPECT_EQ(FieldsOf(stat->GetOption()), c.options);
    }
}

TEST_F(CardStatRemoveTest, WornOutOptionsLeaveTheList) {
    const CardStatRef stat = MakeStat(false);
    EXPECT_EQ(stat->Remove(3), 3);
    // Damage 3 emptied B and took 1 from A. The base is full, so A takes 1 back and the other 4
    // points find no place.
    EXPECT_EQ(stat->Fill(5), 1);
    EXPECT_EQ(m_a->value, 3);
    EXPECT_EQ(m_b->value, 0) << "option B was dropped and is not filled again";
}

TEST(CardStatTest, RemoveNeverReachesAKeptBase) {
    CardStat stat(Make(6, 0, 8), true);
    // With no options and a kept base there is nothing to take from, so the answer is 0.
    EXPECT_EQ(stat.Remove(5), 0);
    EXPECT_EQ(FieldsOf(stat.GetBase()), Fields(6, 0, 8));
}

TEST(CardStatTest, FillHealsTheBaseFirstThenTheOptionsInOrder) {
    struct Case {
        int base;
        int first, second;
        int heal;
        int filled, expectedBase, expectedFirst, expectedSecond;
    };
    // Base max 10, first option max 4, second option max 5.
    const Case cases[] = {
        {8, 1, 5, 3, 3, 10, 2, 5},
        {8, 1, 1, 100, 9, 10, 4, 5},
        {8, 1, 1, 1, 1, 9, 1, 1},
        {10, 1, 1, 4, 4, 10, 4, 2},
        {8, 1, 1, 0, 0, 8, 1, 1},
        {8, 1, 1, -2, 0, 8, 1, 1},
    };
    // The keep flag shields the base from damage but not from healing, so both settings expect the
    // same results.
    for (const bool keepBase : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "keepBase " << keepBase << " heal " << c.heal);
            const ClampedIntRef first = Make(c.first, 0, 4);
            const ClampedIntRef second = Make(c.second, 0, 5);
            CardStat stat(Make(c.base, 0, 10), keepBase);
            stat.AddOption(first);
            stat.AddOption(second);
            EXPECT_EQ(stat.Fill(c.heal), c.filled);
            EXPECT_EQ(stat.GetBase()->value, c.expectedBase);
            EXPECT_EQ(first->value, c.expectedFirst);
            EXPECT_EQ(second->value, c.expectedSecond);
        }
    }
}

TEST(CardStatTest, IsMaxNeedsTheBaseAndEveryOptionFull) {
    CardStat stat(10, false);
    EXPECT_TRUE(stat.IsMax());

    const ClampedIntRef option = Make(2, 0, 3);
    stat.AddOption(option);
    EXPECT_FALSE(stat.IsMax()) << "an option below its max";
    option->Set(3);
    EXPECT_TRUE(stat.IsMax());

    // The option absorbs 3 and drops out, and the last point brings the base to 9 of 10, which
    // alone makes the stat not full.
    stat.Remove(4);
    EXPECT_FALSE(stat.IsMax()) << "the base below its max";
}

TEST(CardStatTest, ResetDropsOptionsAndZeroesTheBaseUnlessKept) {
    struct Case {
        bool keepBase, force;
        Fields base;
    };
    // A kept base survives a plain reset with its whole range; force overrides the flag. The
    // options go in all four cases.
    const Case cases[] = {
        {true, false, {6, 0, 8}},
        {true, true, {0, 0, 0}},
        {false, false, {0, 0, 0}},
        {false, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keepBase " << c.keepBase << " force " << c.force);
        CardStat stat(Make(6, 0, 8), c.keepBase);
        stat.AddOption(3);
        stat.Reset(c.force);
        EXPECT_FALSE(stat.HasOption());
        EXPECT_EQ(FieldsOf(stat.GetBase()), c.base);
    }
}

TEST(CardStatTest, RenewGivesANewStatisticsValuesInPlace) {
    for (const bool keepBase : {false, true}) {
        SCOPED_TRACE(testing::Message() << "keepBase " << keepBase);
        // The stat starts with the opposite flag, so Renew has to replace the flag as well as the
        // numbers. The base has no other holder here, which lets Renew succeed.
        CardStat worn(Make(2, 0, 9), !keepBase);
        worn.AddOption(4);
        ASSERT_TRUE(worn.Renew(5, keepBase));
        CardStat fresh(5, keepBase);
        EXPECT_FALSE(worn.HasOption());
        EXPECT_EQ(FieldsOf(worn.GetBase()), FieldsOf(fresh.GetBase()));
        // keepBase decides whether damage reaches the base.
        worn.AddOption(2);
        fresh.AddOption(2);
        // Damage 6 exceeds the option's 2, so the flags show: an unprotected base loses 4 and the
        // answer is 6, a kept one answers 2.
        EXPECT_EQ(worn.Remove(6), fresh.Remove(6));
        EXPECT_EQ(FieldsOf(worn.GetTotal()), FieldsOf(fresh.GetTotal()));
    }
}

TEST(CardStatTest, RenewLeavesASharedBaseAlone) {
    const ClampedIntRef shared = Make(3, 0, 5);
    CardStat stat(shared, false);
    stat.AddOption(2);
    // The test still holds the base, so Renew refuses and must leave everything as it was, options
    // and keep flag included.
    EXPECT_FALSE(stat.Renew(7, true));
    EXPECT_EQ(FieldsOf(shared), Fields(3, 0, 5)) << "the other holder's number is untouched";
    EXPECT_TRUE(stat.HasOption());
    // The option's 2 and the base's 3 make 5; had the refused call set the keep flag, the answer
    // would be 2.
    EXPECT_EQ(stat.Remove(10), 5) << "the base still takes damage";
}

}  // namespace

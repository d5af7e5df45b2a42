/*
 * Pins down an integer that carries its own min and max. Construction, copying and the two resets
 * store numbers as given, while Set, Add and Remove bring the result inside the bounds. Many
 * checks read value, min and max back together as one tuple, so a bound that changes by mistake is
 * caught along with the value. The clamping tests run over tables of cases and name the failing
 * row in a trace.
 */
#include "board/ClampedInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <tuple>

namespace {

using Fields = std::tuple<int, int, int>;

Fields FieldsOf(const ClampedInt& number) {
    return {number.value, number.min, number.max};
}

TEST(ClampedIntTest, ConstructorsStoreNumbersUnclamped) {
    // A single argument becomes both value and max, with min at 0.
    EXPECT_EQ(FieldsOf(ClampedInt(7)), Fields(7, 0, 7));
    EXPECT_EQ(FieldsOf(ClampedInt(15, 0, 10)), Fields(15, 0, 10));
    EXPECT_EQ(FieldsOf(ClampedInt(-4, 0, 10)), Fields(-4, 0, 10));
    EXPECT_EQ(FieldsOf(*ClampedInt::CreateZero()), Fields(0, 0, 0));
    EXPECT_EQ(FieldsOf(*ClampedInt::CreateFree(5)), Fields(5, INT_MIN, INT_MAX));
}

TEST(ClampedIntTest, CopiesAndClonesAreIndependentObjects) {
    const ClampedIntRef original = std::make_shared<ClampedInt>(4, -1, 9);
    const ClampedIntRef clone = original->Clone();
    ClampedInt copy(*original);
    EXPECT_NE(clone, original);
    EXPECT_EQ(FieldsOf(*clone), Fields(4, -1, 9));
    EXPECT_EQ(FieldsOf(copy), Fields(4, -1, 9));

    // The clone and the copy move to opposite ends of the range, so storage shared with the
    // original by either one would show up in its fields.
    clone->Set(9);
    copy.Set(-1);
    EXPECT_EQ(FieldsOf(*original), Fields(4, -1, 9));
}

TEST(ClampedIntTest, SetClampsToTheBounds) {
    struct Case {
        int min, max, set, expected;
    };
    const Case cases[] = {
        {0, 10, 12, 10},
        {0, 10, -3, 0},
        {0, 10, 4, 4},
        {0, 10, 0, 0},
        {0, 10, 10, 10},
        // Crossed bounds: below min gives min, anything from min up gives max.
        {5, 2, 4, 5},
        {5, 2, 5, 2},
        {5, 2, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] set " << c.set);
        ClampedInt number(4, c.min, c.max);
        number.Set(c.set);
        EXPECT_EQ(number.value, c.expected);
    }
}

TEST(ClampedIntTest, AddAndRemoveGoThroughTheClamp) {
    struct Case {
        int start, min, max, add, expected;
    };
    // Adding 0 still clamps: a start of 15 in [0, 10] comes down to 10. In the last row the sum is
    // exactly -1, which lies in range and is kept.
    const Case cases[] = {
        {4, 0, 10, 3, 7},
        {4, 0, 10, 20, 10},
        {4, 0, 10, -6, 0},
        {15, 0, 10, 0, 10},
        // No overflow before clamping at the ends of the 32-bit range.
        {INT_MAX, INT_MIN, INT_MAX, 1, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, -1, INT_MIN},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " [" << c.min << ", " << c.max << "] add " << c.add);
        ClampedInt added(c.start, c.min, c.max);
        added.Add(c.add);
        EXPECT_EQ(added.value, c.expected);
        // INT_MIN has no positive counterpart in an int, so negating it would be undefined
        // behaviour. Removing INT_MIN is checked after the loop instead.
        if (c.add != INT_MIN) {
            ClampedInt removed(c.start, c.min, c.max);
            removed.Remove(-c.add);
            EXPECT_EQ(removed.value, c.expected);
        }
    }
    // The true difference is 4294967295, too large for 32 bits, so it must not wrap around before
    // it is clamped to INT_MAX.
    ClampedInt lowest(INT_MAX, INT_MIN, INT_MAX);
    lowest.Remove(INT_MIN);
    EXPECT_EQ(lowest.value, INT_MAX);
}

TEST(ClampedIntTest, FieldWritesAndResetDoNotClamp) {
    ClampedInt number(4, 0, 10);
    number.value = 99;
    EXPECT_EQ(number.value, 99);
    EXPECT_FALSE(number.IsInRange(number.value));

    // Reset replaces the bounds as well as the value, and 20 stays above the new max of 10 until
    // Add(0) clamps it.
    number.Reset(20, 5, 10);
    EXPECT_EQ(FieldsOf(number), Fields(20, 5, 10));
    number.Add(0);
    EXPECT_EQ(number.value, 10);

    number.Reset0N(7);
    EXPECT_EQ(FieldsOf(number), Fields(7, 0, 7));
    EXPECT_TRUE(number.IsMax());
}

TEST(ClampedIntTest, RangeAndMaxTests) {
    const ClampedInt number(3, 0, 10);
    EXPECT_FALSE(number.IsInRange(-1));
    EXPECT_TRUE(number.IsInRange(0));
    EXPECT_TRUE(number.IsInRange(10));
    EXPECT_FALSE(number.IsInRange(11));
    EXPECT_FALSE(ClampedInt(3, 5, 2).IsInRange(3)) << "crossed bounds hold nothing";

    EXPECT_FALSE(number.IsMax());
    EXPECT_TRUE(ClampedInt(10, 0, 10).IsMax());
    // IsMax tests for equality, so a value stored beyond max does not count.
    EXPECT_FALSE(ClampedInt(11, 0, 10).IsMax()) << "above max is not max";
    EXPECT_EQ(static_cast<int>(number), 3);
}

}  // namespace

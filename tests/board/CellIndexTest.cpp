/*
 * Fixes the arithmetic, ordering, direction and hash rules of board cells, and the small helpers
 * for board size, edge bits and signs. A cell is a row and a column, with rows growing upward and
 * columns to the right. Most tests walk a table of inputs and expected results and add the input
 * to the failure trace. The ends of the int range appear throughout, because there a plain
 * negation, sum or absolute value no longer fits in an int.
 */
#include "board/CellCount.h"
#include "board/CellIndex.h"
#include "board/EdgeFlag.h"
#include "board/MathUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace {

// The smallest int has no positive counterpart in int, which makes it the hardest input for
// negation and absolute values.
constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

TEST(CellIndexTest, NamedConstantsFollowRowsUpColumnsRight) {
    EXPECT_EQ(CellIndex::zero, CellIndex(0, 0));
    EXPECT_EQ(CellIndex::left, CellIndex(0, -1));
    EXPECT_EQ(CellIndex::right, CellIndex(0, 1));
    EXPECT_EQ(CellIndex::up, CellIndex(1, 0));
    EXPECT_EQ(CellIndex::down, CellIndex(-1, 0));
    // The invalid cell is an ordinary value at the top of the range, so arithmetic and hashing
    // accept it like any other cell.
    EXPECT_EQ(CellIndex::invalid, CellIndex(kMax, kMax));
}

TEST(CellIndexTest, ConstructsFromOneIntegerOrABoardSize) {
    // One integer fills both fields, so 3 means the cell (3, 3), not row 3 of column 0.
    EXPECT_EQ(CellIndex(3), CellIndex(3, 3));
    EXPECT_EQ(CellIndex(CellCount(2, 5)), CellIndex(2, 5));
}

TEST(CellIndexTest, ArithmeticWorksFieldByField) {
    const CellIndex a(2, -3);
    const CellIndex b(5, 7);
    EXPECT_EQ(a + b, CellIndex(7, 4));
    EXPECT_EQ(a - b, CellIndex(-3, -10));
    EXPECT_EQ(-a, CellIndex(-2, 3));
    EXPECT_EQ(a.Invert(), CellIndex(-2, 3));
    EXPECT_EQ(a + 4, CellIndex(6, 1));
    EXPECT_EQ(a - 4, CellIndex(-2, -7));
    EXPECT_EQ(a * 3, CellIndex(6, -9));
    EXPECT_EQ(-2 * a, CellIndex(-4, 6));
    EXPECT_EQ(a, CellIndex(2, -3)) << "operands are never changed";
}

// Wrapping has to be a defined result here, since plain signed overflow is undefined in C++.
// Doubling 0x40000000 gives the bit pattern 0x80000000, the smallest int, and negating the
// smallest int gives itself.
TEST(CellIndexTest, ArithmeticWrapsAtTheEndsOfTheRange) {
    EXPECT_EQ(CellIndex(kMax, 0) + CellIndex::up, CellIndex(kMin, 0));
    EXPECT_EQ(CellIndex(kMin, 0) - 1, CellIndex(kMax, -1));
    EXPECT_EQ(-CellIndex(kMin, 1), CellIndex(kMin, -1));
    EXPECT_EQ(CellIndex(0x40000000, 1) * 2, CellIndex(kMin, 2));
}

// The order tests are no total order: both fields must satisfy the relation.
TEST(CellIndexTest, OrderTestsCompareBothFieldsAtOnce) {
    struct Case {
        CellIndex a, b;
        bool less, greater, lessEqual, greaterEqual;
    };
    // (1, 3) against (2, 3) is less-or-equal but not less, because the columns tie. (0, 1) and (1,
    // 0) stand in no relation at all, so a false a < b does not mean a >= b, and these operators
    // cannot order a sorted container.
    const Case cases[] = {
        {{1, 2}, {2, 3}, true, false, true, false},
        {{1, 3}, {2, 3}, false, false, true, false},
        {{2, 3}, {1, 2}, false, true, false, true},
        {{0, 1}, {1, 0}, false, false, false, false},
        {{1, 0}, {0, 1}, false, false, false, false},
        {{2, 2}, {2, 2}, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a > c.b, c.greater);
        EXPECT_EQ(c.a <= c.b, c.lessEqual);
        EXPECT_EQ(c.a >= c.b, c.greaterEqual);
    }
}

TEST(CellIndexTest, EqualityNeedsBothFields) {
    EXPECT_TRUE(CellIndex(1, 2) == CellIndex(1, 2));
    EXPECT_TRUE(CellIndex(1, 2).Equals(CellIndex(1, 2)));
    EXPECT_TRUE(CellIndex(1, 2) != CellIndex(1, 3));
    EXPECT_TRUE(CellIndex(1, 2) != CellIndex(2, 2));
    EXPECT_FALSE(CellIndex(1, 2).Equals(CellIndex(2, 1)));
}

TEST(CellIndexTest, InvalidEqualsNoCellOfTheBoard) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NE(CellIndex::invalid, CellIndex(row, col));
        }
    }
}

TEST(CellIndexTest, UnitDirectionKeepsTheDominantAxisAndTiesGoToTheColumn) {
    struct Case {
        CellIndex offset, expected;
    };
    // The longer axis wins and keeps its sign; on a tie the column does, so (3, -3) becomes left.
    // For the smallest and largest int the row wins, as 2147483648 is one more than 2147483647, a
    // difference that needs absolute values wider than int.
    const Case cases[] = {
        {{2, 1}, CellIndex::up},
        {{-1, -4}, CellIndex::left},
        {{2, 2}, CellIndex::right},
        {{3, -3}, CellIndex::left},
        {{-3, 3}, CellIndex::right},
        {{-5, 0}, CellIndex::down},
        {{0, 7}, CellIndex::right},
        {{0, 0}, CellIndex::zero},
        {{kMin, 0}, CellIndex::down},
        {{kMin, kMax}, CellIndex::down},
        {{kMin, kMin}, CellIndex::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset);
        EXPECT_EQ(c.offset.UnitDirection(), c.expected);
    }
}

TEST(CellIndexTest, QuarterTurnsCycleTheUnitDirections) {
    // The array lists the directions in clockwise order, and the modulo leads from left back to
    // up. Checking both calls on a pair proves that they undo each other for unit steps.
    const CellIndex clockwise[] = {CellIndex::up, CellIndex::right, CellIndex::down, CellIndex::left};
    for (int i = 0; i < 4; ++i) {
        const CellIndex from = clockwise[i];
        const CellIndex next = clockwise[(i + 1) % 4];
        SCOPED_TRACE(testing::Message() << from);
        EXPECT_EQ(from.GetCW90(), next);
        EXPECT_EQ(next.GetCCW90(), from);
    }
}

// The formulas apply to every input, even where they do not rotate.
TEST(CellIndexTest, QuarterTurnFormulasHoldForAnyOffset) {
    struct Case {
        CellIndex offset, cw, ccw;
    };
    // A true clockwise turn of (2, 3) would be (-3, 2), yet the expected result is (3, 2). Offsets
    // along a single axis do turn properly: (0, 5) gives (-5, 0). Negating the smallest int wraps
    // to itself, so both turns of the last case agree.
    const Case cases[] = {
        {{2, 3}, {3, 2}, {-3, -2}},
        {{1, 1}, {1, 1}, {-1, -1}},
        {{0, 5}, {-5, 0}, {5, 0}},
        {{-4, 0}, {0, -4}, {0, 4}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, kMin}, {kMin, 0}, {kMin, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset);
        EXPECT_EQ(c.offset.GetCW90(), c.cw);
        EXPECT_EQ(c.offset.GetCCW90(), c.ccw);
    }
}

TEST(CellIndexTest, SizeAndDirectionTests) {
    struct Case {
        CellIndex offset;
        std::int64_t size;
        bool unit, zero, up, down, right, left;
    };
    // The size is the sum of the absolute fields in 64 bits: 2147483648 + 1 for the smallest int
    // and 1, and twice 2147483647 for the invalid cell. A unit has size 1, so the diagonal (-1, 1)
    // with size 2 is none, though it points both down and right.
    const Case cases[] = {
        {{0, 0}, 0, false, true, false, false, false, false},
        {{1, 0}, 1, true, false, true, false, false, false},
        {{0, -1}, 1, true, false, false, false, false, true},
        {{-1, 1}, 2, false, false, false, true, true, false},
        {{3, -4}, 7, false, false, true, false, false, true},
        {{kMin, 1}, 2147483649LL, false, false, false, true, true, false},
        {CellIndex::invalid, 4294967294LL, false, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset);
        EXPECT_EQ(c.offset.GetSize(), c.size);
        EXPECT_EQ(c.offset.IsUnit(), c.unit);
        EXPECT_EQ(c.offset.IsZero(), c.zero);
        EXPECT_EQ(c.offset.HasUp(), c.up);
        EXPECT_EQ(c.offset.HasDown(), c.down);
        EXPECT_EQ(c.offset.HasRight(), c.right);
        EXPECT_EQ(c.offset.HasLeft(), c.left);
    }
}

TEST(CellIndexTest, HashIsColumnXorRowShiftedBy16) {
    struct Case {
        CellIndex cell;
        int hash;
    };
    // For (3, 5) the row gives 3 * 65536 = 196608, and xor with 5 makes 196613. For (-1, -1) the
    // shifted row 0xFFFF0000 xor 0xFFFFFFFF leaves 0xFFFF, which is 65535.
    const Case cases[] = {
        {{1, 0}, 65536},
        {{0, 1}, 1},
        {{3, 5}, 196613},
        {{-1, 0}, -65536},
        {{-1, -1}, 65535},
        {CellIndex::invalid, static_cast<int>(0x8000FFFFu)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell);
        EXPECT_EQ(c.cell.GetHashCode(), c.hash);
        // The standard hash is the same 32 bits taken as unsigned, so -65536 becomes 4294901760
        // and is not sign-extended to a 64-bit size.
        EXPECT_EQ(std::hash<CellIndex>{}(c.cell), static_cast<std::uint32_t>(c.hash));
    }
}

TEST(CellIndexTest, WorksAsAHashMapKey) {
    std::unordered_map<CellIndex, int> cards;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            cards[{row, col}] = row * 4 + col;
        }
    }
    // Sixteen entries show that no two cells of the board compare equal as keys.
    ASSERT_EQ(cards.size(), 16u);
    // The stored number is row * 4 + col, so (2, 1) holds 9 and (1, 2) holds 6; mixing up row and
    // column would swap them.
    EXPECT_EQ(cards.at(CellIndex(2, 1)), 9);
    EXPECT_EQ(cards.at(CellIndex(1, 2)), 6);
    EXPECT_EQ(cards.count(CellIndex::invalid), 0u);

    // One step up from (1, 1) is (2, 1), so both entries are the same key and the set keeps one.
    const std::unordered_set<CellIndex> moved{CellIndex(1, 1) + CellIndex::up, CellIndex(2, 1)};
    EXPECT_EQ(moved.size(), 1u);
}

TEST(CellIndexTest, BecomesAVectorWithColumnAsXAndRowAsY) {
    // The fields change places: the column becomes x and the row becomes y, so (2, 3) turns into
    // (3, 2).
    EXPECT_EQ(static_cast<Vector2>(CellIndex(2, 3)), Vector2(3.0f, 2.0f));
    EXPECT_EQ(static_cast<Vector2>(CellCount(4, 5)), Vector2(5.0f, 4.0f));
}

TEST(CellIndexTest, PrintsRowThenColumn) {
    std::ostringstream out;
    out << CellIndex(1, -2);
    EXPECT_EQ(out.str(), "(1, -2)");
}

TEST(CellCountTest, MeasuresTheBoard) {
    struct Case {
        CellCount count;
        std::int64_t size;
        int maxElement;
        std::int64_t maxAbsElement;
    };
    // Size multiplies absolute values, so -2 by 3 measures 6, and 65536 squared needs 64 bits.
    // MaxElement keeps signs and picks -2 from (-5, -2), where MaxAbsElement answers 5. The
    // absolute value of the smallest int is 2147483648, beyond int, hence the wider result.
    const Case cases[] = {
        {CellCount(3, 3), 9, 3, 3},
        {CellCount(-2, 3), 6, 3, 3},
        {CellCount(-5, -2), 10, -2, 5},
        {CellCount(4, 0), 0, 4, 4},
        {CellCount(65536, 65536), 4294967296LL, 65536, 65536},
        {CellCount(kMin, 1), 2147483648LL, 1, 2147483648LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count.row << " x " << c.count.col);
        EXPECT_EQ(c.count.Size(), c.size);
        EXPECT_EQ(c.count.MaxElement(), c.maxElement);
        EXPECT_EQ(c.count.MaxAbsElement(), c.maxAbsElement);
    }
}

TEST(CellCountTest, ConstructsFromOneInteger) {
    EXPECT_EQ(CellCount(4), CellCount(4, 4));
    EXPECT_EQ(CellCount::zero, CellCount(0, 0));
}

TEST(EdgeFlagTest, EachTestReadsItsOwnBit) {
    EXPECT_EQ(EdgeFlag::None, 0);
    EXPECT_EQ(EdgeFlag::Up | EdgeFlag::Left, 5) << "the top-left corner";
    // All 16 combinations of the four bits are tried, so a test that read a neighbour's bit would
    // fail on some of them.
    for (int flag = 0; flag < 16; ++flag) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(EdgeFlag::HasUp(flag), (flag & 1) != 0);
        EXPECT_EQ(EdgeFlag::HasDown(flag), (flag & 2) != 0);
        EXPECT_EQ(EdgeFlag::HasLeft(flag), (flag & 4) != 0);
        EXPECT_EQ(EdgeFlag::HasRight(flag), (flag & 8) != 0);
    }
}

TEST(MathUtilTest, SignCoversTheWholeRange) {
    EXPECT_EQ(MathUtil::Sign(0), 0);
    EXPECT_EQ(MathUtil::Sign(7), 1);
    EXPECT_EQ(MathUtil::Sign(-7), -1);
    EXPECT_EQ(MathUtil::Sign(kMax), 1);
    // The smallest int is included because a sign derived by negating the number would overflow
    // there.
    EXPECT_EQ(MathUtil::Sign(kMin), -1);
}

}  // namespace

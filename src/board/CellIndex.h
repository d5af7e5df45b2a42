#pragma once

#include "board/CellCount.h"
#include "board/MathUtil.h"
#include "engine/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>

// A cell of the board or an offset between cells. Rows grow upwards and
// columns to the right; (0, 0) is the bottom-left cell.
//
// The arithmetic wraps around on 32-bit overflow instead of being undefined;
// board cells and their offsets never come near the ends of the range.
struct CellIndex {
    int row = 0;
    int col = 0;

    static const CellIndex zero;
    static const CellIndex left;
    static const CellIndex right;
    static const CellIndex up;
    static const CellIndex down;
    // Marks the absence of a cell; it never equals a board cell and takes part in no arithmetic.
    static const CellIndex invalid;

    constexpr CellIndex() = default;
    constexpr CellIndex(int row_, int col_) : row(row_), col(col_) {}
    constexpr explicit CellIndex(int v) : row(v), col(v) {}
    constexpr explicit CellIndex(CellCount count) : row(count.row), col(count.col) {}

    constexpr CellIndex operator+(CellIndex o) const { return {Wrap(Wide(row) + o.row), Wrap(Wide(col) + o.col)}; }
    constexpr CellIndex operator-(CellIndex o) const { return {Wrap(Wide(row) - o.row), Wrap(Wide(col) - o.col)}; }
    constexpr CellIndex operator-() const { return {Negated(row), Negated(col)}; }
    constexpr CellIndex operator+(int n) const { return {Wrap(Wide(row) + n), Wrap(Wide(col) + n)}; }
    constexpr CellIndex operator-(int n) const { return {Wrap(Wide(row) - n), Wrap(Wide(col) - n)}; }
    constexpr CellIndex operator*(int n) const { return {Wrap(Wide(row) * n), Wrap(Wide(col) * n)}; }
    friend constexpr CellIndex operator*(int n, CellIndex a) { return a * n; }

    constexpr bool operator==(const CellIndex&) const = default;
    // The order tests compare both fields at once, so they are no total order:
    // they test whether a cell lies inside a rectangle of cells.
    constexpr bool operator<(CellIndex o) const { return row < o.row && col < o.col; }
    constexpr bool operator>(CellIndex o) const { return row > o.row && col > o.col; }
    constexpr bool operator<=(CellIndex o) const { return row <= o.row && col <= o.col; }
    constexpr bool operator>=(CellIndex o) const { return row >= o.row && col >= o.col; }
    constexpr bool Equals(const CellIndex& other) const { return *this == other; }

    constexpr CellIndex Invert() const { return -*this; }
    constexpr bool IsZero() const { return row == 0 && col == 0; }
    constexpr bool HasUp() const { return row > 0; }
    constexpr bool HasDown() const { return row < 0; }
    constexpr bool HasRight() const { return col > 0; }
    constexpr bool HasLeft() const { return col < 0; }

    // Steps between two cells along rows and columns: abs(row) + abs(col), widened.
    constexpr std::int64_t GetSize() const { return MathUtil::Abs(row) + MathUtil::Abs(col); }
    // One of up, down, left or right.
    constexpr bool IsUnit() const { return GetSize() == 1; }
    // The unit step along the dominant axis; a tie goes to the column, (0, 0) gives zero.
    CellIndex UnitDirection() const;
    // Quarter turns of a unit direction: clockwise up → right → down → left,
    // counter-clockwise up → left → down → right. Offsets with both fields
    // non-zero are not rotated but mapped by the same formulas.
    CellIndex GetCW90() const;
    CellIndex GetCCW90() const;
    // col XOR (row << 16) on 32 bits.
    int GetHashCode() const;

    constexpr explicit operator Vector2() const {
        return {static_cast<float>(col), static_cast<float>(row)};
    }

private:
    static constexpr std::int64_t Wide(int v) { return v; }
    static constexpr int Negated(int v) { return Wrap(-Wide(v)); }
    // Keeps the low 32 bits, as two's complement arithmetic would.
    static constexpr int Wrap(std::int64_t v) {
        return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
    }
};

inline constexpr CellIndex CellIndex::zero{0, 0};
inline constexpr CellIndex CellIndex::left{0, -1};
inline constexpr CellIndex CellIndex::right{0, 1};
inline constexpr CellIndex CellIndex::up{1, 0};
inline constexpr CellIndex CellIndex::down{-1, 0};
inline constexpr CellIndex CellIndex::invalid{2147483647, 2147483647};

// Written as "(row, col)", for log lines and test messages.
std::ostream& operator<<(std::ostream& out, CellIndex cell);

template <>
struct std::hash<CellIndex> {
    std::size_t operator()(const CellIndex& cell) const noexcept {
        return static_cast<std::uint32_t>(cell.GetHashCode());
    }
};

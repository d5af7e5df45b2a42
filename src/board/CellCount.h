#pragma once

#include "board/MathUtil.h"
#include "engine/Vector2.h"

#include <algorithm>
#include <cstdint>

// The size of a board in rows and columns; nothing here assumes a square board.
struct CellCount {
    int row = 0;
    int col = 0;

    static const CellCount zero;

    constexpr CellCount() = default;
    constexpr explicit CellCount(int v) : row(v), col(v) {}
    constexpr CellCount(int row_, int col_) : row(row_), col(col_) {}

    constexpr bool operator==(const CellCount&) const = default;

    // The number of cells, abs(row * col), widened so that large sizes do not overflow.
    constexpr std::int64_t Size() const {
        const std::int64_t cells = static_cast<std::int64_t>(row) * col;
        return cells < 0 ? -cells : cells;
    }
    constexpr int MaxElement() const { return std::max(row, col); }
    constexpr std::int64_t MaxAbsElement() const { return std::max(MathUtil::Abs(row), MathUtil::Abs(col)); }

    constexpr explicit operator Vector2() const {
        return {static_cast<float>(col), static_cast<float>(row)};
    }
};

inline constexpr CellCount CellCount::zero{0, 0};

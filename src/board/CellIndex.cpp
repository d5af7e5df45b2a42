/*
 * Reduces offsets to unit steps, turns them by quarter circles, and hashes and prints cells.
 */
#include "board/CellIndex.h"

#include "board/MathUtil.h"

#include <ostream>

CellIndex CellIndex::UnitDirection() const {
    // The strict test leaves ties to the column: (3, -2) gives (1, 0), while (2, -2) gives (0,
    // -1).
    if (MathUtil::Abs(col) < MathUtil::Abs(row)) {
        return {MathUtil::Sign(row), 0};
    }
    if (col != 0) {
        return {0, MathUtil::Sign(col)};
    }
    return zero;
}

CellIndex CellIndex::GetCW90() const {
    return {row == 0 ? Negated(col) : col, row};
}

CellIndex CellIndex::GetCCW90() const {
    return {row == 0 ? col : Negated(col), Negated(row)};
}

int CellIndex::GetHashCode() const {
    const std::uint32_t bits = static_cast<std::uint32_t>(col) ^ (static_cast<std::uint32_t>(row) << 16);
    return static_cast<int>(bits);
}

std::ostream& operator<<(std::ostream& out, CellIndex cell) {
    return out << '(' << cell.row << ", " << cell.col << ')';
}

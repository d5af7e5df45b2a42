#pragma once

// The board edges a cell touches, as bits of a plain integer; a corner cell carries two.
struct EdgeFlag {
    static constexpr int None = 0;
    static constexpr int Up = 1;
    static constexpr int Down = 2;
    static constexpr int Left = 4;
    static constexpr int Right = 8;

    static constexpr bool HasUp(int flag) { return (flag & Up) != 0; }
    static constexpr bool HasDown(int flag) { return (flag & Down) != 0; }
    static constexpr bool HasLeft(int flag) { return (flag & Left) != 0; }
    static constexpr bool HasRight(int flag) { return (flag & Right) != 0; }
};

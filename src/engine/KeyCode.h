#pragma once

// Key codes of the input layer. Printable keys use their ASCII code; the
// phone's back key arrives as Escape.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
};

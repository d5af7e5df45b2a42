#pragma once

class Text;

// Writes whole numbers into texts, touching a text only when its number changes.
class NumberText {
public:
    NumberText() = delete;

    // The text becomes the decimal form of `value`, as std::to_string writes it;
    // a text that already reads so is left as it is.
    static void Set(Text& text, int value);
};

#include "view/NumberText.h"

#include "engine/Text.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>

void NumberText::Set(Text& text, int value) {
    // Room for the sign and every digit of the widest int.
    std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)error;  // the buffer always fits
    const auto length = static_cast<std::size_t>(end - digits.data());
    // Compared by hand: a number is a few characters, too short to pay for a library compare.
    std::string& shown = text.text;
    if (shown.size() == length) {
        std::size_t i = 0;
        while (i < length && shown[i] == digits[i]) {
            ++i;
        }
        if (i == length) {
            return;
        }
    }
    shown.assign(digits.data(), length);
}

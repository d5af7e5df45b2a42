#include "view/NumberText.h"

#include "engine/Text.h"

#include <array>
#include <charconv>
#include <limits>
#include <string_view>

void NumberText::Set(Text& text, int value) {
    // Room for the sign and every digit of the widest int.
    std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)error;  // the buffer always fits
    const std::string_view written(digits.data(), static_cast<std::size_t>(end - digits.data()));
    if (text.text != written) {
        text.text.assign(written);
    }
}

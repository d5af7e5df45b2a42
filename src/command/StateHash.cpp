#include "command/StateHash.h"

#include "command/RuleState.h"

#include <charconv>
#include <cstdio>
#include <cstring>

StateHash::Value StateHash::Of(const Stage& stage) {
    StateHash hash;
    RuleState::Walk(stage, hash);
    return hash.Get();
}

std::string StateHash::ToText(Value value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::optional<StateHash::Value> StateHash::FromText(std::string_view text) {
    if (text.size() != 16) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return std::nullopt;
        }
    }
    Value value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

void StateHash::Text(std::string_view, std::string_view text) {
    Mix(text.size());
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        Mix(word);
    }
    if (at < text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, text.size() - at);
        Mix(word);
    }
}

StateHash::Value StateHash::Get() const {
    // The final avalanche: every bit of the state moves about half the bits of the hash.
    std::uint64_t h = m_state;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

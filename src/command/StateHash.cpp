/*
 * Turns a walk over the rule state into 64 bits. The sink methods gather words in a buffer, Fold
 * mixes each full block into four lanes, and Get folds what is left and joins the lanes. Order
 * counts throughout, so the walk must visit fields in a fixed order. Get alters the lanes, which
 * makes it the closing call.
 */
#include "command/StateHash.h"

#include "command/RuleState.h"
#include "rules/RunWalk.h"

#include <charconv>
#include <cstdio>
#include <cstring>

StateHash::Value StateHash::Of(const Stage& stage) {
    StateHash hash;
    RuleState::Walk(stage, hash);
    return hash.Get();
}

StateHash::Value StateHash::Of(const rules::Run& run) {
    StateHash hash;
    rules::RunWalk::Walk(run, hash);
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
    // Sixteen checked hex digits always fit 64 bits, so the parse needs no error test.
    Value value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

void StateHash::Text(std::string_view, std::string_view text) {
    // The length goes in first: "a" and "a" followed by a zero byte pack into the same word and
    // differ only here.
    Mix(text.size());
    const std::size_t size = text.size();
    if (size < 8) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < size; ++i) {
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8u * i);
        }
        Mix(word);
        return;
    }
    // Whole words, then the last eight bytes (overlapping the last whole word): the length tells the two apart.
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        Mix(word);
    }
    // With 11 bytes the loop takes bytes 0 to 7 and this word takes bytes 3 to 10.
    if (at < size) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + size - 8, 8);
        Mix(word);
    }
}

void StateHash::Fold() {
    std::uint64_t a = m_lanes[0], b = m_lanes[1], c = m_lanes[2], d = m_lanes[3];
    for (std::size_t at = 0; at < kBuffered; at += kLanes) {
        a = Step(a, m_words[at]);
        b = Step(b, m_words[at + 1]);
        c = Step(c, m_words[at + 2]);
        d = Step(d, m_words[at + 3]);
    }
    m_lanes[0] = a;
    m_lanes[1] = b;
    m_lanes[2] = c;
    m_lanes[3] = d;
    m_count = 0;
}

StateHash::Value StateHash::Get() {
    // A partial block is padded with zeros and its length folded in after.
    const std::size_t tail = m_count;
    for (std::size_t at = tail; at < kBuffered; ++at) {
        m_words[at] = 0;
    }
    Fold();
    // Starting from the tail length tells padding from real zeros: three words, and the same three
    // plus a zero word, fill equal blocks but start from 3 and 4.
    std::uint64_t h = tail;
    for (const std::uint64_t lane : m_lanes) {
        h = Step(h, lane);
    }
    // The final avalanche: every bit of the state moves about half the bits of the hash.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

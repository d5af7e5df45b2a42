/*
 * Produces repeatable random numbers from a 64-bit state that NextU32 advances; the other draws
 * are all built on it. The rules and cosmetic streams are separate objects, so draws from one
 * leave the other's sequence alone. Adding, removing or reordering draws changes the results that
 * follow for a given seed.
 */
#include "engine/Random.h"

#include "engine/Log.h"

#include <random>
#include <string>

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kStream = 1442695040888963407ULL;
constexpr std::uint64_t kCosmeticSalt = 0x9E3779B97F4A7C15ULL;
}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    m_seed = seed;
    m_state = 0;
    // The low bit keeps the increment odd, which the generator needs for its full period.
    m_increment = (kStream << 1u) | 1u;
    NextU32();
    m_state += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = m_state;
    m_state = old * kMultiplier + m_increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32 into 0 when rot is 0, since shifting by the full width is
    // undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Lemire's multiply-and-reject: unbiased, usually one draw.
    std::uint64_t product = static_cast<std::uint64_t>(NextU32()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound in 32-bit arithmetic: for bound 6 it is 4, so low values 0 to 3
        // are redrawn to keep the results even.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextU32()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

int Random::Range(int min, int max) {
    // Equal ends consume no draw.
    if (min == max) {
        return min;
    }
    if (min < max) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
    }
    // Reversed ends exclude max: Range(5, 2) has span 3 and gives 3, 4 or 5. The 64-bit steps
    // avoid int overflow on wide ranges.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(max) + 1 + Below(span));
}

float Random::Range(float min, float max) {
    if (!(min < max)) {
        return min;
    }
    const float unit = static_cast<float>(NextU32() >> 8u) * (1.0f / 16777216.0f);
    const float value = min + (max - min) * unit;
    // Rounding can lift the value to max, which must stay excluded.
    return value < max ? value : min;
}

Random& Random::Rules() {
    static Random rules;
    return rules;
}

Random& Random::Cosmetic() {
    static Random cosmetic;
    return cosmetic;
}

std::uint64_t Random::SeedProcess(std::optional<std::uint64_t> seed) {
    std::uint64_t value = 0;
    if (seed) {
        value = *seed;
    } else {
        std::random_device device;
        value = (static_cast<std::uint64_t>(device()) << 32u) | device();
    }
    Rules().Seed(value);
    Cosmetic().Seed(value ^ kCosmeticSalt);
    Log::Write("Random seed " + std::to_string(value));
    return value;
}

#pragma once

#include <cstdint>
#include <optional>

// A small, fully specified generator (PCG32), so that a seed gives the same
// draws on every compiler and platform: replays and recorded runs rely on it.
class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    void Seed(std::uint64_t seed);
    std::uint64_t GetSeed() const { return m_seed; }
    // Where the stream stands: two generators with the same state draw the same numbers from here on.
    std::uint64_t State() const { return m_state; }

    // min < max: uniform in [min, max); min == max: min; max < min: uniform in (max, min].
    int Range(int min, int max);
    // Uniform float in [min, max); min when the range is empty.
    float Range(float min, float max);
    // Uniform integer in [0, bound); 0 when bound is 0.
    std::uint32_t Below(std::uint32_t bound);
    std::uint32_t NextU32();

    // The one generator of the game rules, and a second stream for looks only,
    // so that what is shown never changes what happens.
    static Random& Rules();
    static Random& Cosmetic();
    // Seeds both process streams once: from `seed` when given, else from the OS.
    // Logs the seed so that a run can be reproduced. Returns the seed used.
    static std::uint64_t SeedProcess(std::optional<std::uint64_t> seed);

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 0;
    std::uint64_t m_seed = 0;
};

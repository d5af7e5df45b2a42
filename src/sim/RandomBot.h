#pragma once

#include "engine/Random.h"
#include "sim/IBot.h"

// Plays any command the screen offers at random: a card next to the hero, an
// enabled skill slot, a filled inventory slot, any offer slot or closing the
// offer, a target while one is being chosen; it revives whenever it may.
class RandomBot : public IBot {
public:
    static constexpr std::string_view kName = "random";

    std::string_view Name() const override { return kName; }
    void Begin(std::uint64_t seed) override { m_random.Seed(seed); }
    Command Choose(const rules::Run& run) override;
    void Observe(const Command&, const CommandOutcome&) override {}

private:
    Random m_random;
};

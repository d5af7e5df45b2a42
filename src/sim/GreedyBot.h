#pragma once

#include "engine/Random.h"
#include "rules/Run.h"
#include "sim/IBot.h"

#include <optional>
#include <vector>

struct HeroState;

// Plays like a sensible player, one turn ahead: it weighs every move it may
// make now (each card next to the hero, the inventory, the skill slots) by
// what it gains and what it costs in hit points, and takes the best. It
// fights what it can beat, picks up what helps, avoids poison, uses its
// active skill where it pays, takes the most useful goods it can afford from
// the item offer, and revives once.
class GreedyBot : public IBot {
public:
    static constexpr std::string_view kName = "greedy";

    std::string_view Name() const override { return kName; }
    void Begin(std::uint64_t seed) override;
    Command Choose(const rules::Run& run) override;
    void Observe(const Command& command, const CommandOutcome& outcome) override;

private:
    struct Option {
        // Made in place in the reused list.
        Option(const Command& command, double value, std::optional<Command> target)
            : command(command), value(value), target(target) {}

        Command command;
        double value = 0.0;
        // For a targeted skill: the tap that resolves it.
        std::optional<Command> target;
    };

    Command ChooseOffer(const rules::Run& run, const HeroState& hero) const;
    void AddTaps(const rules::Run& run, const HeroState& hero, std::vector<Option>& options);
    void AddItems(const HeroState& state, std::vector<Option>& options) const;
    void AddSkills(const rules::Run& run, const HeroState& hero, double bestTap, std::vector<Option>& options);
    bool IsRefused(const Command& command) const;

    Random m_random;
    std::optional<Command> m_pendingTarget;
    // Commands that did not advance the turn since the last one that did.
    std::vector<Command> m_refused;
    std::vector<Option> m_options;
};

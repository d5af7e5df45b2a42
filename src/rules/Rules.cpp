/*
 * Takes player commands and applies them to a run. Check only reads the run and says why a command
 * cannot be carried out; Step carries it out through a RunStep and records what happened as
 * events. ApplyCommand joins the two, and a caller that uses Step directly must have had the
 * command accepted by Check first. Start and PlaceCards set up a run outside the command path and
 * drop the events this causes.
 */
#include "rules/Rules.h"

#include "rules/RunStep.h"

namespace rules {

namespace {

// Mixed into the run's seed for the cosmetic generator, so that the two generators start from
// different seeds. Changing it alters the cosmetic sequence of every seed.
constexpr std::uint64_t kCosmeticSalt = 0x9E3779B97F4A7C15ULL;

std::string CellText(CellIndex cell) { return "[" + std::to_string(cell.row) + ", " + std::to_string(cell.col) + "]"; }

Refusal Refuse(std::string_view key, std::string message) { return {key, std::move(message)}; }

}  // namespace

bool Rules::Start(Run& run, std::uint64_t seed, int hero) {
    // An unknown hero is turned down before anything is written, so the run stays as it was.
    if (!run.Content().PickHero(hero)) {
        return false;
    }
    run.seed = seed;
    run.heroId = hero;
    // Both generators are seeded before Restart, so whatever it draws follows from the seed.
    run.random.Seed(seed);
    run.cosmetic.Seed(seed ^ kCosmeticSalt);
    RuleEvents events;
    RunStep(run, events).Restart();
    return true;
}

void Rules::PlaceCards(Run& run, const std::vector<std::pair<CellIndex, const DataCard*>>& cards) {
    // All the cards are registered first and then replaced in one pass.
    for (const auto& [cell, record] : cards) {
        run.RegisterReplace(cell, record);
    }
    RuleEvents events;
    RunStep(run, events).ReplaceRegisteredCards();
    run.ReleaseRemoved();
}

Refusal Rules::Check(const Run& run, const Command& command) {
    const bool offerOpen = run.offer.open;
    // The offer covers the board, the skill and the inventory slots.
    const auto covered = [] {
        return Refuse("refuse_offer_open", "the item offer is open: take a slot or close it");
    };
    switch (command.type) {
        case Command::eType::Tap: {
            const CellIndex cell = command.cell;
            // The bounds are tested before the offer and before Find, so a cell off the board gets
            // its own refusal even while an offer is open.
            if (cell.row < 0 || cell.col < 0 || cell.row >= kRows || cell.col >= kCols) {
                return Refuse("refuse_cell_off_board", "cell " + CellText(cell) + " is off the " +
                                                           std::to_string(kRows) + " by " + std::to_string(kCols) +
                                                           " board");
            }
            if (offerOpen) {
                return covered();
            }
            return run.Find(cell) ? Refusal{} : Refuse("refuse_cell_empty", "no card lies on cell " + CellText(cell));
        }
        case Command::eType::Skill:
            // Skill slots count from 1 and inventory slots from 0: with 3 skill slots, 1 to 3 are
            // accepted and 0 is refused.
            if (command.slot < 1 || command.slot > run.slotCount) {
                return Refuse("refuse_no_skill_slot", "no skill slot " + std::to_string(command.slot) +
                                                          " (the hero's slots are 1 to " +
                                                          std::to_string(run.slotCount) + ")");
            }
            return offerOpen ? covered() : Refusal{};
        case Command::eType::Item:
            if (command.slot < 0 || command.slot >= kInventorySlots) {
                return Refuse("refuse_no_item_slot", "no inventory slot " + std::to_string(command.slot) +
                                                         " (the slots are 0 to " +
                                                         std::to_string(kInventorySlots - 1) + ")");
            }
            return offerOpen ? covered() : Refusal{};
        case Command::eType::Offer: {
            if (!offerOpen) {
                return Refuse("refuse_no_offer", "no item offer is open");
            }
            const auto count = static_cast<int>(run.offer.goods.size());
            // The number of slots depends on the goods of the current offer: with 3 goods, slots 0
            // to 2 are accepted.
            if (command.slot < 0 || command.slot >= count) {
                return Refuse("refuse_no_offer_slot", "no offer slot " + std::to_string(command.slot) +
                                                          " (the slots are 0 to " + std::to_string(count - 1) + ")");
            }
            return {};
        }
        case Command::eType::OfferClose:
            return offerOpen ? Refusal{} : Refuse("refuse_no_offer", "no item offer is open");
        case Command::eType::Revive: {
            const CardBase* hero = run.Hero();
            // A run without a hero card gets the same refusal as one whose hero is alive.
            if (!hero || hero->IsAlive()) {
                return Refuse("refuse_revive_alive", "revive applies only while the hero is dead");
            }
            return run.revived ? Refuse("refuse_revived", "the hero has been revived once in this run already")
                               : Refusal{};
        }
        case Command::eType::Retry: return {};
    }
    // Reached only when the type holds a number outside the enumerators.
    return Refuse("refuse_unknown", "unknown command");
}

void Rules::Step(Run& run, const Command& command, RuleEvents& events) {
    // The list holds one step at a time, so the caller must read the events before the next
    // command.
    events.Clear();
    RunStep step(run, events);
    switch (command.type) {
        // Find is dereferenced without a test, relying on Check having found a card on this cell.
        case Command::eType::Tap: step.Tap(*run.Find(command.cell)); break;
        case Command::eType::Skill: step.TapSkillSlot(command.slot); break;
        case Command::eType::Item: step.UseItem(command.slot); break;
        case Command::eType::Offer: step.TakeOffer(command.slot); break;
        case Command::eType::OfferClose: step.CloseOffer(); break;
        case Command::eType::Revive: step.Revive(); break;
        case Command::eType::Retry:
            events.Cue(eCue::Click);
            // The gold is read before Restart runs, so the event carries the amount of the run
            // that is ending.
            events.Add({eRuleEvent::Restarted, 0, {}, {}, run.counters.gold, eCue::Miss, {}});
            step.Restart();
            break;
    }
    // Comes after the command is done, so the step's own code has finished with the cards it
    // removed.
    run.ReleaseRemoved();
}

Refusal Rules::ApplyCommand(Run& run, const Command& command, RuleEvents& events) {
    Refusal refusal = Check(run, command);
    if (refusal) {
        // A refused command leaves the run unchanged. The list is emptied so that the previous
        // step's events are not shown a second time.
        events.Clear();
        return refusal;
    }
    Step(run, command, events);
    return {};
}

}  // namespace rules

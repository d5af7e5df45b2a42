/*
 * Lists the commands the present state offers and picks one by a draw from the bot's own
 * generator. A dead hero and an open offer are dealt with first and return on their own. Otherwise
 * the enabled skill slots are joined either by the cards a chosen skill can reach or by the
 * neighbouring cards and filled inventory slots.
 */
#include "sim/RandomBot.h"

#include "rules/Run.h"

#include <vector>

Command RandomBot::Choose(const rules::Run& run) {
    const rules::CardBase& hero = *run.Hero();
    if (!hero.IsAlive()) {
        return Command::Revive();
    }
    std::vector<Command> choices;
    if (run.offer.open) {
        for (std::size_t i = 0; i < run.offer.goods.size(); ++i) {
            choices.push_back(Command::Offer(static_cast<int>(i)));
        }
        // Closing is one more entry beside the goods: with three goods the draw is among four. It
        // also means this list cannot be empty.
        choices.push_back(Command::OfferClose());
        return choices[m_random.Below(static_cast<std::uint32_t>(choices.size()))];
    }
    for (int number = 1; number <= run.slotCount; ++number) {
        if (run.slots[static_cast<std::size_t>(number - 1)].enabled) {
            choices.push_back(Command::Skill(number));
        }
    }
    if (run.selectMode == rules::eSelectMode::Skill) {
        // Any card the chosen skill can reach, or a tap on the slot that cancels it.
        for (int i = 0; i < run.CardCount(); ++i) {
            if (run.CardAt(i).selectable) {
                choices.push_back(Command::Tap(run.CardAt(i).cell));
            }
        }
    } else {
        for (int i = 0; i < run.CardCount(); ++i) {
            if ((run.CardAt(i).cell - hero.cell).IsUnit()) {
                choices.push_back(Command::Tap(run.CardAt(i).cell));
            }
        }
        for (int i = 0; i < rules::kInventorySlots; ++i) {
            if (run.hero.inventory[static_cast<std::size_t>(i)].kind != eCardType::None) {
                choices.push_back(Command::Item(i));
            }
        }
    }
    // The draw below needs at least one entry, so an empty list is answered with a fixed command
    // instead.
    if (choices.empty()) {
        return Command::Skill(1);
    }
    return choices[m_random.Below(static_cast<std::uint32_t>(choices.size()))];
}

/*
 * Lists the commands open in the session's present state and draws one of them with m_random. A
 * dead hero is handled first, then a visible offer, then skill slots together with either targets
 * or ordinary moves. The list's order is part of the result: reordering the loops changes what a
 * given seed plays.
 */
#include "sim/RandomBot.h"

#include "cards/CardHero.h"
#include "cards/ICardView.h"
#include "cards/IInventory.h"
#include "core/GameInstance.h"
#include "sim/PlaySession.h"
#include "sim/SimSkillPanel.h"
#include "skills/SelectMode.h"
#include "stage/ItemBuyDialog.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <vector>

// Needs a session whose Start has succeeded, because the stage and hero are dereferenced at once
// and are null before that.
Command RandomBot::Choose(PlaySession& session) {
    Stage& stage = session.GetStage();
    CardHero& hero = *session.Hero();
    if (!hero.IsAlive()) {
        return Command::Revive();
    }
    std::vector<Command> choices;
    const ItemBuyDialog* offer = stage.GetItemBuyDialog();
    if (offer && offer->IsVisible()) {
        for (std::size_t i = 0; i < offer->Slots().size(); ++i) {
            choices.push_back(Command::Offer(static_cast<int>(i)));
        }
        // Added whatever the slots hold, so the list cannot be empty here; three slots give four
        // choices.
        choices.push_back(Command::OfferClose());
        return choices[m_random.Below(static_cast<std::uint32_t>(choices.size()))];
    }
    const SimSkillPanel& panel = session.SkillPanel();
    // Skill slots are numbered from 1, while offer and inventory slots count from 0.
    for (int number = 1; number <= panel.SlotCount(); ++number) {
        if (panel.IsSlotEnabled(number)) {
            choices.push_back(Command::Skill(number));
        }
    }
    const SelectMode* selectMode = stage.GetSelectMode();
    if (selectMode && selectMode->IsSkillSelectMode()) {
        // Any card the chosen skill can reach, or a tap on the slot that cancels it.
        stage.Cards()->ForEach([&choices](ICard& card) {
            if (card.View().IsEnable()) {
                choices.push_back(Command::Tap(card.Index()));
            }
        });
    } else {
        stage.Cards()->ForEach([&choices, &hero](ICard& card) {
            if (hero.IsNeighbor(&card)) {
                choices.push_back(Command::Tap(card.Index()));
            }
        });
        for (int i = 0; i < GameInstance::InventorySlotCount; ++i) {
            if (hero.Inventory() && hero.Inventory()->GetSlot(i)) {
                choices.push_back(Command::Item(i));
            }
        }
    }
    // The fallback draws no number, so the random stream stays where it was.
    if (choices.empty()) {
        return Command::Skill(1);
    }
    return choices[m_random.Below(static_cast<std::uint32_t>(choices.size()))];
}

#pragma once

#include "data/eCardType.h"
#include "rules/RuleEvent.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

class DataCard;
class Random;

namespace rules {

struct CardBase;

// What sets one card kind apart from the others. The one place a kind is
// added: every rule that differs by kind asks the kind's entry.
struct CardKind {
    // Fills the card's statistics and kind values from its record; false
    // when the record is not of the kind's class (the card is not made).
    bool (*setData)(CardBase& card, const DataCard& record, Random& random) = nullptr;
    // Whether `toucher` may touch the card; none: always.
    bool (*touchAllowed)(const CardBase& card, const CardBase& toucher) = nullptr;
    // The text key shown when the touch is refused, and the number it shows.
    std::string_view refusalKey;
    int (*refusalNumber)(const CardBase& card) = nullptr;
    // A turn change counts the card's life time down; at 0 it turns to loot.
    bool countsDownLife = false;
    // A box whose life time ran out is broken.
    bool breaksWhenExpired = false;
    // An item: once used up it is collected at once (every state but Normal becomes Destroy).
    bool item = false;
    // A monster: it gives score and a kill, and leaves loot.
    bool monster = false;
    bool boss = false;
    // The sound of picking the card up, when it has one.
    std::optional<eCue> lootCue;
};

// Every kind's entry, by kind; None's is empty.
extern const std::array<CardKind, static_cast<std::size_t>(eCardType::Count) + 1> kCardKinds;

// The entry of `type`; an empty entry for None and Count.
inline const CardKind& CardKindOf(eCardType type) {
    const auto index = static_cast<std::size_t>(type);
    return kCardKinds[index < kCardKinds.size() ? index : static_cast<std::size_t>(eCardType::None)];
}

}  // namespace rules

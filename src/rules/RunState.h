#pragma once

#include "board/CellIndex.h"
#include "data/KindWaiting.h"
#include "data/eAutoAttackType.h"
#include "data/eCardType.h"
#include "data/eSkillType.h"
#include "engine/Random.h"
#include "rules/Bounded.h"
#include "rules/CardKinds.h"
#include "rules/CardStat.h"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>

class DataAntidote;
class DataCard;
class DataHeart;
class DataItemBuy;
class DataItemGoods;
class DataPotion;
class DataRandom;
class DataShield;
class DataSkill;
class DataWeapon;

namespace rules {

// Life state of a card on the board.
enum class eCardState : int { Normal = 0, Loot = 1, Destroy = 2 };
// How taps on the board are read: normally, or as the target of a chosen hero skill.
enum class eSelectMode : int { None = 0, Normal = 1, Skill = 2 };

// One skill of a card: its kind, slot, record and cool-down. A slot without a
// real skill holds a placeholder (kind None when its record says so, Invalid
// when it has none) that never acts.
struct SkillBase {
    eSkillType type = eSkillType::Invalid;
    const DataSkill* data = nullptr;
    int index = 0;
    int remain = INT_MAX;
    int cool = INT_MAX;
    int lastUsed = 0;
    bool placeholder = true;

    bool IsPlaceholder() const { return placeholder; }
};

// The poison on a card: it starts at the first turn change after it was
// applied and hurts at each later one until its turns are used up.
struct BuffPoison {
    bool on = false;
    int total = 0;
    int remain = 0;
    bool started = false;
    int tick = 0;
};

// A weapon or shield the hero wears: its record (none for one bought in the
// item offer, whose record is made for it) and the bonus it lends.
struct Equip {
    bool worn = false;
    const DataCard* record = nullptr;
    Bounded bonus;
};

// An item in the hero's inventory.
struct InventorySlot {
    eCardType kind = eCardType::None;  // Potion or Antidote; None when empty
    const DataCard* record = nullptr;
    const DataPotion* potion = nullptr;
    const DataAntidote* antidote = nullptr;
    int number = 0;
};

constexpr int kInventorySlots = 3;
constexpr int kMaxSkills = 3;

// One card of the run: what every kind shares, and the few values a kind
// keeps besides (taken from its record, or from the grown copy of it).
struct CardBase {
    // Told apart from a later card in the same pool slot.
    std::uint32_t id = 0;
    eCardType type = eCardType::None;
    CellIndex cell;
    eCardState state = eCardState::Normal;
    int spawnTurn = -1;
    const DataCard* record = nullptr;
    CardStat hp, damage, armor, life, score, gold;
    BuffPoison poison;
    std::array<SkillBase, kMaxSkills> skills{};
    int skillCount = 0;
    int current = -1;
    // While a hero skill's target is chosen: whether the skill can act on this card.
    bool selectable = true;

    // CardMonster: the grown record's loot group and automatic strike.
    int lootGroup = 0;
    eAutoAttackType autoAttack = eAutoAttackType::None;
    bool autoAttacked = false;
    // CardPoison: the grown record's poison.
    int poisonDuration = 0;
    int poisonTick = 0;
    // CardRandom: what the box turns into; its life time ran out.
    const DataRandom* box = nullptr;
    bool broken = false;
    const DataPotion* potion = nullptr;
    const DataShield* shieldRecord = nullptr;
    const DataWeapon* weaponRecord = nullptr;
    const DataHeart* heart = nullptr;
    const DataAntidote* antidote = nullptr;

    bool IsAlive() const { return state == eCardState::Normal && hp.Total() > 0; }
    bool IsFighter() const { return CardKindOf(type).monster; }
    SkillBase* CurrentSkill() { return current >= 0 ? &skills[static_cast<std::size_t>(current)] : nullptr; }
    const SkillBase* CurrentSkill() const {
        return current >= 0 ? &skills[static_cast<std::size_t>(current)] : nullptr;
    }
};

// The hero's own parts besides its card: equipment and inventory.
struct HeroParts {
    Equip weapon;
    Equip shield;
    std::array<InventorySlot, kInventorySlots> inventory{};
};

// The run counters.
struct Counters {
    int level = -1;
    int turn = -1;
    int stageTurn = -1;
    int score = -1;
    int gold = -1;
    int totalGold = -1;
    int kill = -1;
    int move = -1;
    int touch = -1;
};

// The card factory's tallies: cards dealt per kind, and per kind the cards
// dealt since its last one; the turns of the last boss's arrival and death.
struct FactoryTallies {
    KindWaiting spawned;
    KindWaiting waiting;
    int bossSpawnTurn = 0;
    int bossDeadTurn = 0;
};

// A card registered to replace the card of a cell after the action (a killed
// monster turning into its loot). Slots keep their order; a freed slot is
// reused by the next registration, the most recently freed first.
struct ReplaceSlot {
    bool used = false;
    CellIndex cell;
    const DataCard* record = nullptr;
};

// The between-level item offer: three goods for gold and the free surprise slot.
struct Offer {
    bool open = false;
    const DataItemBuy* data = nullptr;
    std::array<const DataItemGoods*, 4> goods{};
    // Goods were dealt once: the last slot is the surprise slot from then on.
    bool dealt = false;
    static constexpr std::size_t kRandomSlot = 3;
};

// One skill slot of the play screen (the hero's skills from the second on):
// whether its button takes a tap. Refreshed by the skill's usability when its
// cool-down changes, all off at death, the others off while a target is chosen.
struct SkillSlot {
    bool enabled = false;
};

constexpr int kMaxCards = 32;
constexpr int kRows = 4;
constexpr int kCols = 4;

}  // namespace rules

/*
 * Builds the table that gives each card kind its setter, its touch test and its flags. MakeKinds
 * fills the table once, at program start, and the rest of the rules reach an entry through
 * CardKindOf. A setter copies numbers from the data record into the card's statistics with Renew,
 * which also decides whether the base can be used up. The touch tests later read those same
 * statistics back, so what a setter puts in life or gold decides when a blocker or a box lets the
 * hero in.
 */
#include "rules/CardKinds.h"

#include "data/DataAntidote.h"
#include "data/DataBlocker.h"
#include "data/DataGold.h"
#include "data/DataHeart.h"
#include "data/DataHero.h"
#include "data/DataMonster.h"
#include "data/DataPoison.h"
#include "data/DataPotion.h"
#include "data/DataRandom.h"
#include "data/DataShield.h"
#include "data/DataTrash.h"
#include "data/DataWeapon.h"
#include "rules/RunState.h"

#include <array>
#include <utility>

namespace rules {

namespace {

// The record as its kind's class: a record's kind is the table it was loaded
// from, and each kind's table holds records of that kind's class only.
template <typename T>
const T* As(const DataCard& record) {
    return static_cast<const T*>(&record);
}

// Only hp can be used up. Damage and armour are renewed with keepBase set, so Remove takes from
// the worn weapon or shield alone: with a base damage of 3 and a weapon bonus of 5, removing 7
// takes 5 and leaves the base at 3.
bool SetHero(CardBase& card, const DataCard& record, Random&) {
    const auto* hero = As<DataHero>(record);
    if (!hero) {
        return false;
    }
    card.hp.Renew(hero->hp, false);
    card.damage.Renew(hero->damage, true);
    card.armor.Renew(hero->armor, true);
    return true;
}

// Serves Monster and Boss alike. Life and gold are set to 0 since the record gives no value for
// them here, and autoAttacked is cleared so that a monster of type Once still has its one strike.
bool SetMonster(CardBase& card, const DataCard& record, Random&) {
    const auto* monster = As<DataMonster>(record);
    if (!monster) {
        return false;
    }
    card.hp.Renew(monster->hp, false);
    card.damage.Renew(monster->damage, false);
    card.armor.Renew(monster->armor, false);
    card.life.Renew(0, false);
    card.score.Renew(monster->score, false);
    card.gold.Renew(0, false);
    card.lootGroup = monster->loot_group;
    card.autoAttack = monster->AutoAttackType();
    card.autoAttacked = false;
    return true;
}

bool SetPotion(CardBase& card, const DataCard& record, Random&) {
    const auto* potion = As<DataPotion>(record);
    if (!potion) {
        return false;
    }
    card.hp.Renew(potion->hp, false);
    // The card keeps a pointer to the record, not a copy, so the content tables must outlive the
    // card. The same holds for the other setters that store their record.
    card.potion = potion;
    return true;
}

// The tick damage goes to two places: the damage statistic, which Remove can lower, and
// poisonTick, which keeps the record's number.
bool SetPoison(CardBase& card, const DataCard& record, Random&) {
    const auto* poison = As<DataPoison>(record);
    if (!poison) {
        return false;
    }
    card.damage.Renew(poison->tick_damage, false);
    card.poisonDuration = poison->duration;
    card.poisonTick = poison->tick_damage;
    return true;
}

bool SetShield(CardBase& card, const DataCard& record, Random&) {
    const auto* shield = As<DataShield>(record);
    if (!shield) {
        return false;
    }
    card.armor.Renew(shield->armor, false);
    card.shieldRecord = shield;
    return true;
}

bool SetWeapon(CardBase& card, const DataCard& record, Random&) {
    const auto* weapon = As<DataWeapon>(record);
    if (!weapon) {
        return false;
    }
    card.damage.Renew(weapon->damage, false);
    card.weaponRecord = weapon;
    return true;
}

bool SetHeart(CardBase& card, const DataCard& record, Random&) {
    const auto* heart = As<DataHeart>(record);
    if (!heart) {
        return false;
    }
    card.hp.Renew(heart->hp, false);
    card.heart = heart;
    return true;
}

bool SetRandom(CardBase& card, const DataCard& record, Random&) {
    const auto* box = As<DataRandom>(record);
    if (!box) {
        return false;
    }
    // Gold is the price of opening the box and life its time limit. Each is renewed only when the
    // record gives a number above 0; otherwise the statistic keeps what it held, which is 0 by
    // default.
    if (box->gold > 0) {
        card.gold.Renew(box->gold, false);
    }
    if (box->turn > 0) {
        card.life.Renew(box->turn, false);
    }
    card.box = box;
    return true;
}

bool SetGold(CardBase& card, const DataCard& record, Random& random) {
    const auto* gold = As<DataGold>(record);
    if (!gold) {
        return false;
    }
    // The amount is drawn once, when the card is filled. This is the only setter that uses the
    // generator, so the order in which gold cards are made affects what a given seed yields.
    card.gold.Renew(gold->GetRandom(random), false);
    return true;
}

bool SetAntidote(CardBase& card, const DataCard& record, Random&) {
    const auto* antidote = As<DataAntidote>(record);
    if (!antidote) {
        return false;
    }
    card.antidote = antidote;
    return true;
}

bool SetBlocker(CardBase& card, const DataCard& record, Random&) {
    const auto* blocker = As<DataBlocker>(record);
    if (!blocker) {
        return false;
    }
    // The record's turn count becomes life, which BlockerTouch tests: with 3 turns the blocker
    // refuses until life has come down to 0.
    card.life.Renew(blocker->turn, false);
    return true;
}

// Trash lies as loot from the start; the rules turn it so once it is made.
bool SetTrash(CardBase&, const DataCard& record, Random&) { return As<DataTrash>(record) != nullptr; }

bool BlockerTouch(const CardBase& card, const CardBase&) { return card.life.Total() <= 0; }

// The price is the box's own gold. At a price of 5 a toucher with 4 gold is refused and one with 5
// is let in; a price of 0 lets anyone in. Nothing is paid here.
bool BoxTouch(const CardBase& card, const CardBase& toucher) {
    const int price = card.gold.Total();
    return price <= 0 || toucher.gold.Total() >= price;
}

// Gives the refusal text the full price, not the amount the hero still lacks.
int BoxPrice(const CardBase& card) { return card.gold.Total(); }

// The array has one entry more than there are kinds, so Count is a valid index too. An entry left
// alone keeps its defaults: no setter, no touch test, all flags off.
std::array<CardKind, static_cast<std::size_t>(eCardType::Count) + 1> MakeKinds() {
    std::array<CardKind, static_cast<std::size_t>(eCardType::Count) + 1> kinds{};
    const auto at = [&kinds](eCardType type) -> CardKind& { return kinds[static_cast<std::size_t>(type)]; };
    at(eCardType::Hero).setData = SetHero;
    CardKind& monster = at(eCardType::Monster);
    monster.setData = SetMonster;
    monster.monster = true;
    CardKind& boss = at(eCardType::Boss);
    // Copies the whole monster entry, so each monster field must be set above this line to reach
    // the boss as well. The boss therefore also counts as a monster.
    boss = monster;
    boss.boss = true;
    using SetData = bool (*)(CardBase&, const DataCard&, Random&);
    const std::pair<eCardType, SetData> items[] = {
        {eCardType::Potion, SetPotion}, {eCardType::Poison, SetPoison}, {eCardType::Shield, SetShield},
        {eCardType::Weapon, SetWeapon}, {eCardType::Heart, SetHeart},   {eCardType::Gold, SetGold},
        {eCardType::Antidote, SetAntidote}};
    // Items get no touch test, so touching them is always allowed, and no lootCue, so the entry
    // names no pick-up sound for them.
    for (const auto& [type, setData] : items) {
        CardKind& item = at(type);
        item.setData = setData;
        item.item = true;
    }
    CardKind& box = at(eCardType::Random);
    box.setData = SetRandom;
    box.touchAllowed = BoxTouch;
    box.refusalKey = "random_gold";
    box.refusalNumber = BoxPrice;
    box.countsDownLife = true;
    box.breaksWhenExpired = true;
    box.lootCue = eCue::Miss;
    CardKind& blocker = at(eCardType::Blocker);
    blocker.setData = SetBlocker;
    blocker.touchAllowed = BlockerTouch;
    blocker.refusalKey = "blocker_wait";
    blocker.countsDownLife = true;
    blocker.lootCue = eCue::Move;
    CardKind& trash = at(eCardType::Trash);
    trash.setData = SetTrash;
    trash.lootCue = eCue::Move;
    return kinds;
}

}  // namespace

// Filled during static initialisation, whose order between source files is not fixed. Another
// file's global initialiser must not rely on this table.
const std::array<CardKind, static_cast<std::size_t>(eCardType::Count) + 1> kCardKinds = MakeKinds();

}  // namespace rules

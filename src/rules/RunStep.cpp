/*
 * Carries out the player's commands on a Run and reports what happened as events. A tap leads to a
 * contact, in which hero and card use their skills on each other or the hero walks onto loot; the
 * resulting moves are collected in a plan and written in one go by MoveCells. An action that
 * counts then goes through AddTurn, which ages the cards and settles deaths and level changes, and
 * after it FinishAction, which puts out loot, refills empty cells and lets monsters strike back.
 * Refused actions stop before both. Random draws that decide the outcome come from the run's rule
 * stream, so their order is part of the result.
 */
#include "rules/RunStep.h"

#include "board/EdgeFlag.h"
#include "data/DataHero.h"
#include "data/DataItemBuy.h"
#include "data/DataItemBuyGroup.h"
#include "data/DataItemGoods.h"
#include "data/DataLootGroup.h"
#include "data/DataMonster.h"
#include "data/DataPotion.h"
#include "data/DataRandom.h"
#include "data/DataSkill.h"
#include "data/DataStage.h"
#include "data/DataStageGroup.h"
#include "data/DataTrashGroup.h"
#include "rules/CardKinds.h"
#include "rules/RuleQueries.h"
#include "rules/SkillKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rules {

namespace {

// On the 4 by 4 board this is (2, 2).
constexpr CellIndex kHeroCell{kRows / 2, kCols / 2};
// A line of this length from a cell of the board ends outside it in any of the four directions, so
// it takes in the whole rest of the row or column.
constexpr int kReach = std::max(kRows, kCols);

// floor(increment x steps), the product in single precision.
int Growth(float increment, int steps) { return static_cast<int>(std::floor(increment * static_cast<float>(steps))); }

// Makes a real skill ready again. ~cool equals -cool - 1, so a cool-down of 3 gives a last use at
// turn -4, further back than the cool-down is long. Placeholders keep their INT_MAX values.
void ResetCool(SkillBase& skill) {
    if (SkillKindOf(skill.type).real) {
        skill.remain = 0;
        skill.lastUsed = ~skill.cool;
    }
}

}  // namespace

// --- Card rules -------------------------------------------------------------

bool RunStep::IsUsable(const CardBase& caster, const SkillBase& skill) const {
    return RuleQueries::IsUsable(m_run, caster, skill);
}

bool RunStep::IsAttackable(const CardBase& caster, const SkillBase& skill, const CardBase& target) const {
    return RuleQueries::IsAttackable(m_run, caster, skill, target);
}

// Lets the caster use its skill in hand on the target. None comes back, with nothing spent, when
// there is no such skill or it cannot act on the target; callers read that as no contact.
SkillResult RunStep::UseSkill(CardBase& caster, CardBase& target) {
    SkillBase* skill = caster.CurrentSkill();
    if (!skill || !IsAttackable(caster, *skill, target)) {
        return SkillResult::Of(eSkillContinue::None);
    }
    const std::uint32_t casterId = caster.id;
    const bool hero = &caster == m_run.Hero();
    const SkillResult result = SkillKindOf(skill->type).attack(*this, caster, *skill, target);
    // A box that turned into another card is gone: its cool-down no longer matters.
    if (result.type != eSkillContinue::None && caster.id == casterId) {
        skill->lastUsed = m_run.counters.turn;
        // The turn change of the same action takes one off in StepTurn, hence the extra 1: a
        // cool-down of 2 is stored as 3 and stands at 2 when the action is over.
        skill->remain = skill->cool + 1;
        // The hero's first skill, index 0, has no button; index 1 belongs to slot 0, and so on.
        if (hero && skill->index >= 1 && skill->index <= m_run.slotCount) {
            m_run.slots[static_cast<std::size_t>(skill->index - 1)].enabled = IsUsable(caster, *skill);
        }
    }
    return result;
}

// Gives the worn weapon's bonus itself, not a copy, so a change made through the pointer wears the
// weapon down. Null for a card that is not the hero and for a hero without a weapon.
Bounded* RunStep::DamageBonus(CardBase& card) {
    return &card == m_run.Hero() && m_run.hero.weapon.worn ? &m_run.hero.weapon.bonus : nullptr;
}

Bounded* RunStep::ArmorBonus(CardBase& card) {
    return &card == m_run.Hero() && m_run.hero.shield.worn ? &m_run.hero.shield.bonus : nullptr;
}

int RunStep::DamageOf(const CardBase& card) const { return RuleQueries::DamageOf(m_run, card); }

int RunStep::ArmorOf(const CardBase& card) const { return RuleQueries::ArmorOf(m_run, card); }

// A new weapon adds what is left of the worn one: 3 onto a remaining 2 gives 5. The record is the
// new weapon's in either case.
void RunStep::AttachWeapon(const DataCard* record, int damage) {
    Equip& weapon = m_run.hero.weapon;
    Bounded bonus;
    bonus.Full(damage);
    if (weapon.worn) {
        bonus.Full(bonus.value + weapon.bonus.value);
    }
    weapon = {true, record, bonus};
}

// Shields do not add up as weapons do: the stronger bonus stays. A shield of 2 picked up over a
// remaining 4 leaves 4, but under the new record.
void RunStep::AttachShield(const DataCard* record, int armor) {
    Equip& shield = m_run.hero.shield;
    Bounded bonus;
    bonus.Full(armor);
    if (shield.worn) {
        bonus.Full(std::max(bonus.value, shield.bonus.value));
    }
    shield = {true, record, bonus};
}

// Fills the first empty slot. False leaves the inventory as it was, and the caller decides what
// becomes of the item.
bool RunStep::GiveItem(const InventorySlot& item) {
    for (InventorySlot& slot : m_run.hero.inventory) {
        if (slot.kind == eCardType::None) {
            slot = item;
            return true;
        }
    }
    if (m_events.Logging()) {
        m_events.Log("Inventory is full");
    }
    return false;
}

CardBase* RunStep::TransformBox(CardBase& box) {
    if (!box.box) {
        return nullptr;
    }
    const CellIndex cell = box.cell;
    // The box leaves first, so the new card finds its cell empty and is the one Find gives there.
    // The box's own values can still be read below because its slot is held until ReleaseRemoved.
    m_run.Remove(box);
    m_events.Add({eRuleEvent::Looted, box.id, cell, cell, 0, eCue::Miss, {}});
    return CreateCard(cell, box.box->SpawnType);
}

// Needs a hero on the board. The gold counter mirrors what the hero holds now, while the total
// only ever grows here: paying in TakeOffer lowers the first and leaves the second.
void RunStep::AddGoldToHero(int value) {
    CardBase& hero = *m_run.Hero();
    hero.gold.base.Full(value + hero.gold.Total());
    DropWornEquipment();
    m_run.counters.gold = hero.gold.Total();
    m_run.counters.totalGold += value;
}

void RunStep::Struck(const CardBase& card, int damage) {
    m_events.Add({eRuleEvent::Struck, card.id, card.cell, card.cell, damage, eCue::Miss, {}});
}

// Takes off a weapon or shield whose bonus is used up. It is called after steps that may have worn
// one down, so that later code does not count a spent piece as worn.
void RunStep::DropWornEquipment() {
    HeroParts& hero = m_run.hero;
    if (hero.weapon.worn && hero.weapon.bonus.value <= 0) {
        hero.weapon = Equip{};
    }
    if (hero.shield.worn && hero.shield.bonus.value <= 0) {
        hero.shield = Equip{};
    }
}

void RunStep::ChangeState(CardBase& card, eCardState state) {
    const CardKind& kind = CardKindOf(card.type);
    // An item cannot become loot: a request for Loot turns into Destroy, which returns below
    // without score or drop. The caller has to look at card.state afterwards to learn which of the
    // two it got.
    if (kind.item && state != eCardState::Normal) {
        state = eCardState::Destroy;
    }
    card.state = state;
    if (state != eCardState::Loot) {
        return;
    }
    // The score is read before the loop below, since that resets the score along with the other
    // values.
    const int score = card.score.Total();
    if (score > 0) {
        m_run.counters.score += score;
    }
    if (kind.monster) {
        ++m_run.counters.kill;
    }
    for (CardStat* stat : {&card.hp, &card.damage, &card.armor, &card.gold, &card.life, &card.score}) {
        stat->Reset(false);
    }
    if (kind.monster) {
        DecideLoot(card);
    }
}

// The dead card stays on its cell for now; FinishAction swaps it for the loot, and a move in
// between takes the registration along. When no record is picked, nothing is registered and the
// card remains as loot to walk onto.
void RunStep::DecideLoot(CardBase& card) { m_run.RegisterReplace(card.cell, PickLoot(card)); }

const DataCard* RunStep::PickLoot(const CardBase& card) {
    // The trash draw is made for each card that is not a boss, even when the content has no trash.
    // Testing for the trash first would leave out a draw and shift all later ones of the rule
    // stream.
    const RuleContent& content = m_run.Content();
    // One kill in a hundred drops trash instead; a boss never does.
    if (!CardKindOf(card.type).boss && m_run.random.Range(0, 100) == 0 && content.Trashes()) {
        if (const auto trash = content.Trashes()->Any(m_run.random)) {
            return trash.get();
        }
    }
    if (!content.Loots()) {
        return nullptr;
    }
    const LootResult drop = content.Loots()->PickRandom(card.lootGroup, m_run.random);
    // The first record given in this order.
    for (const DataCard* record : {static_cast<const DataCard*>(drop.blocker.get()),
                                   static_cast<const DataCard*>(drop.heart.get()),
                                   static_cast<const DataCard*>(drop.weapon.get()),
                                   static_cast<const DataCard*>(drop.shield.get()),
                                   static_cast<const DataCard*>(drop.antidote.get()),
                                   static_cast<const DataCard*>(drop.potion.get())}) {
        if (record) {
            return record;
        }
    }
    // Gold is the last resort and may be null as well, in which case RegisterReplace ignores it.
    return drop.gold.get();
}

// --- The factory ------------------------------------------------------------

const DataCard* RunStep::PickCardData(bool hero) {
    const RuleContent& content = m_run.Content();
    if (hero) {
        return content.PickHero(m_run.heroId);
    }
    const int level = m_run.counters.level;
    const DataStage* record = content.Stage(level);
    // A boss is due when none was dealt since the last reset of the tallies and enough turns have
    // passed since the last one left the board. With a death at turn 20 and a boss_turn of 15,
    // that is from turn 35 on. If the level has no boss record to give, an ordinary card is picked
    // instead.
    if (record && m_run.factory.spawned.Get(eCardType::Boss) <= 0 &&
        m_run.counters.turn >= m_run.factory.bossDeadTurn + record->boss_turn) {
        if (const DataCard* boss = content.PickRandom(level, eCardType::Boss, m_run.random)) {
            return boss;
        }
    }
    // The pick is handed the waiting counts, which CreateCard updates for every card, so picking
    // and creating must alternate cell by cell.
    return content.PickRandom(level, m_run.factory.waiting, m_run.random);
}

CardBase* RunStep::CreateCard(CellIndex cell, eCardType type) {
    return CreateCard(cell, m_run.Content().PickRandom(m_run.counters.level, type, m_run.random));
}

// Puts a new card on `cell` and counts it in the tallies. Null means that there was no record, the
// kind cannot be dealt, the pool is full or setData refused; the tallies are then untouched and no
// event is sent. The cell is not checked for an earlier card, so callers clear it first.
CardBase* RunStep::CreateCard(CellIndex cell, const DataCard* record) {
    if (!record) {
        return nullptr;
    }
    const CardKind& kind = CardKindOf(record->Type);
    if (!kind.setData) {
        return nullptr;
    }
    if (m_events.Logging()) {
        m_events.Log("Create card " + ::ToString(record->Type));
    }
    // The difficulty growth: below the last level while a dealt boss is
    // alive, at the last level with the turns spent in it.
    const RuleContent& content = m_run.Content();
    const DataStageGroup& stages = content.Stages();
    const FactoryTallies& factory = m_run.factory;
    const DataStageBalance* balance = nullptr;
    int steps = 0;
    if (m_run.counters.level < stages.GetLastLevel()) {
        if (factory.bossSpawnTurn - factory.bossDeadTurn > 0 && stages.after_boss.turn > 0) {
            balance = &stages.after_boss;
            // Whole steps only: with a turn value of 5 and a boss dealt at turn 30, a card created
            // at turn 42 gets (42 - 30) / 5 = 2 steps, and one at turn 34 gets none.
            steps = (m_run.counters.turn - factory.bossSpawnTurn) / balance->turn;
        }
    } else if (stages.last.turn > 0) {
        balance = &stages.last;
        steps = m_run.counters.stageTurn / balance->turn;
    }
    CardBase* card = m_run.Append(cell);
    if (!card) {
        return nullptr;
    }
    card->type = record->Type;
    card->record = record;
    card->hp.keepBase = card->damage.keepBase = card->armor.keepBase = true;
    card->life.keepBase = card->score.keepBase = true;
    card->gold.keepBase = false;
    if (!kind.setData(*card, *record, m_run.random)) {
        // The slot stays held until ReleaseRemoved, even though the card was never really in play.
        m_run.Remove(*card);
        return nullptr;
    }
    if (balance && steps > 0) {
        // Monster and boss records are monster records; poison records poison records (CardKinds).
        if (record->Type == eCardType::Monster || record->Type == eCardType::Boss) {
            const auto* monster = static_cast<const DataMonster*>(record);
            // Growth starts from the record's value, and the product is rounded down once, not per
            // step: an increment of 0.5 over 3 steps adds 1, so 4 HP become 5.
            card->hp.Renew(monster->hp + Growth(balance->monster_hp_inc, steps), false);
            card->damage.Renew(monster->damage + Growth(balance->monster_damage_inc, steps), false);
            card->score.Renew(monster->score + Growth(balance->monster_score_inc, steps), false);
        } else if (record->Type == eCardType::Poison) {
            card->poisonDuration += Growth(balance->poison_turn_inc, steps);
        }
    }
    if (record->Type == eCardType::Trash) {
        ChangeState(*card, eCardState::Loot);
    }
    card->spawnTurn = m_run.counters.turn;
    const DataSkillList& skills = *record->Skills;
    // The card has room for kMaxSkills skills; further ones in the record are left out.
    card->skillCount = static_cast<int>(std::min<std::size_t>(skills.size(), kMaxSkills));
    for (int i = 0; i < card->skillCount; ++i) {
        SkillBase& skill = card->skills[static_cast<std::size_t>(i)];
        skill = SkillBase{};
        const DataSkill* data = skills[static_cast<std::size_t>(i)].get();
        if (!data || data->Type == eSkillType::Invalid) {
            continue;  // a placeholder never set up: kind Invalid, slot 0
        }
        skill.type = data->Type;
        skill.data = data;
        skill.index = i;
        skill.placeholder = !SkillKindOf(data->Type).real;
        if (!skill.placeholder) {
            skill.cool = data->cool_turn;
            skill.remain = 0;
            // The same ready state that ResetCool gives.
            skill.lastUsed = ~skill.cool;
        }
    }
    // The first skill is in hand from the start; -1 makes CurrentSkill return null for a card
    // without skills.
    card->current = card->skillCount > 0 ? 0 : -1;
    FactoryTallies& tallies = m_run.factory;
    tallies.spawned[card->type] += 1;
    for (auto& entry : tallies.waiting) {
        entry.second += 1;
    }
    // This has to follow the loop, or the kind just dealt would stand at 1. If a weapon is dealt
    // while potions have waited 4 cards, potions go to 5 and weapons to 0.
    tallies.waiting[card->type] = 0;
    if (card->type == eCardType::Boss) {
        tallies.bossSpawnTurn = m_run.counters.turn;
    }
    m_events.Add({eRuleEvent::Spawned, card->id, cell, cell, static_cast<int>(card->type), eCue::Miss, {}});
    return card;
}

void RunStep::RemoveCard(CardBase& card) {
    // A boss's death is recorded when its card leaves the board, not when its HP runs out.
    if (card.type == eCardType::Boss) {
        m_run.factory.bossDeadTurn = m_run.counters.turn;
    }
    // The reference stays good for the event below, as Remove only takes the card off the list and
    // holds its slot.
    m_run.Remove(card);
    m_events.Add({eRuleEvent::Looted, card.id, card.cell, card.cell, 0, eCue::Miss, {}});
}

void RunStep::ResetFactory() {
    for (auto& entry : m_run.factory.spawned) {
        entry.second = 0;
    }
    for (auto& entry : m_run.factory.waiting) {
        entry.second = 0;
    }
    m_run.factory.bossDeadTurn = 0;
}

// --- A new run ------------------------------------------------------------

void RunStep::Restart() {
    Counters& counters = m_run.counters;
    // Level, turn and stage turn start at 1, the other counters at 0.
    counters = Counters{1, 1, 1, 0, 0, 0, 0, 0, 0};
    m_run.RemoveAll();
    // The tallies are cleared before dealing, because PickCardData reads them for the boss and the
    // waiting kinds.
    ResetFactory();
    m_run.ClearReplaces();
    m_run.hero = HeroParts{};
    m_run.SetHero(nullptr);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const CellIndex cell(row, col);
            // Cells are dealt row by row, which sets the list order as well as the order of the
            // random draws. The centre gets the hero's record, the others an ordinary pick.
            CreateCard(cell, PickCardData(cell == kHeroCell));
        }
    }
    for (int i = 0; i < m_run.CardCount(); ++i) {
        if (m_run.CardAt(i).type == eCardType::Hero) {
            m_run.SetHero(&m_run.CardAt(i));
            break;
        }
    }
    m_run.revived = false;
    m_run.clearedBoss = 0;
    m_run.bossKillPending = false;
    const CardBase* hero = m_run.Hero();
    // Three skills make two slots, as the first skill has no button. Without a hero the count is
    // 0, which also keeps RefreshSlots from reaching for one.
    m_run.slotCount = hero ? std::max(0, hero->skillCount - 1) : 0;
    RefreshSlots();
    // The cards of the first board do not count: the tallies begin with the first card dealt in
    // play.
    ResetFactory();
    m_run.ReleaseRemoved();
}

// --- Commands -------------------------------------------------------------

void RunStep::Tap(CardBase& target) {
    // Every tap counts as a touch, also one that is refused below.
    ++m_run.counters.touch;
    m_events.Add({eRuleEvent::Touched, target.id, target.cell, target.cell, 0, eCue::Miss, {}});
    CardBase* hero = m_run.Hero();
    if (hero && hero->IsAlive() && RuleQueries::TouchAllowed(target, *hero)) {
        const SkillBase* inHand = hero->CurrentSkill();
        // A card no longer in its normal state is still fought, not looted, when the skill in hand
        // can act on it.
        if (target.state == eCardState::Normal || (inHand && IsAttackable(*hero, *inHand, target))) {
            const SkillResult result = NormalContact(*hero, target);
            // No contact took place, so no turn passes and the board is not refilled.
            if (result.type == eSkillContinue::None) {
                m_events.Cue(eCue::Miss);
                return;
            }
            PostNormalContact(result);
        } else if (target.state == eCardState::Loot) {
            // While a skill's target is being chosen, loot can only be walked onto if TapSkillSlot
            // marked it selectable. In both modes it has to lie next to the hero.
            const bool enabled = m_run.selectMode == eSelectMode::Normal || target.selectable;
            if (!enabled || !(target.cell - hero->cell).IsUnit()) {
                m_events.Cue(eCue::Miss);
                return;
            }
            LootContact(target);
        }
        // A card being destroyed that the skill in hand cannot act on gets no contact, but the turn passes.
        AddTurn();
        // The turn has to advance before the board is refilled. New cards then get the new turn as
        // spawnTurn: they are not aged by this turn change, and AutoAttack sees an age of 0 and
        // passes them over.
        FinishAction();
        return;
    }
    // Only a living hero gets the reason for the refusal; with a dead one or none there is just
    // the sound.
    if (hero && hero->IsAlive()) {
        const CardKind& kind = CardKindOf(target.type);
        m_events.Add({eRuleEvent::Refused, target.id, target.cell, target.cell,
                      kind.refusalNumber ? kind.refusalNumber(target) : 0, eCue::Miss, kind.refusalKey});
    }
    m_events.Cue(eCue::Miss);
}

// The slot number is also the index of the skill in the hero's list, while the slots are stored
// from 0: number 1 is skills[1] and slots[0].
void RunStep::TapSkillSlot(int number) {
    CardBase* hero = m_run.Hero();
    if (number < 1 || number > m_run.slotCount || !m_run.slots[static_cast<std::size_t>(number - 1)].enabled ||
        !hero) {
        m_events.Cue(eCue::Miss);
        return;
    }
    m_events.Cue(eCue::Click);
    if (m_run.selectMode != eSelectMode::Normal) {
        // A second tap cancels the choice of a target.
        RefreshSlots();
        // This also puts the hero's first skill back in hand. Cancelling costs no turn.
        ResetSelectMode();
        return;
    }
    SkillBase& skill = hero->skills[static_cast<std::size_t>(number)];
    // From here on CurrentSkill, and with it UseSkill and NormalContact, works with the chosen
    // skill.
    hero->current = skill.index;
    if (!SkillKindOf(skill.type).self) {
        // The next tap on a card resolves the skill.
        if (IsUsable(*hero, skill)) {
            m_run.selectMode = eSelectMode::Skill;
            // Every card is marked, so marks from an earlier choice cannot linger.
            for (int i = 0; i < m_run.CardCount(); ++i) {
                CardBase& card = m_run.CardAt(i);
                card.selectable = IsAttackable(*hero, skill, card);
            }
        }
        // With the other buttons off, only a tap on the same one can cancel the choice.
        for (int i = 0; i < m_run.slotCount; ++i) {
            if (i != number - 1) {
                m_run.slots[static_cast<std::size_t>(i)].enabled = false;
            }
        }
        return;
    }
    // A skill on the hero itself needs no target: it acts at once, and the turn passes whatever
    // its result.
    UseSkill(*hero, *hero);
    // This path does not go through NormalContact, where ResetSelectMode would do it, so the first
    // skill is put back in hand here.
    hero->current = 0;
    DropWornEquipment();
    AddTurn();
    FinishAction();
}

void RunStep::UseItem(int index) {
    CardBase* hero = m_run.Hero();
    InventorySlot* slot = index >= 0 && index < kInventorySlots ? &m_run.hero.inventory[static_cast<std::size_t>(index)]
                                                                : nullptr;
    // An item is used up only if it helps: a potion needs missing HP, an antidote a poison.
    // Otherwise it stays in its slot and no turn passes.
    bool used = false;
    if (hero && hero->IsAlive() && slot && slot->kind != eCardType::None) {
        if (slot->kind == eCardType::Potion) {
            if (slot->potion && !hero->hp.IsMax()) {
                m_events.Cue(eCue::Eat);
                hero->hp.Fill(slot->potion->hp);
                used = true;
            }
        } else if (hero->poison.on) {
            m_events.Cue(eCue::Heal);
            // The cure comes before the turn change, so the poison no longer hurts in this turn.
            hero->poison = BuffPoison{};
            used = true;
        }
    }
    if (!used) {
        m_events.Cue(eCue::Miss);
        return;
    }
    *slot = InventorySlot{};
    DropWornEquipment();
    AddTurn();
    FinishAction();
}

void RunStep::TakeOffer(int index) {
    m_events.Cue(eCue::Click);
    m_events.Cue(eCue::Click);
    CardBase* hero = m_run.Hero();
    // The index is used as it comes and has to be 0 to 3.
    const DataItemGoods* goods = m_run.offer.goods[static_cast<std::size_t>(index)];
    if (!hero || !goods) {
        return;
    }
    if (static_cast<std::size_t>(index) != Offer::kRandomSlot) {
        // A fixed slot is paid for; the price stays paid even when nothing can be given.
        const int gold = hero->gold.Total();
        // Too little gold leaves everything as it was, with the offer still open.
        if (gold < goods->price) {
            return;
        }
        hero->gold.base.Full(gold - goods->price);
        DropWornEquipment();
        m_run.counters.gold = gold - goods->price;
    }
    const int value = goods->value;
    switch (goods->Type) {
        case eCardType::Potion: {
            const DataPotion* potion = goods->Potion.get();
            if (!GiveItem({eCardType::Potion, potion, potion, nullptr, potion ? potion->hp : 0})) {
                // A potion that does not fit is paid out as gold.
                AddGoldToHero(std::max(1, goods->price));
            }
            break;
        }
        // Bought equipment replaces the worn piece with one as strong as both together.
        case eCardType::Shield: {
            // The worn bonus is read before the next line replaces the shield: 3 bought over a
            // remaining 2 makes 5. A shield attached through AttachShield would leave 3, the
            // stronger of the two.
            const int armor = value + hero->armor.OptionValue(ArmorBonus(*hero));
            m_run.hero.shield = Equip{true, nullptr, {}};
            m_run.hero.shield.bonus.Full(armor);
            break;
        }
        case eCardType::Weapon: {
            // As with the shield, the old bonus has to be read before the weapon is overwritten.
            const int damage = value + hero->damage.OptionValue(DamageBonus(*hero));
            m_run.hero.weapon = Equip{true, nullptr, {}};
            m_run.hero.weapon.bonus.Full(damage);
            break;
        }
        case eCardType::Heart: hero->hp.AddBase(value); break;
        case eCardType::Gold: AddGoldToHero(value); break;
        default: return;
    }
    DropWornEquipment();
    m_run.offer.open = false;
    m_events.Add({eRuleEvent::OfferClosed, 0, {}, {}, index, eCue::Miss, {}});
}

// Leaves without taking anything; the event's -1 tells this from a slot index sent by TakeOffer.
void RunStep::CloseOffer() {
    m_events.Cue(eCue::Click);
    m_run.offer.open = false;
    m_events.Add({eRuleEvent::OfferClosed, 0, {}, {}, -1, eCue::Miss, {}});
}

void RunStep::Revive() {
    m_events.Cue(eCue::Click);
    m_run.revived = true;
    if (CardBase* hero = m_run.Hero()) {
        // No turn passes in a revival. A boss kill still pending is settled by the AddTurn of the
        // next action, once it finds the hero alive.
        hero->hp.Fill(hero->hp.TotalMax());
        // The armour's bonus goes with the shield.
        hero->armor.Reset(false);
        m_run.hero.shield = Equip{};
        hero->poison = BuffPoison{};
        for (int i = 0; i < hero->skillCount; ++i) {
            ResetCool(hero->skills[static_cast<std::size_t>(i)]);
        }
        DropWornEquipment();
    }
    // Die switched the buttons off. They are set again only after the cool-downs above were reset,
    // as IsUsable looks at the skills' present state.
    RefreshSlots();
    m_events.Add({eRuleEvent::Revived, 0, {}, {}, 0, eCue::Miss, {}});
}

// --- The contact ------------------------------------------------------------

SkillResult RunStep::NormalContact(CardBase& hero, CardBase& target) {
    const SkillBase* inHand = hero.CurrentSkill();
    // The hero's skill must be able to act even if the card would go first, so a tap that gets no
    // contact also provokes no answer.
    if (!inHand || !IsAttackable(hero, *inHand, target)) {
        return SkillResult::Of(eSkillContinue::None);
    }
    SkillResult result = SkillResult::Of(eSkillContinue::Stop);
    // The card acts first only with a strictly higher priority; ties go to the hero.
    if (RuleQueries::Priority(inHand) < RuleQueries::Priority(target.CurrentSkill())) {
        // The card's answer decides what follows: None cancels the contact, Continue lets the hero
        // strike too, and with Stop the hero does not get to act but the turn still passes.
        const SkillResult answer = UseSkill(target, hero);
        if (answer.type == eSkillContinue::None) {
            result = SkillResult::Of(eSkillContinue::None);
        } else if (answer.type == eSkillContinue::Continue) {
            result = UseSkill(hero, target);
        }
    } else {
        result = UseSkill(hero, target);
        if (result.type == eSkillContinue::Continue) {
            // The card's answer is not kept, since the hero's own result decides targets and
            // moves.
            UseSkill(target, hero);
        }
    }
    DropWornEquipment();
    // With neither targets nor a move named, the tapped card counts as the target, so
    // PostNormalContact checks whether it died.
    if (result.targetCount == 0 && !result.HasMove()) {
        result.AddTarget(&target);
    }
    // This waits until both sides have acted, because it puts the first skill back in hand and
    // UseSkill would otherwise no longer find the chosen one.
    if (m_run.selectMode != eSelectMode::Normal) {
        ResetSelectMode();
    }
    return result;
}

void RunStep::PostNormalContact(const SkillResult& result) {
    CardBase& hero = *m_run.Hero();
    if (result.change) {
        // An exchange of places: a hero on (2, 2) going to (2, 0) has a diff of (0, -2), and the
        // target on (2, 0) gets (0, 2) and lands on (2, 2).
        const CellIndex diff = result.index - hero.cell;
        StartPlan(diff);
        for (int i = 0; i < result.targetCount; ++i) {
            Plan(*result.targets[static_cast<std::size_t>(i)], -diff);
        }
        m_run.counters.move += static_cast<int>(diff.GetSize());
        MoveCells();
        return;
    }
    for (int i = 0; i < result.targetCount; ++i) {
        CardBase& card = *result.targets[static_cast<std::size_t>(i)];
        // Targets that survived stay as they are. A fallen monster scores and registers its loot,
        // while a used-up item comes back as Destroy and is walked onto at once.
        if (card.IsAlive()) {
            continue;
        }
        ChangeState(card, eCardState::Loot);
        if (card.state == eCardState::Destroy) {
            LootContact(card);
        }
    }
    if (!result.HasMove()) {
        return;
    }
    // The leap: the hero goes as far as the cards allow; every card passed
    // slides one cell back towards its start.
    const CellIndex h = hero.cell;
    const CellIndex to = ClampIndex(h, result.index);
    const CellIndex diff = to - h;
    const CellIndex dir = diff.UnitDirection();
    StartPlan(diff);
    // A leap from (2, 0) to (2, 3) slides the cards of columns 1 to 3 to columns 0 to 2 and leaves
    // column 3 to the hero. If the way is blocked at once, dir is zero and no card slides.
    if (!dir.IsZero()) {
        AddLineMoves(h + dir, to, dir, -dir);
    }
    m_run.counters.move += static_cast<int>(diff.GetSize());
    MoveCells();
}

// The hero steps onto a neighbouring card, which leaves the board, and other cards close the gap.
// Nothing happens when the card is further away.
void RunStep::LootContact(CardBase& target) {
    const CellIndex h = m_run.Hero()->cell;
    const CellIndex offset = target.cell - h;
    if (!offset.IsUnit()) {
        return;
    }
    if (const auto cue = CardKindOf(target.type).lootCue) {
        m_events.Cue(*cue);
    }
    StartPlan(offset);
    // The plan is made while the cells still show the board before the step, as the search for the
    // cards that follow starts from the hero's old place.
    AddOtherMovesFromLoot(h, offset);
    m_run.counters.move += 1;
    // The looted card leaves now, so the hero's destination is free.
    RemoveCard(target);
    MoveCells();
}

// Ends the choice of a target: all cards are selectable again and each has its first skill in
// hand. Cards without skills keep current at -1.
void RunStep::ResetSelectMode() {
    m_run.selectMode = eSelectMode::Normal;
    for (int i = 0; i < m_run.CardCount(); ++i) {
        CardBase& card = m_run.CardAt(i);
        card.selectable = true;
        if (card.skillCount > 0) {
            card.current = 0;
        }
    }
}

// Slot i shows whether skill i + 1 can be used. The hero is not checked for, so slotCount may be
// above 0 only while there is one.
void RunStep::RefreshSlots() {
    const CardBase* hero = m_run.Hero();
    for (int i = 0; i < m_run.slotCount; ++i) {
        const SkillBase& skill = hero->skills[static_cast<std::size_t>(i + 1)];
        m_run.slots[static_cast<std::size_t>(i)].enabled = IsUsable(*hero, skill);
    }
}

// --- The turn -------------------------------------------------------------

void RunStep::AddTurn() {
    Counters& counters = m_run.counters;
    // Tells the causes of death apart: a hero already dead here fell in the action itself, one who
    // dies in the loop below fell to the turn change, such as by poison.
    const bool aliveBefore = m_run.HeroAlive();
    ++counters.turn;
    for (int i = 0; i < m_run.CardCount(); ++i) {
        StepTurn(m_run.CardAt(i));
    }
    ++counters.stageTurn;
    if (const DataStage* stage = m_run.Content().Stage(counters.level)) {
        // The stage's score is added for every turn, still at the old level if a boss fell, as
        // ProcessBossKill comes later.
        counters.score += stage->score;
    }
    m_events.Add({eRuleEvent::TurnEnded, 0, {}, {}, counters.turn, eCue::Miss, {}});
    if (m_run.HeroAlive()) {
        ProcessBossKill();
    } else {
        // A boss that fell in the same exchange as the hero still ends its level:
        // its card leaves the board before the hero can be revived.
        m_run.bossKillPending = TakeKilledBoss() || m_run.bossKillPending;
        Die(aliveBefore ? eDeath::Turn : eDeath::Action);
    }
}

// Ages one card by a turn: poison, life time and cool-downs. It may register loot but neither adds
// nor removes cards, so AddTurn can walk the list by place.
void RunStep::StepTurn(CardBase& card) {
    BuffPoison& poison = card.poison;
    if (poison.on) {
        // The turn change that follows the poison's application only starts it.
        if (!poison.started) {
            poison.started = true;
        } else {
            const int before = poison.remain;
            // With 3 turns and a tick of 2, the first turn change only starts the poison, the next
            // three take 2 each, and it is cleared together with the last of them.
            poison.remain = before - 1;
            if (before > 0) {
                card.hp.Remove(poison.tick);
            }
        }
        if (poison.remain <= 0) {
            poison = BuffPoison{};
        }
    }
    const CardKind& kind = CardKindOf(card.type);
    // A card whose life total is 0 from the start has no time limit and does not expire here.
    if (kind.countsDownLife && card.life.Total() > 0) {
        card.life.Remove(1);
        if (card.life.Total() <= 0) {
            ChangeState(card, eCardState::Loot);
            if (kind.breaksWhenExpired) {
                card.broken = true;
            }
        }
    }
    // A placeholder's cool-down never runs; the hero's slots follow its skills' cool-downs.
    for (int i = 0; i < card.skillCount; ++i) {
        SkillBase& skill = card.skills[static_cast<std::size_t>(i)];
        // Cool-downs stop at 0, the ready state.
        if (skill.remain > 0 && !skill.placeholder) {
            --skill.remain;
        }
    }
    if (&card == m_run.Hero()) {
        for (int i = 1; i < card.skillCount && i <= m_run.slotCount; ++i) {
            const SkillBase& skill = card.skills[static_cast<std::size_t>(i)];
            if (!skill.placeholder) {
                m_run.slots[static_cast<std::size_t>(i - 1)].enabled = IsUsable(card, skill);
            }
        }
    }
}

void RunStep::FinishAction() {
    // Replacements go first, so a cell that gets loot is not taken for an empty one and filled
    // with a random card.
    ReplaceRegisteredCards();
    // The cells are taken before the first new card changes the board.
    std::array<CellIndex, kRows * kCols> empty;
    int emptyCount = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (!m_run.Find({row, col})) {
                empty[static_cast<std::size_t>(emptyCount++)] = {row, col};
            }
        }
    }
    for (int i = 0; i < emptyCount; ++i) {
        const CellIndex cell = empty[static_cast<std::size_t>(i)];
        CreateCard(cell, PickCardData(false));
    }
    // Monsters strike back only after the hero moved.
    if (m_moved) {
        AutoAttack();
    }
    // MoveCells sets this mark. A strike, an item or a skill that moves nobody therefore brings no
    // strike back.
    m_moved = false;
    // The held slots are freed last, when nothing in the action refers to a removed card any more.
    m_run.ReleaseRemoved();
}

void RunStep::ReplaceRegisteredCards() {
    const auto& replaces = m_run.Replaces();
    // The slots are worked through in order, which also fixes the order of any random draws made
    // while the cards are created.
    const int slots = m_run.ReplaceSlots();
    for (int i = 0; i < slots; ++i) {
        const ReplaceSlot entry = replaces[static_cast<std::size_t>(i)];
        if (!entry.used) {
            continue;
        }
        if (CardBase* old = m_run.Find(entry.cell)) {
            // If this is a boss, RemoveCard records the turn of its death here, and the wait for
            // the next boss runs from that turn.
            RemoveCard(*old);
        }
        CreateCard(entry.cell, entry.record);
    }
    m_run.ClearReplaces();
}

void RunStep::AutoAttack() {
    CardBase* hero = m_run.Hero();
    // A hero who fell earlier in the action is not struck again, so Die is not called a second
    // time.
    if (!hero || !hero->IsAlive()) {
        return;
    }
    bool struck = false;
    const CellIndex heroCell = hero->cell;
    const int turn = m_run.counters.turn;
    for (int i = 0; i < m_run.CardCount(); ++i) {
        CardBase& card = m_run.CardAt(i);
        // Only an older neighbour can strike.
        if (!(card.cell - heroCell).IsUnit() || turn - card.spawnTurn <= 0 || !card.IsFighter() ||
            !RuleQueries::HasAutoAttack(card)) {
            continue;
        }
        if (UseSkill(card, *hero).type == eSkillContinue::None) {
            continue;
        }
        card.autoAttacked = true;
        // UseSkill has just started the cool-down; a strike back is free, so the skill is made
        // ready again for the next contact. CurrentSkill cannot be null here, as UseSkill would
        // have returned None.
        ResetCool(*card.CurrentSkill());
        struck = true;
    }
    if (!struck) {
        return;
    }
    // One sound, however many monsters struck.
    m_events.Cue(eCue::Attack);
    DropWornEquipment();
    if (!hero->IsAlive()) {
        Die(eDeath::StrikeBack);
    }
}

// Looks for a boss lying on the board without HP and marks it as counted. The mark is needed
// because the card may lie there for more than one turn, and its level must go up only once. As
// finding it changes the run, the answer is lost if a caller does not use it.
bool RunStep::TakeKilledBoss() {
    for (int i = 0; i < m_run.CardCount(); ++i) {
        const CardBase& card = m_run.CardAt(i);
        if (card.type != eCardType::Boss || card.hp.Total() != 0 || card.id == m_run.clearedBoss) {
            continue;
        }
        m_run.clearedBoss = card.id;
        return true;
    }
    return false;
}

void RunStep::ProcessBossKill() {
    const bool killedNow = TakeKilledBoss();
    // The call above is made even with a kill pending, so that a boss found now is marked too;
    // both together raise the level once.
    if (!killedNow && !m_run.bossKillPending) {
        return;
    }
    m_run.bossKillPending = false;
    m_events.Cue(eCue::Win);
    // Kept before the level goes up, as the offer belongs to the level just cleared.
    const int clearedLevel = m_run.counters.level;
    ++m_run.counters.level;
    // Clearing the tallies allows the new level its own boss. The fallen one is usually still on
    // the board, so its death turn is recorded after this reset, when FinishAction removes the
    // card.
    ResetFactory();
    m_run.counters.stageTurn = 0;
    m_events.Add({eRuleEvent::LevelUp, 0, {}, {}, m_run.counters.level, eCue::Miss, {}});
    // The offer of the cleared level; its surprise goods are drawn now.
    const DataItemBuyGroup* offers = m_run.Content().ItemBuys();
    const DataItemBuyRef data = offers ? offers->Find(clearedLevel) : nullptr;
    Offer& offer = m_run.offer;
    offer.data = data.get();
    if (data) {
        offer.goods = {data->Goods1.get(), data->Goods2.get(), data->Goods3.get(), data->GetRandom(m_run.random).get()};
        offer.dealt = true;
    }
    offer.open = true;
    m_events.Add({eRuleEvent::OfferOpened, 0, {}, {}, data ? data->group : -1, eCue::Miss, {}});
}

// Announces the death and switches the skill buttons off. The hero's card stays on the board,
// where Revive finds it again.
void RunStep::Die(eDeath phase) {
    m_events.Cue(eCue::Dead);
    for (int i = 0; i < m_run.slotCount; ++i) {
        m_run.slots[static_cast<std::size_t>(i)].enabled = false;
    }
    m_events.Add({eRuleEvent::Died, 0, {}, {}, static_cast<int>(phase), eCue::Miss, {}});
}

// --- Moves ------------------------------------------------------------------

int RunStep::EdgeFlag(CellIndex index) const {
    // Row 0 is the lower edge and column 0 the left one. A corner has two flags, (0, 0) for
    // instance Down and Left, and an inner cell has none.
    int flag = EdgeFlag::None;
    if (index.row == 0) {
        flag |= EdgeFlag::Down;
    }
    if (index.row == kRows - 1) {
        flag |= EdgeFlag::Up;
    }
    if (index.col == 0) {
        flag |= EdgeFlag::Left;
    }
    if (index.col == kCols - 1) {
        flag |= EdgeFlag::Right;
    }
    return flag;
}

// Follows the straight line from `from` to `to` and returns the last cell before the first card
// that may not be touched, or `to` when there is none. The start is tested as well, so a card
// blocking there gives the cell before it. Cells off the board hold no card and do not block, so
// `to` may lie outside.
CellIndex RunStep::ClampIndex(CellIndex from, CellIndex to) const {
    const CellIndex d = (to - from).UnitDirection();
    const CardBase* hero = m_run.Hero();
    const auto blocks = [this, hero](CellIndex cell) {
        const CardBase* card = m_run.Find(cell);
        return card && !RuleQueries::TouchAllowed(*card, *hero);
    };
    if (d.row != 0) {
        for (int r = from.row;; r += d.row) {
            if (blocks({r, from.col})) {
                return {r - d.row, to.col};
            }
            if (r == to.row) {
                return to;
            }
        }
    }
    if (d.col != 0) {
        for (int c = from.col;; c += d.col) {
            if (blocks({from.row, c})) {
                return {to.row, c - d.col};
            }
            if (c == to.col) {
                return to;
            }
        }
    }
    return to;
}

// Drops the plan of an earlier move and enters the hero first, so it has to come before the other
// cards are planned.
void RunStep::StartPlan(CellIndex heroDiff) {
    m_planSize = 0;
    Plan(*m_run.Hero(), heroDiff);
}

// Only notes the move. The cells change in MoveCells, so look-ups made while planning still see
// the old board.
void RunStep::Plan(CardBase& card, CellIndex diff) {
    if (m_planSize < kMaxCards) {
        m_planCards[static_cast<std::size_t>(m_planSize)] = &card;
        m_planDiffs[static_cast<std::size_t>(m_planSize)] = diff;
        ++m_planSize;
    }
}

void RunStep::AddLineMoves(CellIndex from, CellIndex to, CellIndex lineDir, CellIndex slide) {
    // ClampIndex returns a cell behind `from` when the first cell is already blocked, and the
    // direction is then the opposite one: nothing slides. Equal ends are allowed and mean a line
    // of one cell.
    const CellIndex diff = to - from;
    if (!diff.IsZero() && diff.UnitDirection() != lineDir) {
        return;
    }
    // The smaller coordinate comes first, so the loop works for lines in either direction; parts
    // outside the board find no card.
    for (int row = std::min(from.row, to.row); row <= std::max(from.row, to.row); ++row) {
        for (int col = std::min(from.col, to.col); col <= std::max(from.col, to.col); ++col) {
            if (CardBase* card = m_run.Find({row, col})) {
                Plan(*card, slide);
            }
        }
    }
}

// Closes the gap the hero leaves with the cards on one side of it. For a hero on (2, 0) and a dir
// of (-1, 0), the cards on (1, 0) and (0, 0) slide to (2, 0) and (1, 0), and (0, 0) is left for a
// new card. A card that may not be touched stops the line.
void RunStep::AddOthersFromHero(CellIndex dir) {
    const CardBase& hero = *m_run.Hero();
    const CellIndex from = hero.cell + dir;
    if (const CardBase* beside = m_run.Find(from); beside && !RuleQueries::TouchAllowed(*beside, hero)) {
        return;
    }
    const CellIndex to = ClampIndex(from, from + dir * kReach);
    AddLineMoves(from, to, dir, -dir);
}

void RunStep::AddOtherMovesFromLoot(CellIndex heroFrom, CellIndex heroMoveOffset) {
    const CellIndex dir = heroMoveOffset.UnitDirection();
    const int a = EdgeFlag(heroFrom);
    // a & ~b below holds the edges the hero stands on now but not after the step. A step along an
    // edge keeps its flag and counts as an ordinary one.
    const int b = EdgeFlag(heroFrom + heroMoveOffset);
    if (a != EdgeFlag::None && (a & ~b) != 0) {
        // The hero leaves an edge, so nothing lies behind it: the cards beside it close up instead.
        const bool counterClockwise = (EdgeFlag::HasUp(a) && dir.col < 0) || (EdgeFlag::HasLeft(a) && dir.row < 0) ||
                                      (EdgeFlag::HasDown(a) && dir.col > 0) || (EdgeFlag::HasRight(a) && dir.row > 0);
        // The turn matters in a corner, where only one side has cards: from (0, 0) along the row,
        // Down with dir.col > 0 picks counter-clockwise. In the middle of an edge none of the
        // tests holds, and the cards on the clockwise side move.
        AddOthersFromHero(counterClockwise ? dir.GetCCW90() : dir.GetCW90());
        return;
    }
    // Otherwise the cards behind the hero follow: on a step from (2, 2) to (2, 3), those on (2, 1)
    // and (2, 0) move up to (2, 2) and (2, 1), and (2, 0) is refilled later.
    const CellIndex h = m_run.Hero()->cell;
    const CellIndex from = h - dir;
    const CellIndex to = ClampIndex(from, h - dir * kReach);
    AddLineMoves(from, to, -dir, dir);
}

// Carries out the plan. Each card's old cell is saved before it is overwritten, because both the
// event and FollowReplaces need the pair.
void RunStep::MoveCells() {
    std::array<CellIndex, kMaxCards> from;
    std::array<CellIndex, kMaxCards> to;
    for (int i = 0; i < m_planSize; ++i) {
        CardBase& card = *m_planCards[static_cast<std::size_t>(i)];
        from[static_cast<std::size_t>(i)] = card.cell;
        to[static_cast<std::size_t>(i)] = card.cell + m_planDiffs[static_cast<std::size_t>(i)];
        card.cell = to[static_cast<std::size_t>(i)];
        m_events.Add({eRuleEvent::Moved, card.id, from[static_cast<std::size_t>(i)], to[static_cast<std::size_t>(i)], 0,
                      eCue::Miss, {}});
    }
    // The cells were written directly, so the look-up has to be marked stale, or Find would still
    // give the cards at their old places.
    m_run.CellsMoved();
    // Loot registered for a fallen monster moves with its card; otherwise it would replace
    // whichever card slid onto the old cell.
    m_run.FollowReplaces(from.data(), to.data(), m_planSize);
    m_moved = true;
}

}  // namespace rules

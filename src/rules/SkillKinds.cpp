/*
 * Holds what the skills do when one card acts on another, and the table that finds that code by
 * skill type. An attack function gets the step, the caster, the skill and the target, changes the
 * cards and counters, raises cues and returns a SkillResult that tells how the contact goes on.
 * For pick-ups such as hearts, potions or gold, the caster is the card lying on the board and the
 * target is the one that receives it. Some kinds add a test for whether the skill is usable or
 * whom it may act on. MakeKinds ties the functions to their types.
 */
#include "rules/SkillKinds.h"

#include "data/DataAntidote.h"
#include "data/DataHeart.h"
#include "data/DataPotion.h"
#include "data/DataRandom.h"
#include "data/DataShield.h"
#include "data/DataSkill.h"
#include "data/DataWeapon.h"
#include "rules/RuleQueries.h"
#include "rules/RunStep.h"

#include <algorithm>
#include <array>
#include <string>

namespace rules {

namespace {

constexpr auto kStop = eSkillContinue::Stop;

bool IsNeighbour(const CardBase& a, const CardBase& b) { return (a.cell - b.cell).IsUnit(); }

// Compares addresses, so the caster itself is the one target that passes.
bool OnSelf(const Run&, const CardBase& caster, const SkillBase&, const CardBase& target) {
    return &caster == &target;
}

// Skipping costs the caster one HP, taken from HP directly so that armour does not absorb it. The
// target is not used.
SkillResult SkipTurn(RunStep& step, CardBase& caster, const SkillBase&, CardBase&) {
    step.Events().Cue(eCue::Attack);
    caster.hp.Remove(1);
    return SkillResult::Of(kStop);
}

// Armour absorbs the strike point for point before HP is touched.
SkillResult HeroAttack(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    step.Events().Cue(eCue::Attack);
    const int hpBefore = target.hp.Total();
    const int armorBefore = step.ArmorOf(target);
    int left = step.DamageOf(caster);
    int dealt = 0;
    // With damage 7 against armour 3 and HP 10, the armour takes 3, the remaining 4 bring HP to 6,
    // and Struck is told 7.
    if (armorBefore > 0) {
        dealt = std::min(left, armorBefore);
        step.RemoveArmor(target, dealt);
        left -= dealt;
    }
    if (left > 0) {
        // Capped at the HP left, so that `dealt` counts what was really lost: damage 20 against
        // armour 3 and HP 10 reports 13.
        const int taken = std::min(left, target.hp.Total());
        target.hp.Remove(taken);
        dealt += taken;
    }
    step.Struck(target, dealt);
    if (step.Events().Logging()) {
        step.Events().Log("HP " + std::to_string(hpBefore) + "->" + std::to_string(target.hp.Total()) + ", Armor " +
                          std::to_string(armorBefore) + "->" + std::to_string(step.ArmorOf(target)));
    }
    return SkillResult::Of(eSkillContinue::Continue);
}

// One armour point absorbs the whole strike, whatever the monster's damage.
SkillResult MonsterAttack(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    // Damage 9 against armour 2 leaves armour 1 and HP untouched; with armour 0 the 9 goes to HP.
    // An absorbed strike is still reported to Struck, with 0.
    if (step.ArmorOf(target) <= 0) {
        step.Struck(target, target.hp.Remove(step.DamageOf(caster)));
    } else {
        step.RemoveArmor(target, 1);
        step.Struck(target, 0);
    }
    return SkillResult::Of(eSkillContinue::Continue);
}

// Raises the target's base HP by the amount in the heart's record, then empties the card's own HP.
// The caster must have a heart record, as it is read without a test.
SkillResult Heart(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    step.Events().Cue(eCue::Up1);
    target.hp.AddBase(caster.heart->hp);
    caster.hp.Reset(false);
    return SkillResult::Of(kStop);
}

// Only a poison that does more harm than what is left of the old one replaces
// it; replacing one that already ticks keeps it ticking, with a turn added.
SkillResult Poison(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    step.Events().Cue(eCue::Poison);
    const int duration = caster.poisonDuration;
    const int tick = caster.poisonTick;
    const BuffPoison& old = target.poison;
    // Compares the harm still to come, turns left times tick. An old poison with 2 turns of 2 left
    // (4) outlasts a new one of 3 turns of 1 (3), but gives way to 3 turns of 2 (6), which gets 4
    // turns if the old one had started. A tie keeps the old one.
    const int oldTotal = old.on ? old.remain * old.tick : 0;
    const bool started = old.on && old.started;
    if (oldTotal < duration * tick) {
        const int turns = started ? duration + 1 : duration;
        target.poison = BuffPoison{true, turns, turns, started, tick};
    }
    // The poison card is used up even when the old poison stays.
    caster.damage.Reset(false);
    return SkillResult::Of(kStop);
}

// A poisoned target is cured on the spot and the inventory is left alone. Otherwise the antidote
// goes into a slot, and with no free slot it is lost with a Miss cue.
SkillResult Antidote(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    if (target.poison.on) {
        step.Events().Cue(eCue::Heal);
        target.poison = BuffPoison{};
    } else if (step.GiveItem({eCardType::Antidote, caster.record, nullptr, caster.antidote, 1})) {
        step.Events().Cue(eCue::Inventory);
    } else {
        step.Events().Cue(eCue::Miss);
    }
    return SkillResult::Of(kStop);
}

// At full health the potion is kept for later, or lost when there is no room.
SkillResult Potion(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    if (target.hp.IsMax()) {
        const DataPotion* potion = caster.potion;
        // A kept potion takes its amount from the record, or 0 without one, whereas one drunk at
        // once uses the card's current HP.
        const bool kept = step.GiveItem({eCardType::Potion, potion, potion, nullptr, potion ? potion->hp : 0});
        step.Events().Cue(kept ? eCue::Inventory : eCue::Miss);
    } else {
        step.Events().Cue(eCue::Eat);
        target.hp.Fill(caster.hp.Total());
    }
    // Must come after the Fill above, which reads this same HP.
    caster.hp.Reset(false);
    return SkillResult::Of(kStop);
}

// A shield no stronger than what is left of the worn one changes nothing.
SkillResult Shield(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    const DataShield* shield = caster.shieldRecord;
    // With 3 points left on the worn shield, a new one of 3 is refused and one of 4 is put on. The
    // refusal returns before the reset below, so the card's armour stays as it was.
    if (target.armor.OptionValue(step.ArmorBonus(target)) >= shield->armor) {
        step.Events().Cue(eCue::Miss);
        return SkillResult::Of(kStop);
    }
    step.Events().Cue(eCue::Equip);
    const int before = step.ArmorOf(target);
    step.AttachShield(shield, shield->armor);
    if (step.Events().Logging()) {
        step.Events().Log("Armor Up " + std::to_string(step.ArmorOf(target) - before));
    }
    caster.armor.Reset(false);
    return SkillResult::Of(kStop);
}

// Unlike a shield, a weapon is not compared with the worn one, because weapons add up. The caster
// must have a weapon record.
SkillResult Weapon(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    step.Events().Cue(eCue::Equip);
    const int before = step.DamageOf(target);
    step.AttachWeapon(caster.weaponRecord, caster.weaponRecord->damage);
    if (step.Events().Logging()) {
        step.Events().Log("Damage Up " + std::to_string(step.DamageOf(target) - before));
    }
    caster.damage.Reset(false);
    return SkillResult::Of(kStop);
}

// The hero pays the box's price and the box turns into a card of its record's kind.
SkillResult Box(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    // A box without a record costs nothing. With a price of 5, a purse of 4 returns None before
    // anything has changed, and a purse of 5 is emptied and opens the box.
    const int price = caster.box ? caster.box->gold : 0;
    if (target.gold.Total() < price) {
        return SkillResult::Of(eSkillContinue::None);
    }
    step.Events().Cue(price <= 0 ? eCue::Door : eCue::Coin);
    target.gold.Remove(price);
    // The counter repeats the hero's purse, so it has to be set again whenever the purse changes.
    step.GetRun().counters.gold = target.gold.Total();
    // Comes last because it takes the caster off the board.
    step.TransformBox(caster);
    return SkillResult::Of(kStop);
}

// Gold goes into the hero's purse and scores one point per piece.
SkillResult Gold(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    step.Events().Cue(eCue::Coin);
    // Both amounts are read before either card changes. Picking up 5 with a purse of 12 makes the
    // purse and `counters.gold` 17 and adds 5 to `totalGold` and to the score. Paying for a box
    // lowers `gold` but leaves `totalGold` alone.
    const int gold = caster.gold.Total();
    const int purse = target.gold.Total();
    target.gold.base.Full(gold + purse);
    Counters& counters = step.GetRun().counters;
    counters.gold = gold + purse;
    counters.totalGold += gold;
    counters.score += gold;
    caster.gold.Reset(false);
    return SkillResult::Of(kStop);
}

// For cards whose contact has no effect of its own; it just stops there.
SkillResult EndContact(RunStep&, CardBase&, const SkillBase&, CardBase&) { return SkillResult::Of(kStop); }

// Eating is refused at full health, so the skill is not spent for nothing.
bool Hurt(const Run&, const CardBase& caster) { return !caster.hp.IsMax(); }

// The caster feeds itself, so the target parameter is ignored; EatRecovery works out the amount.
SkillResult Eat(RunStep& step, CardBase& caster, const SkillBase& skill, CardBase&) {
    step.Events().Cue(eCue::Eat);
    caster.hp.Fill(RuleQueries::EatRecovery(caster, skill));
    return SkillResult::Of(kStop);
}

// Any card but the hero and a waiting blocker; neither distance, touch nor cool-down counts.
bool ChangeTarget(const Run&, const CardBase&, const SkillBase&, const CardBase& target) {
    if (target.type == eCardType::Hero) {
        return false;
    }
    return target.type != eCardType::Blocker || target.life.Total() <= 0;
}

// Changes nothing on the board itself: the target, its cell and the `change` flag go back in the
// result, and the exchange is left to whoever handles it.
SkillResult Change(RunStep& step, CardBase&, const SkillBase&, CardBase& target) {
    step.Events().Cue(eCue::Throw);
    SkillResult result = SkillResult::Of(kStop);
    result.index = target.cell;
    result.AddTarget(&target);
    result.change = true;
    return result;
}

// Demands the Normal state, so a card that has become loot or is being destroyed is refused, and
// so is anything that is not a fighter.
bool ThrowTarget(const Run& run, const CardBase& caster, const SkillBase& skill, const CardBase& target) {
    return RuleQueries::IsUsable(run, caster, skill) && RuleQueries::TouchAllowed(target, caster) &&
           target.state == eCardState::Normal && IsNeighbour(target, caster) && target.IsFighter();
}

// Through the target's armour first, then its HP.
int StrikeThrough(RunStep& step, CardBase& target, int damage) {
    // Damage 5 against armour 2 and HP 10 takes 2 from the armour and 3 from HP, and reports 5.
    // Only what the armour did not take goes on to HP.
    int taken = step.RemoveArmor(target, damage);
    if (damage - taken > 0) {
        taken += target.hp.Remove(damage - taken);
    }
    step.Struck(target, taken);
    return taken;
}

SkillResult Throw(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    step.Events().Cue(eCue::Throw);
    StrikeThrough(step, target, step.DamageOf(caster));
    return SkillResult::Of(kStop);
}

// Usable, the target accepts the touch and is on a neighbouring cell; its state is not tested.
bool DashTarget(const Run& run, const CardBase& caster, const SkillBase& skill, const CardBase& target) {
    return RuleQueries::IsUsable(run, caster, skill) && RuleQueries::TouchAllowed(target, caster) &&
           IsNeighbour(target, caster);
}

// The hero charges along the line from the target to the board's edge,
// striking every monster with its armour (at least one point) and opening free boxes.
SkillResult Dash(RunStep& step, CardBase& caster, const SkillBase&, CardBase& target) {
    step.Events().Cue(eCue::Dash);
    Run& run = step.GetRun();
    // DashTarget allows neighbouring cells only, so this difference gives the direction of the
    // charge.
    const CellIndex d = target.cell - caster.cell;
    const CellIndex h = caster.cell;
    // The cells from the hero to the edge beyond the target, in board order
    // (lower index first), and the edge cell the hero leaps towards.
    const bool alongRow = d.col != 0;
    const bool forward = alongRow ? d.col > 0 : d.row > 0;
    const int last = (alongRow ? kCols : kRows) - 1;
    const int at = alongRow ? h.col : h.row;
    // If the board had five columns, a hero in column 1 dashing right would cover columns 2 to 4
    // and leap towards 4; dashing left, column 0 alone. The hero's own cell is left out either
    // way.
    const int from = forward ? at + 1 : 0;
    const int to = forward ? last : at - 1;
    const CellIndex end = alongRow ? CellIndex(target.cell.row, forward ? last : 0)
                                   : CellIndex(forward ? last : 0, target.cell.col);
    // Rows plus columns is more than one line can hold, so the count cannot run past the array.
    std::array<CellIndex, kRows + kCols> cells{};
    int count = 0;
    for (int i = from; i <= to; ++i) {
        cells[static_cast<std::size_t>(count++)] = alongRow ? CellIndex(target.cell.row, i) : CellIndex(i, target.cell.col);
    }
    // The line is read before the first strike changes the board.
    std::array<CardBase*, kRows + kCols> line{};
    for (int i = 0; i < count; ++i) {
        line[static_cast<std::size_t>(i)] = run.Find(cells[static_cast<std::size_t>(i)]);
    }
    SkillResult result = SkillResult::Of(kStop);
    result.index = end;
    // Runs from the lower index up even when the hero charges left or up: from column 3 to the
    // left, the cards are met in the order 0, 1, 2 and not outwards from the hero.
    for (int i = 0; i < count; ++i) {
        CardBase* card = line[static_cast<std::size_t>(i)];
        if (!card) {
            continue;
        }
        // Dead fighters still on the line are passed over.
        if (card->IsFighter() && card->IsAlive()) {
            StrikeThrough(step, *card, std::max(1, step.ArmorOf(caster)));
            // Struck monsters are listed in the result; opened boxes are not.
            result.AddTarget(card);
        } else if (card->type == eCardType::Random && !card->broken && card->gold.Total() <= 0 &&
                   card->skillCount > 0 && card->skills[0].type == eSkillType::Random) {
            // Opened without the payment that Box takes, which is why the test above lets through
            // only unbroken boxes that hold no gold. The skill count is checked before the first
            // skill is read.
            step.TransformBox(*card);
        }
    }
    // The dash costs one armour point, taken after the loop so that it does not weaken the
    // strikes, which use the armour as their damage.
    step.RemoveArmor(caster, 1);
    return result;
}

// The array is indexed by the numeric value of the skill type and sized by Dash, so a type with a
// higher value would fall outside it. Types not registered here keep their default entry, with
// `real` not set by this function.
std::array<SkillKind, static_cast<std::size_t>(eSkillType::Dash) + 1> MakeKinds() {
    std::array<SkillKind, static_cast<std::size_t>(eSkillType::Dash) + 1> kinds{};
    const auto at = [&kinds](eSkillType type) -> SkillKind& { return kinds[static_cast<std::size_t>(type)]; };
    // Registers an attack and returns its entry, so that the extra tests can be set on it. The
    // pointer leads into the local array and must not be kept after the return.
    const auto real = [&at](eSkillType type, SkillResult (*attack)(RunStep&, CardBase&, const SkillBase&, CardBase&)) {
        SkillKind& kind = at(type);
        kind.real = true;
        kind.attack = attack;
        return &kind;
    };
    SkillKind* skip = real(eSkillType::SkipTurn, SkipTurn);
    skip->self = true;
    skip->attackable = OnSelf;
    real(eSkillType::HeroAttack, HeroAttack);
    real(eSkillType::MonsterAttack, MonsterAttack);
    real(eSkillType::Heart, Heart);
    real(eSkillType::Poison, Poison);
    real(eSkillType::Antidote, Antidote);
    real(eSkillType::Potion, Potion);
    real(eSkillType::Shield, Shield);
    real(eSkillType::Weapon, Weapon);
    real(eSkillType::Random, Box);
    real(eSkillType::Gold, Gold);
    real(eSkillType::Blocker, EndContact);
    real(eSkillType::Trash, EndContact);
    SkillKind* eat = real(eSkillType::Eat, Eat);
    eat->self = true;
    // An added condition on the caster; OnSelf below limits the target.
    eat->usable = Hurt;
    eat->attackable = OnSelf;
    // These three replace the default target test with their own, and ChangeTarget is the loosest
    // of them, with no test of distance.
    real(eSkillType::Change, Change)->attackable = ChangeTarget;
    real(eSkillType::Throw, Throw)->attackable = ThrowTarget;
    real(eSkillType::Dash, Dash)->attackable = DashTarget;
    return kinds;
}

}  // namespace

// Built once at program start. An initializer of a global in another source file cannot count on
// the table being filled already.
const std::array<SkillKind, static_cast<std::size_t>(eSkillType::Dash) + 1> kSkillKinds = MakeKinds();

}  // namespace rules

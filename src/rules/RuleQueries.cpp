/*
 * Answers what a card or skill allows by combining the state of the run with the kind tables. A
 * kind's own function, where it has one, refines or replaces the general rule. The equipment
 * bonuses found here are what DamageOf and ArmorOf add to a card's base statistics.
 */
#include "rules/RuleQueries.h"

#include "data/DataSkill.h"
#include "rules/CardKinds.h"
#include "rules/SkillKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rules {

bool RuleQueries::TouchAllowed(const CardBase& card, const CardBase& toucher) {
    const CardKind& kind = CardKindOf(card.type);
    return !kind.touchAllowed || kind.touchAllowed(card, toucher);
}

bool RuleQueries::IsUsable(const Run& run, const CardBase& caster, const SkillBase& skill) {
    const SkillKind& kind = SkillKindOf(skill.type);
    // A skill still waiting (remain above 0) is refused before its kind's own test is asked.
    return kind.real && skill.remain <= 0 && (!kind.usable || kind.usable(run, caster));
}

bool RuleQueries::IsAttackable(const Run& run, const CardBase& caster, const SkillBase& skill,
                               const CardBase& target) {
    const SkillKind& kind = SkillKindOf(skill.type);
    if (!kind.real) {
        return false;
    }
    // The kind's own test replaces the whole general rule below, including the checks for waiting
    // time, touch, state and distance. It must make whichever of these it needs itself.
    if (kind.attackable) {
        return kind.attackable(run, caster, skill, target);
    }
    return IsUsable(run, caster, skill) && TouchAllowed(target, caster) && target.state == eCardState::Normal &&
           (target.cell - caster.cell).IsUnit();
}

int RuleQueries::Priority(const SkillBase* skill) {
    return skill && SkillKindOf(skill->type).real ? static_cast<int>(skill->type) : INT_MIN;
}

const Bounded* RuleQueries::DamageBonus(const Run& run, const CardBase& card) {
    // The hero is recognised by address, so a copy of the hero's card would get no bonus.
    return &card == run.Hero() && run.hero.weapon.worn ? &run.hero.weapon.bonus : nullptr;
}

const Bounded* RuleQueries::ArmorBonus(const Run& run, const CardBase& card) {
    return &card == run.Hero() && run.hero.shield.worn ? &run.hero.shield.bonus : nullptr;
}

bool RuleQueries::HasAutoAttack(const CardBase& card) {
    switch (card.autoAttack) {
        case eAutoAttackType::Once: return !card.autoAttacked;
        case eAutoAttackType::Always: return true;
        default: return false;
    }
}

int RuleQueries::EatRecovery(const CardBase& caster, const SkillBase& skill) {
    // Single precision, multiplied in this order, as the slot shows it.
    const int maxHP = caster.hp.TotalMax();
    const float percent = static_cast<float>(skill.data->factor1) * 0.01f;
    const float recover = std::ceil(percent * static_cast<float>(maxHP));
    // With factor1 at 30 and a maximum HP of 25, the share is 7.5 and rounds up to 8; a factor2 of
    // 5 then limits it to 5.
    return std::min(static_cast<int>(recover), skill.data->factor2);
}

bool RuleQueries::InventoryFull(const Run& run) {
    return std::all_of(run.hero.inventory.begin(), run.hero.inventory.end(),
                       [](const InventorySlot& slot) { return slot.kind != eCardType::None; });
}

}  // namespace rules

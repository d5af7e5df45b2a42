#pragma once

#include "rules/Run.h"

namespace rules {

// Questions about a run that change nothing: what a card allows, what a
// skill can do, a card's statistics with the hero's equipment counted.
class RuleQueries {
public:
    RuleQueries() = delete;

    static bool TouchAllowed(const CardBase& card, const CardBase& toucher);
    static bool IsUsable(const Run& run, const CardBase& caster, const SkillBase& skill);
    static bool IsAttackable(const Run& run, const CardBase& caster, const SkillBase& skill, const CardBase& target);
    // The skill's priority in a contact: its kind's value; the lowest for a placeholder.
    static int Priority(const SkillBase* skill);
    // The bonus the hero's weapon or shield lends to `card`'s damage or armour; none for the other cards.
    static const Bounded* DamageBonus(const Run& run, const CardBase& card);
    static const Bounded* ArmorBonus(const Run& run, const CardBase& card);
    static int DamageOf(const Run& run, const CardBase& card) { return card.damage.Total(DamageBonus(run, card)); }
    static int ArmorOf(const Run& run, const CardBase& card) { return card.armor.Total(ArmorBonus(run, card)); }
    // A monster that strikes the hero on its own after a move.
    static bool HasAutoAttack(const CardBase& card);
    // What the Eat skill heals: a percentage of the maximum HP (factor1), capped at factor2.
    static int EatRecovery(const CardBase& caster, const SkillBase& skill);
    static bool InventoryFull(const Run& run);
};

}  // namespace rules

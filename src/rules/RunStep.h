#pragma once

#include "rules/RuleEvent.h"
#include "rules/Run.h"
#include "rules/SkillResult.h"

class DataCard;

namespace rules {

// The operations of one step on a run: the board, the card factory, the
// contact between the hero and a card, the turn and what follows it. The
// order of every rule and every random draw is the play screen's.
class RunStep {
public:
    RunStep(Run& run, RuleEvents& events) : m_run(run), m_events(events) {}

    Run& GetRun() { return m_run; }
    RuleEvents& Events() { return m_events; }

    // Deals a new run's first board (a retry too): counters, factory, cards.
    void Restart();
    // Puts the registered replacements on their cells, in registration order.
    void ReplaceRegisteredCards();

    // A tap on the card of a cell, as the board takes it.
    void Tap(CardBase& target);
    // A tap on a skill slot (1 to the slot count).
    void TapSkillSlot(int number);
    void UseItem(int index);
    void TakeOffer(int index);
    void CloseOffer();
    void Revive();

    // Card rules the skills share.
    // The caster's skill in hand acts on `target`, when it can.
    SkillResult UseSkill(CardBase& caster, CardBase& target);
    // The bonus the hero's weapon or shield lends to a statistic of `card`; none for the rest.
    Bounded* DamageBonus(CardBase& card);
    Bounded* ArmorBonus(CardBase& card);
    int DamageOf(const CardBase& card) const;
    int ArmorOf(const CardBase& card) const;
    bool IsUsable(const CardBase& caster, const SkillBase& skill) const;
    bool IsAttackable(const CardBase& caster, const SkillBase& skill, const CardBase& target) const;
    // Damage through the armour's bonus, then its base.
    int RemoveArmor(CardBase& card, int value) { return card.armor.Remove(value, ArmorBonus(card)); }
    // The hero wears `record` (a weapon or shield card): weapons add up, a shield keeps the stronger.
    void AttachWeapon(const DataCard* record, int damage);
    void AttachShield(const DataCard* record, int armor);
    // Into the lowest free inventory slot; false when it is full.
    bool GiveItem(const InventorySlot& item);
    // Takes the box off the board and puts a new visible card of its kind on its cell.
    CardBase* TransformBox(CardBase& box);
    void AddGoldToHero(int value);
    void Struck(const CardBase& card, int damage);

private:
    // The factory.
    const DataCard* PickCardData(bool hero);
    CardBase* CreateCard(CellIndex cell, const DataCard* record);
    CardBase* CreateCard(CellIndex cell, eCardType type);
    void RemoveCard(CardBase& card);
    void ResetFactory();

    // The contact and what follows.
    SkillResult NormalContact(CardBase& hero, CardBase& target);
    void PostNormalContact(const SkillResult& result);
    void LootContact(CardBase& target);
    void ChangeState(CardBase& card, eCardState state);
    void DecideLoot(CardBase& card);
    const DataCard* PickLoot(const CardBase& card);
    void ResetSelectMode();
    void RefreshSlots();
    void DropWornEquipment();

    // The turn.
    void AddTurn();
    void StepTurn(CardBase& card);
    // What follows an action once its slides have ended: the board refilled, then the strikes back after a move.
    void FinishAction();
    void AutoAttack();
    bool TakeKilledBoss();
    void ProcessBossKill();
    void Die(eDeath phase);

    // Moves.
    int EdgeFlag(CellIndex cell) const;
    CellIndex ClampIndex(CellIndex from, CellIndex to) const;
    void StartPlan(CellIndex heroDiff);
    void Plan(CardBase& card, CellIndex diff);
    void AddLineMoves(CellIndex from, CellIndex to, CellIndex lineDir, CellIndex slide);
    void AddOthersFromHero(CellIndex dir);
    void AddOtherMovesFromLoot(CellIndex heroFrom, CellIndex heroMoveOffset);
    void MoveCells();

    Run& m_run;
    RuleEvents& m_events;
    // The slides of the batch being planned.
    // Filled up to m_planSize, from the start of every plan.
    std::array<CardBase*, kMaxCards> m_planCards;
    std::array<CellIndex, kMaxCards> m_planDiffs;
    int m_planSize = 0;
    // Slides were started in this action: the monsters strike back after it.
    bool m_moved = false;
};

}  // namespace rules

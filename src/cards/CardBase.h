#pragma once

#include "cards/ICard.h"
#include "engine/Component.h"
#include "skills/SkillBase.h"
#include "stage/CardTurnSteps.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What every card kind shares: statistics, state, skills, equipment, buffs
// and the data-changed listeners. A kind fills its statistics from its record
// in SetData and overrides the few steps in which it differs.
class CardBase : public Component, public ICard {
public:
    // Turn-driven, not frame-driven: no per-frame hooks.
    bool HasFrameHooks() const override { return false; }

    CardBase();
    ~CardBase() override;

    // A card kept with its tree is renewed by destroying and constructing it
    // in place. Its statistic objects, made new, are carried across instead
    // of being freed and made again: cards come and go by the dozen.
    struct Links {
        std::array<CardStatRef, 6> stats;
    };
    Links TakeLinks();
    void RestoreLinks(Links links);

    Stage* GetStage() const override { return m_stage; }
    SceneObject& GetSceneObject() const override { return Object(); }
    Vector2 Position() const override;
    eCardType Type() const final { return m_type; }
    CellIndex Index() const final { return m_index; }
    eCardState State() const final { return m_state; }
    const CardStatRef& HP() const override { return m_hp; }
    const CardStatRef& Damage() const override { return m_damage; }
    const CardStatRef& Armor() const override { return m_armor; }
    const CardStatRef& LifeTime() const override { return m_lifeTime; }
    const CardStatRef& Score() const override { return m_score; }
    const CardStatRef& Gold() const override { return m_gold; }
    int SpawnTurn() const final { return m_spawnTurn; }
    const std::shared_ptr<DataCard>& Data() const override { return m_data; }
    ICardView& View() const final { return *m_view; }
    IInventory* Inventory() const override { return nullptr; }
    const std::vector<ISkill*>& Skills() const override { return m_skills; }
    ISkill* CurrentSkill() const override { return m_currentSkill; }

    void SetIndex(CellIndex index) override;
    void SetSpawnTurn(int turn) override { m_spawnTurn = turn; }
    DelegateHandle AddListener(CardDataChangedDelegate::Function onDataChanged) override;
    void RemoveListener(DelegateHandle handle) override;
    void NotifyDataChange() override;
    void ChangeState(eCardState state) override;
    bool IsAlive() const override;
    bool TouchAllowed(ICard*) override { return true; }
    std::string RefusalText(ICard*) const override { return {}; }
    bool IsDestroyed() const override { return m_state == eCardState::Destroy; }
    bool IsSelectable() const override { return m_selectable; }
    void SetSelectable(bool on) override { m_selectable = on; }
    bool IsNeighbor(const ICard* card) const override;
    bool IsAttackable(ICard& target) override;
    bool IsEffectable(ICard* other) override;
    void RefreshEffectable(ICard* center) override;
    void GiveScore() override;
    void DecideLoot() override {}
    void OnLoot() override {}
    bool Give(IConsumeRef consume) override;
    void Attach(IEquipRef equip) override;
    void Detach(eEquipType type) override;
    IEquip* GetEquip(eEquipType type) const override;
    void InitSkills() override;
    void SetSkill(int index) override;
    SkillResult UseSkill(ICard& target) override;
    bool HasBuff(eBuffType type) const override;
    void AddBuff(IBuffRef buff) override;
    void RemoveBuff(const IBuff& buff) override;
    void RemoveBuff(eBuffType type) override;
    void ClearBuff() override;
    IBuff* GetBuff(eBuffType type) const override;
    // Most cards wear no buff: that answer stays inline. A card with no turn
    // work is passed over before it gets here (HasTurnWork).
    void OnTurnChanged(int) override {
        if (!m_buffs.empty()) {
            StepBuffs();
        }
    }
    // The card's part in a turn change: its own step, then its skills', when
    // any of them has something to do. Most cards are passed over.
    void StepTurnIfDue(int turn) {
        if (HasTurnWork()) {
            StepTurn(turn);
        }
    }

protected:
    // Finds the stage, makes the view and subscribes to turn changes.
    void OnCreate() override;
    void OnDestroy() override;
    // Attaches the kind's view to the card's object; the base attaches a plain CardView.
    virtual ICardView& CreateView();

    // A new statistic, (0, 0, 0) or (base, 0, base), in recycled blocks: cards
    // and their statistics come and go by the dozen every turn.
    static CardStatRef NewStat(bool keepBase);
    static CardStatRef NewStat(int base, bool keepBase);
    // `stat` becomes a new statistic (base, 0, base): the same object made
    // new when the card alone holds it, so no one can tell the two apart.
    static void RenewStat(CardStatRef& stat, int base, bool keepBase);

    // The record's kind and the record itself, shared by every kind's SetData.
    void SetRecord(const std::shared_ptr<DataCard>& data);
    void SetHP(CardStatRef stat) { m_hp = std::move(stat); }
    void SetHP(int base, bool keepBase) { RenewStat(m_hp, base, keepBase); }
    void SetDamage(CardStatRef stat) { m_damage = std::move(stat); }
    void SetDamage(int base, bool keepBase) { RenewStat(m_damage, base, keepBase); }
    void SetArmor(CardStatRef stat) { m_armor = std::move(stat); }
    void SetArmor(int base, bool keepBase) { RenewStat(m_armor, base, keepBase); }
    void SetLifeTime(CardStatRef stat) { m_lifeTime = std::move(stat); }
    void SetLifeTime(int base, bool keepBase) { RenewStat(m_lifeTime, base, keepBase); }
    // One turn off a life time that is running; at 0 the card turns to Loot.
    // True when it ran out in this call.
    bool CountDownLifeTime();
    void SetScore(CardStatRef stat) { m_score = std::move(stat); }
    void SetScore(int base, bool keepBase) { RenewStat(m_score, base, keepBase); }
    void SetGold(CardStatRef stat) { m_gold = std::move(stat); }
    void SetGold(int base, bool keepBase) { RenewStat(m_gold, base, keepBase); }

    const std::map<eEquipType, IEquipRef>& Equips() const { return m_equips; }
    void DropEquip(eEquipType type) { m_equips.erase(type); }

private:
    // The six statistics, in the order Links lists them.
    std::array<CardStatRef*, 6> Stats() { return {&m_hp, &m_damage, &m_armor, &m_lifeTime, &m_score, &m_gold}; }
    // Whether this turn change would change anything here: a buff to step, a
    // life time running (the only thing a kind's own turn step acts on), or
    // a skill with a turn step to take. Asked at the card's turn, so a change
    // made earlier in the same broadcast counts.
    bool HasTurnWork() const {
        if (!m_buffs.empty() || static_cast<int>(*m_lifeTime) > 0) {
            return true;
        }
        for (const SkillBase* skill : m_steppedSkills) {
            if (skill->HasTurnWork()) {
                return true;
            }
        }
        return false;
    }
    // The card's own turn step, then its skills'. Kept out of line, so that
    // passing over a card with nothing to step stays a few instructions.
    [[gnu::noinline]] void StepTurn(int turn);
    // Steps every buff once, then drops the expired ones.
    void StepBuffs();
    Stage* m_stage = nullptr;
    eCardType m_type = eCardType::None;
    CellIndex m_index = CellIndex::zero;
    eCardState m_state = eCardState::Normal;
    bool m_selectable = true;
    CardStatRef m_hp, m_damage, m_armor, m_lifeTime, m_score, m_gold;
    int m_spawnTurn = -1;
    std::shared_ptr<DataCard> m_data;
    ICardView* m_view = nullptr;
    std::vector<ISkill*> m_skills;
    // The skills in m_skills with a turn step of their own, in the same order.
    std::vector<SkillBase*> m_steppedSkills;
    ISkill* m_currentSkill = nullptr;

    CardTurnSteps::Token m_turnSteps = 0;
    std::map<eEquipType, IEquipRef> m_equips;
    std::map<eBuffType, IBuffRef> m_buffs;
    CardDataChangedDelegate m_onDataChanged;
};

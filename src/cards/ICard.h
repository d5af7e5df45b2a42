#pragma once

#include "board/CardStat.h"
#include "board/CellIndex.h"
#include "cards/CardDelegates.h"
#include "cards/IBuff.h"
#include "cards/IConsume.h"
#include "cards/IEquip.h"
#include "cards/eCardState.h"
#include "data/eCardType.h"
#include "engine/Vector2.h"

#include <memory>
#include <string>
#include <vector>

class DataCard;
class ICardView;
class IInventory;
class ISkill;
class SceneObject;
class Stage;
struct SkillResult;

// What the stage, the board, the skills and the views know of any card.
class ICard {
public:
    virtual ~ICard() = default;

    virtual Stage* GetStage() const = 0;
    virtual SceneObject& GetSceneObject() const = 0;
    // Position of the card's scene object on the canvas (the centre of its rectangle).
    virtual Vector2 Position() const = 0;
    virtual eCardType Type() const = 0;
    virtual CellIndex Index() const = 0;
    int Row() const { return Index().row; }
    int Col() const { return Index().col; }
    virtual eCardState State() const = 0;
    virtual const CardStatRef& HP() const = 0;
    virtual const CardStatRef& Damage() const = 0;
    virtual const CardStatRef& Armor() const = 0;
    virtual const CardStatRef& LifeTime() const = 0;
    virtual const CardStatRef& Score() const = 0;
    virtual const CardStatRef& Gold() const = 0;
    virtual int SpawnTurn() const = 0;
    virtual const std::shared_ptr<DataCard>& Data() const = 0;
    virtual ICardView& View() const = 0;
    virtual IInventory* Inventory() const = 0;
    virtual const std::vector<ISkill*>& Skills() const = 0;
    virtual ISkill* CurrentSkill() const = 0;

    virtual void SetIndex(CellIndex index) = 0;
    virtual void SetData(const std::shared_ptr<DataCard>& data) = 0;
    virtual void SetSpawnTurn(int turn) = 0;
    virtual DelegateHandle AddListener(CardDataChangedDelegate::Function onDataChanged) = 0;
    virtual void RemoveListener(DelegateHandle handle) = 0;
    virtual void NotifyDataChange() = 0;
    virtual void ChangeState(eCardState state) = 0;
    virtual bool IsAlive() const = 0;
    bool CanTouchedBy(ICard* toucher) { return TouchAllowed(toucher); }
    // Whether `toucher` may touch this card; on refusal `error` holds the text for the player.
    bool CanTouchedBy(ICard* toucher, std::string& error) {
        error.clear();
        if (TouchAllowed(toucher)) {
            return true;
        }
        error = RefusalText(toucher);
        return false;
    }
    // CanTouchedBy's answer without the refusal's text: asked far more often
    // than the text is shown.
    virtual bool TouchAllowed(ICard* toucher) = 0;
    // The text shown to `toucher` when TouchAllowed refuses it.
    virtual std::string RefusalText(ICard* toucher) const = 0;
    virtual bool IsDestroyed() const = 0;
    // While a hero skill's target is chosen: whether the skill can act on this
    // card (a loot card it cannot act on is not picked up either). True otherwise.
    virtual bool IsSelectable() const = 0;
    virtual void SetSelectable(bool on) = 0;
    virtual bool IsNeighbor(const ICard* card) const = 0;
    virtual bool IsAttackable(ICard& target) = 0;
    // Whether touching this card would do anything for `other` (the hero): drives greyed numbers.
    virtual bool IsEffectable(ICard* other) = 0;
    virtual void RefreshEffectable(ICard* center) = 0;
    virtual void GiveScore() = 0;
    // Chooses what the card leaves behind when it turns to Loot; ChangeState
    // tells the listeners of the change right after.
    virtual void DecideLoot() = 0;
    virtual void OnLoot() = 0;
    virtual bool Give(IConsumeRef consume) = 0;
    virtual void Attach(IEquipRef equip) = 0;
    virtual void Detach(eEquipType type) = 0;
    virtual IEquip* GetEquip(eEquipType type) const = 0;
    virtual void InitSkills() = 0;
    virtual void SetSkill(int index) = 0;
    virtual SkillResult UseSkill(ICard& target) = 0;
    virtual bool HasBuff(eBuffType type) const = 0;
    virtual void AddBuff(IBuffRef buff) = 0;
    virtual void RemoveBuff(const IBuff& buff) = 0;
    virtual void RemoveBuff(eBuffType type) = 0;
    virtual void ClearBuff() = 0;
    virtual IBuff* GetBuff(eBuffType type) const = 0;
    virtual void OnTurnChanged(int turn) = 0;
};

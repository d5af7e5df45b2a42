#pragma once

#include "cards/CardBase.h"

class DataMonster;

// A monster: it strikes back, gives score and kills, and leaves loot.
class CardMonster : public CardBase {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;
    void GiveScore() override;
    // Registers what the dead monster turns into after the action.
    void DecideLoot() override;

    virtual bool IsBoss() const { return false; }
    // Whether the monster may still strike the hero on its own after a move.
    bool HasAutoAttack() const;
    void SetAutoAttack(bool on) { m_autoAttacked = on; }

protected:
    ICardView& CreateView() override;

private:
    std::shared_ptr<DataCard> PickLoot() const;

    std::shared_ptr<DataMonster> m_monsterData;
    bool m_autoAttacked = false;
};

#pragma once

#include "cards/eCardState.h"
#include "view/CardView.h"

#include <memory>

class CardMonster;
class CardMonsterSetting;
class DataMonster;

// A monster's view: no gold while it lives; a dead monster shows only its
// background; the automatic-strike mark while it can still strike on its own.
class CardMonsterView : public CardView {
public:
    void Initialize(const CardViewCreationParam& param) override;
    void OnDataChanged(ICard& card) override;

protected:
    void OnCreate() override;
    CardMonsterSetting* Setting() const { return m_setting; }

private:
    CardMonster* m_monster = nullptr;
    CardMonsterSetting* m_setting = nullptr;
    std::shared_ptr<DataMonster> m_monsterData;
    eCardState m_prevState = eCardState::Normal;
};

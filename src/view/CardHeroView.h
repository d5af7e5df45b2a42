#pragma once

#include "view/CardView.h"

class CardHero;
class CardHeroSetting;
class DamageTinter;

// The hero's view: HP as current of maximum (shown at 0 too), no gold, the
// picture by the worn equipment, the shield edge, and the screen's hit flash.
class CardHeroView : public CardView {
public:
    void Initialize(const CardViewCreationParam& param) override;
    void OnDataChanged(ICard& card) override;

protected:
    void OnCreate() override;

private:
    CardHero* m_hero = nullptr;
    CardHeroSetting* m_setting = nullptr;
    DamageTinter* m_damageTinter = nullptr;
    int m_prevHP = 0;
    int m_prevArmor = 0;
};

#pragma once

#include "data/DataCard.h"
#include "view/CardView.h"

#include <string>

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
    // The face picture for the record and the worn equipment; looked up only
    // when one of them changed (the store keeps every picture it loaded).
    const SpriteRef& FacePicture(const DataCardRef& data, bool shield, bool weapon);

    CardHero* m_hero = nullptr;
    CardHeroSetting* m_setting = nullptr;
    DamageTinter* m_damageTinter = nullptr;
    int m_prevHP = 0;
    int m_prevArmor = 0;
    std::string m_picturePath;
    // The record the picture was looked up for.
    DataCardRef m_pictureData;
    bool m_pictureShield = false;
    bool m_pictureWeapon = false;
    bool m_hasPicture = false;
    SpriteRef m_picture;
};

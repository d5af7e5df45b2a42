#include "view/CardHeroView.h"

#include "cards/CardHero.h"
#include "cards/CardHeroSetting.h"
#include "data/DataCard.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "view/CardProperty.h"
#include "view/DamageTinter.h"

#include <string>

void CardHeroView::Initialize(const CardViewCreationParam& param) {
    m_hero = dynamic_cast<CardHero*>(param.card);
    if (m_hero) {
        m_prevHP = m_hero->HP()->GetTotal()->value;
        m_prevArmor = m_hero->Armor()->GetTotal()->value;
    }
    CardView::Initialize(param);
    if (!m_hero) {
        return;
    }
    // HP as current of maximum, still shown at 0.
    if (CardSlots* slots = Slots()) {
        CardProperty& hp = slots->HPMaxStat();
        hp.Rebind(m_hero->HP());
        hp.SetShowZero(true);
        SetProp(ePropType::HP, hp);
    }
    // The purse is shown by the score panel, never on the card.
    Prop(ePropType::Gold).SetAutoShow(false);
    Prop(ePropType::Gold).Show(false);
    if (HPObject()) {
        HPObject()->SetActive(false);
    }
    if (HPMaxObject()) {
        HPMaxObject()->SetActive(true);
    }
    // The wide HP badge fills the card's foot, where poison shows on other
    // cards: the hero's poison sits on the purse's side (the hero's purse is
    // never on the card), halfway up, clear of the corners' badges.
    if (PoisonObject() && GoldObject()) {
        RectTransform rect = GoldObject()->Rect();
        rect.anchorMin.y = rect.anchorMax.y = 0.5f;
        rect.anchoredPosition.y = 0.0f;
        PoisonObject()->Rect() = rect;
    }
}

void CardHeroView::OnDataChanged(ICard& card) {
    CardView::OnDataChanged(card);
    if (!m_hero) {
        return;
    }
    const bool shield = m_hero->GetEquip(eEquipType::Shield) != nullptr;
    const bool weapon = m_hero->GetEquip(eEquipType::Weapon) != nullptr;
    if (const auto& data = m_hero->Data()) {
        SetSprite(FacePicture(data, shield, weapon));
    }

    const int hp = static_cast<int>(*m_hero->HP());
    const int hpMax = m_hero->HP()->TotalMax();
    const int armor = static_cast<int>(*m_hero->Armor());
    if (m_damageTinter) {
        if (hp < m_prevHP) {
            const float ratio = hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f;
            m_damageTinter->StartDamage(ratio);
        } else if (armor < m_prevArmor) {
            m_damageTinter->StartArmor();
        }
    }
    m_prevHP = hp;
    m_prevArmor = armor;

    if (ShieldEdge()) {
        ShieldEdge()->SetActive(shield);
    }
}

const SpriteRef& CardHeroView::FacePicture(const DataCardRef& data, bool shield, bool weapon) {
    // Records are never changed once loaded, and the one held here stays at its
    // address: the same record means the same path, without comparing it.
    const std::string& path = data->path;
    if (m_hasPicture && shield == m_pictureShield && weapon == m_pictureWeapon &&
        (data == m_pictureData || path == m_picturePath)) {
        return m_picture;
    }
    // One picture per combination: the path, then "s" for a shield, then "w" for a weapon.
    std::string file = path;
    if (shield) {
        file += "s";
    }
    if (weapon) {
        file += "w";
    }
    m_picture = GetWorld().Resources().LoadSprite(file);
    m_picturePath = path;
    m_pictureData = data;
    m_pictureShield = shield;
    m_pictureWeapon = weapon;
    m_hasPicture = true;
    return m_picture;
}

void CardHeroView::OnCreate() {
    CardView::OnCreate();
    m_setting = Object().GetComponent<CardHeroSetting>();
    m_damageTinter = nullptr;
    for (DamageTinter* tinter : GetWorld().FindAll<DamageTinter>()) {
        if (tinter->Object().Name() == "DamageTinter") {
            m_damageTinter = tinter;
            break;
        }
    }
    m_prevHP = m_prevArmor = 0;
    if (m_setting) {
        ChangeBackground(m_setting->BackgroundImage);
    }
}

#pragma once

#include "board/CardStat.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "view/ICardInfoDialog.h"

#include <string>

class Button;
class DataCard;
class IConsume;
class Image;
class Text;

// What a card, an inventory item or an offered item is, shown while it is
// held down: its picture, HP, armour and damage, and its description. Opened
// by a hold, it closes when the finger lifts; otherwise a tap anywhere closes
// it. The screen's one dialog is the world's ICardInfoDialog.
class CardInfoDialog : public Component, public ICardInfoDialog {
public:
    void Init() override;
    void Show() override;
    void Hide();
    bool IsVisible() const override;

    void SetCard(ICard& card) override;
    void SetText(Text* text, const std::string& prefix, const CardStatRef& stat, bool showMax);
    void Set(const SpriteRef& sprite, int hp, int armor, int damage, const std::string& tooltip);
    void SetConsume(const IConsume& consume);
    void SetItemBuy(const DataItemGoods& goods) override;
    void OnCloseClicked();

    Image* Picture() const { return m_image; }
    Text* HPText() const { return m_hp; }
    Text* ArmorText() const { return m_armor; }
    Text* DamageText() const { return m_damage; }
    Text* TooltipText() const { return m_tooltip; }

    // The description of `data` in the language loaded now.
    static std::string TooltipOf(const DataCard& data);

protected:
    void OnCreate() override { Init(); }
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // A finger or the mouse button is down anywhere.
    bool IsPointerHeld() const;

    Image* m_image = nullptr;
    SceneObject* m_parent = nullptr;
    Text* m_hp = nullptr;
    Text* m_armor = nullptr;
    Text* m_damage = nullptr;
    Text* m_tooltip = nullptr;
    Button* m_touch = nullptr;
    // Shown while a press was held: the release closes it.
    bool m_closeOnRelease = false;
};

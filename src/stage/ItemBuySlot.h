#pragma once

#include "data/DataItemGoods.h"
#include "engine/Component.h"
#include "engine/PointerEventData.h"
#include "engine/Sprite.h"

#include <functional>

class Button;
class CardHero;
class ICardInfoDialog;
class Image;
class PointerEvent;
class Stage;
class Text;

// One slot of the between-level item offer: fixed goods with their effect
// and price, or the free surprise slot.
class ItemBuySlot : public Component {
public:
    using ItemBuySlotClick = std::function<void(ItemBuySlot&)>;

    // The picture of the surprise slot.
    SpriteRef RandomImage;
    int Index = -1;

    // The goods' kind; None without goods.
    eCardType Type() const;
    const DataItemGoodsRef& Data() const { return m_data; }
    bool IsRandom() const { return m_random; }

    void Initialize();
    void SetData(const DataItemGoodsRef& goods);
    // Turns the slot into the surprise slot, keeping the goods already set.
    void SetRandom();
    void SetIndex(int index) { Index = index; }
    void SetClickHandler(ItemBuySlotClick handler) { m_handler = std::move(handler); }
    void SetImage(const SpriteRef& sprite);
    void Select(bool on);
    bool IsSelected() const;
    void SetEffectText();
    void SetPriceText();
    void SetEnable(bool on);
    bool IsAvailable() const;
    // Tells the player what was taken: `value` of `type`.
    void ShowSystemMessage(eCardType type, int value);
    void OnPointerClick(const PointerEventData& data);
    void OnPointerHold();

    Text* EffectText() const { return m_effectText; }
    Text* PriceText() const { return m_priceText; }
    Image* Picture() const { return m_image; }

protected:
    void OnCreate() override { Initialize(); }

private:
    void FindParts();

    Button* m_button = nullptr;
    PointerEvent* m_pointer = nullptr;
    Image* m_image = nullptr;
    Image* m_select = nullptr;
    Text* m_priceText = nullptr;
    Text* m_effectText = nullptr;
    ItemBuySlotClick m_handler;
    DataItemGoodsRef m_data;
    Stage* m_stage = nullptr;
    CardHero* m_hero = nullptr;
    ICardInfoDialog* m_infoDialog = nullptr;
    bool m_random = false;
};

#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

#include <string>

class Button;
class CardInfoDialog;
class ICard;
class IConsume;
class Image;
class Scaler;
class Text;

// One inventory slot: the item's picture and count on a button. A tap uses
// the item (which takes a turn), a hold shows what it is.
class InventorySlotPanel : public Component {
public:
    // The inventory slot this panel shows (from 0), set per slot on the screen.
    int Index = -1;

    void Init();
    void SetOwner(ICard* owner);
    void SetConsume(IConsume* consume);
    void OnPointerClick();
    void OnPointerHold();
    void SetSprite(const SpriteRef& sprite);
    void SetColor(Color color);
    void SetText(std::string text);

    IConsume* Consume() const { return m_consume; }
    Button* GetButton() const { return m_button; }
    Image* ButtonImage() const { return m_buttonImage; }
    Text* SlotText() const { return m_slotText; }
    Scaler* GetScaler() const { return m_scaler; }

protected:
    void OnCreate() override { Init(); }
    void OnFixedUpdate() override;

private:
    bool m_initialized = false;
    Button* m_button = nullptr;
    Image* m_buttonImage = nullptr;
    Text* m_slotText = nullptr;
    Scaler* m_scaler = nullptr;
    ICard* m_owner = nullptr;
    IConsume* m_consume = nullptr;
    CardInfoDialog* m_infoDialog = nullptr;
};

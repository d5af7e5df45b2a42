#pragma once

#include "cards/IPropertyView.h"
#include "cards/eBuffType.h"

class ICard;
class Scaler;
class SceneObject;
class Text;

// A number slot showing the turns left of one of the card's buffs; hidden at
// 0 unless told otherwise. Disabled, its text is hidden rather than greyed.
class BuffProperty final : public IPropertyView {
public:
    // A view that shows nothing until it is given a slot.
    BuffProperty() = default;
    // The view of the slot `object` with its number text and its pop, any of
    // them missing; nothing is written yet: Rebind gives it a card.
    BuffProperty(SceneObject* object, Text* text, Scaler* scaler);

    void Show(bool on) override;
    void Refresh(bool force) override;
    void SetAutoShow(bool on) override { m_autoShow = on; }
    void SetShowZero(bool on) override { m_showZero = on; }
    void SetTextEnable(bool on) override;

    // Shows `card`'s buff `type`, hiding itself at 0: what a new view of the slot would be.
    void Rebind(ICard& card, eBuffType type);
    // Lets go of the card, the slot is kept for a later card.
    void Unbind() { m_card = nullptr; }

private:
    int Count() const;
    void SetText();

    SceneObject* m_object = nullptr;
    Text* m_text = nullptr;
    ICard* m_card = nullptr;
    eBuffType m_type = eBuffType::Poison;
    Scaler* m_scaler = nullptr;
    int m_prevCount = 0;
    bool m_autoShow = true;
    bool m_showZero = false;
};

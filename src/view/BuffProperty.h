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
    // The slot is `object` (found by its name in the card); without one the slot shows nothing.
    BuffProperty(SceneObject* object, ICard& card, eBuffType type);

    void Show(bool on) override;
    void Refresh(bool force) override;
    void SetAutoShow(bool on) override { m_autoShow = on; }
    void SetShowZero(bool on) override { m_showZero = on; }
    void SetTextEnable(bool on) override;

    SceneObject* Object() const { return m_object; }
    // Made what a new view of its slot showing `card`'s buff `type` would be.
    void Rebind(ICard& card, eBuffType type);
    // Lets go of the card, the slot is kept for a later card.
    void Unbind() { m_card = nullptr; }

private:
    int Count() const;
    void SetText();

    SceneObject* m_object = nullptr;
    Text* m_text = nullptr;
    ICard* m_card;
    eBuffType m_type;
    Scaler* m_scaler = nullptr;
    int m_prevCount = 0;
    bool m_autoShow = true;
    bool m_showZero = false;
};

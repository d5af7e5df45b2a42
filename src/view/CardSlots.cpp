/*
 * Holds one tree's parts and the views made from them. Link comes first and builds unbound views;
 * a card's view then binds them, and Unbind or ResetFrom releases the card while the parts stay.
 * The control list is gathered on demand and kept until the next Link.
 */
#include "view/CardSlots.h"

#include "engine/SceneObject.h"
#include "engine/Selectable.h"

#include <typeinfo>

void CardSlots::Link(const Parts& parts) {
    m_parts = parts;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        if (slot != kPoison) {
            const SlotParts& built = parts.slots[slot];
            m_stats[slot] = CardProperty(built.object, built.text, built.max, built.pop);
        }
    }
    const SlotParts& poison = parts.slots[kPoison];
    m_poison = BuffProperty(poison.object, poison.text, poison.pop);
    // The old list may point at controls of the parts linked before, so the next Controls call
    // must search again.
    m_controls.clear();
    m_controlsFound = false;
}

namespace {

// Every control of `object` and, depth first, of its descendants, active or not.
void CollectControls(const SceneObject& object, std::vector<CardSlots::Control>& out) {
    for (const auto& component : object.Components()) {
        if (auto* control = ComponentCast<Selectable>(component.get())) {
            out.push_back({control, &object});
        }
    }
    for (const auto& child : object.Children()) {
        CollectControls(*child, out);
    }
}

}  // namespace

const std::vector<CardSlots::Control>& CardSlots::Controls() {
    if (!m_controlsFound) {
        m_controls.clear();
        CollectControls(Object(), m_controls);
        m_controlsFound = true;
    }
    return m_controls;
}

void CardSlots::Unbind() {
    for (CardProperty& stat : m_stats) {
        stat.Unbind();
    }
    // The poison view holds a plain card pointer, which must not be used after the card is gone.
    m_poison.Unbind();
}

bool CardSlots::ResetFrom(const Component& pristine) {
    // A kind derived from this one would be reset only in part.
    if (typeid(*this) != typeid(CardSlots) || typeid(pristine) != typeid(CardSlots)) {
        return false;
    }
    Unbind();
    return true;
}

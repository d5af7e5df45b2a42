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
    m_controls.clear();
    m_controlsFound = false;
}

const std::vector<Selectable*>& CardSlots::Controls() {
    if (!m_controlsFound) {
        m_controls.clear();
        Object().GetComponentsInChildren(m_controls, true);
        m_controlsFound = true;
    }
    return m_controls;
}

void CardSlots::Unbind() {
    for (CardProperty& stat : m_stats) {
        stat.Unbind();
    }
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

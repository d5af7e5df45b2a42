#include "engine/EventTrigger.h"

#include "engine/SceneObject.h"

#include <typeinfo>

bool EventTrigger::TakeKeptCreateHooks(const Component& owner) {
    const bool kept = m_createHooksKept && m_createHooksOwner == &owner;
    m_createHooksKept = false;
    return kept;
}

bool EventTrigger::CanKeepCreateHooks(const EventTrigger& pristine) const {
    if (!m_createHooksOwner || pristine.m_createHooksOwner || !pristine.onPointerDown.Unused() ||
        !pristine.onPointerUp.Unused() || !pristine.onPointerClick.Unused() || !pristine.onPointerExit.Unused()) {
        return false;
    }
    if (!onPointerDown.HoldsFirstAdded() || !onPointerUp.HoldsFirstAdded() || !onPointerClick.HoldsFirstAdded() ||
        !onPointerExit.HoldsFirstAdded()) {
        return false;
    }
    // The owner must be one of the tree's components reset after this one;
    // a component added to the tree later is freed with its functions' target.
    bool afterThis = false;
    for (const auto& component : Object().Components()) {
        if (component.get() == m_createHooksOwner) {
            return afterThis;
        }
        afterThis = afterThis || component.get() == this;
    }
    return false;
}

bool EventTrigger::ResetFrom(const Component& pristine) {
    // ResetAs refuses kinds that differ; the cast waits until they are known to match.
    const bool sameKinds = typeid(*this) == typeid(EventTrigger) && typeid(pristine) == typeid(EventTrigger);
    if (!sameKinds || !CanKeepCreateHooks(static_cast<const EventTrigger&>(pristine))) {
        return ResetAs(*this, pristine);
    }
    onPointerDown.KeepFirstAdded();
    onPointerUp.KeepFirstAdded();
    onPointerClick.KeepFirstAdded();
    onPointerExit.KeepFirstAdded();
    m_createHooksKept = true;
    return true;
}

#pragma once

#include "engine/Delegate.h"
#include "engine/PointerEventData.h"

#include "engine/Component.h"

// Forwards the pointer events of its object to lists of callbacks, whether or
// not a control on the object is interactive.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerExitHandler {
public:
    bool HasFrameHooks() const override { return false; }
    MulticastDelegate<const PointerEventData&> onPointerDown;
    MulticastDelegate<const PointerEventData&> onPointerUp;
    MulticastDelegate<const PointerEventData&> onPointerClick;
    MulticastDelegate<const PointerEventData&> onPointerExit;

    void OnPointerDown(const PointerEventData& data) override { onPointerDown.Invoke(data); }
    void OnPointerUp(const PointerEventData& data) override { onPointerUp.Invoke(data); }
    void OnPointerClick(const PointerEventData& data) override { onPointerClick.Invoke(data); }
    void OnPointerExit(const PointerEventData& data) override { onPointerExit.Invoke(data); }

    // `owner`, a later component of this object, added the first function of
    // every list, on a trigger that had none, and adds them the same whenever
    // it is created.
    void SetCreateHooks(const Component& owner) { m_createHooksOwner = &owner; }
    // True once after a reset that kept `owner`'s create hooks in place of
    // dropping them; the owner must then not add them again.
    bool TakeKeptCreateHooks(const Component& owner);

protected:
    // A template tree taken again from its pool gets the prototype's values,
    // except that the create hooks of its owner stay when the prototype's
    // lists are empty: the owner is reset after this trigger and would add
    // the same functions again, under the same handles.
    bool ResetFrom(const Component& pristine) override;

private:
    bool CanKeepCreateHooks(const EventTrigger& pristine) const;

    const Component* m_createHooksOwner = nullptr;
    bool m_createHooksKept = false;
};

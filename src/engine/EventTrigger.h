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

protected:
    // A template tree taken again from its pool gets the prototype's values.
    bool ResetFrom(const Component& pristine) override { return ResetAs(*this, pristine); }
};

#pragma once

#include "engine/Component.h"
#include "engine/PointerEventData.h"

#include <functional>

// Turns the pointer events of a control into down, up, click and exit
// callbacks, plus a hold callback once a press has lasted `HoldSec`. The events
// arrive through the object's event trigger, so they come whether or not the
// control's button is interactive.
class PointerEvent : public Component {
public:
    using PointerEventCallback = std::function<void(const PointerEventData&)>;
    using PointerHoldCallback = std::function<void()>;

    // Idle in the frame loop while no press is being timed.
    PointerEvent() { SetFrameIdle(true); }

    // Press duration in seconds that counts as a hold; set per control.
    float HoldSec = 0.5f;

    // Replaces all five callbacks; any of them may be empty.
    void SetCallback(PointerEventCallback onDown, PointerEventCallback onUp, PointerEventCallback onClick,
                     PointerEventCallback onExit, PointerHoldCallback onHold);

    // Replaces the callbacks with a click and a hold, the others left empty:
    // what SetCallback does with only those two, without making three empty ones.
    void SetClickAndHold(PointerEventCallback onClick, PointerHoldCallback onHold);

    // Gives `object` click and hold callbacks through its PointerEvent, adding
    // one when it has none; the other callbacks are cleared.
    static void OnTapAndHold(SceneObject& object, std::function<void()> onTap, PointerHoldCallback onHold);

    // Hooks the handlers below into the object's event trigger, adding one when
    // there is none. Runs when the component is created; later calls change nothing.
    void Initialize();

    void OnPointerDown(const PointerEventData& data);
    void OnPointerUp(const PointerEventData& data);
    void OnPointerClick(const PointerEventData& data);
    void OnPointerExit(const PointerEventData& data);

    // Fires the hold once per press, when the press has lasted `HoldSec` in real time.
    void UpdateHold();

protected:
    // A template tree taken again from its pool gets the prototype's values.
    bool ResetFrom(const Component& pristine) override;
    // At creation rather than at start: a kind without a start never waits in
    // the world's start list, where a hidden control would wait for as long as it is hidden.
    void OnCreate() override { Initialize(); }
    void OnFixedUpdate() override { UpdateHold(); }

private:
    static constexpr float kNoPress = -1.0f;

    void DownStart();
    void DownEnd() {
        m_downStart = kNoPress;
        SetFrameIdle(true);
    }
    float RealTime() const;

    PointerEventCallback m_onDown;
    PointerEventCallback m_onUp;
    PointerEventCallback m_onClick;
    PointerEventCallback m_onExit;
    PointerHoldCallback m_onHold;
    // Real time the current press began; kNoPress while no press is being timed.
    float m_downStart = kNoPress;
    bool m_initialized = false;
};

/*
 * Times a press and passes pointer events on to the callbacks. Initialize hooks four handlers into
 * the object's event trigger; a down starts the timer, and an up, click or exit stops it before
 * the matching callback runs. UpdateHold, called from the fixed update, compares the timer with
 * HoldSec and fires the hold. The start time and the idle flag change together, so the component
 * is awake only while a press is timed.
 */
#include "ui/PointerEvent.h"

#include "engine/EventTrigger.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace {

void Call(const PointerEvent::PointerEventCallback& callback, const PointerEventData& data) {
    if (callback) {
        callback(data);
    }
}

}  // namespace

void PointerEvent::OnTapAndHold(SceneObject& object, std::function<void()> onTap, PointerHoldCallback onHold) {
    auto* pointer = object.GetComponent<PointerEvent>();
    if (!pointer) {
        pointer = &object.AddComponent<PointerEvent>();
    }
    // The wrapper calls `onTap` without testing it, so it must not be empty; `onHold` may be.
    pointer->SetClickAndHold([onTap = std::move(onTap)](const PointerEventData&) { onTap(); }, std::move(onHold));
}

void PointerEvent::SetClickAndHold(PointerEventCallback onClick, PointerHoldCallback onHold) {
    m_onDown = nullptr;
    m_onUp = nullptr;
    m_onClick = std::move(onClick);
    m_onExit = nullptr;
    m_onHold = std::move(onHold);
}

void PointerEvent::SetCallback(PointerEventCallback onDown, PointerEventCallback onUp, PointerEventCallback onClick,
                               PointerEventCallback onExit, PointerHoldCallback onHold) {
    m_onDown = std::move(onDown);
    m_onUp = std::move(onUp);
    m_onClick = std::move(onClick);
    m_onExit = std::move(onExit);
    m_onHold = std::move(onHold);
}

void PointerEvent::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    auto* trigger = Object().GetComponent<EventTrigger>();
    if (!trigger) {
        trigger = &Object().AddComponent<EventTrigger>();
    }
    const DelegateHandle down = trigger->onPointerDown.Add([this](const PointerEventData& data) { OnPointerDown(data); });
    const DelegateHandle up = trigger->onPointerUp.Add([this](const PointerEventData& data) { OnPointerUp(data); });
    const DelegateHandle click =
        trigger->onPointerClick.Add([this](const PointerEventData& data) { OnPointerClick(data); });
    const DelegateHandle exit = trigger->onPointerExit.Add([this](const PointerEventData& data) { OnPointerExit(data); });
    // The trigger is told of this control only when all four events answered with handle 1; one
    // other handle is enough to skip it.
    if (down == 1 && up == 1 && click == 1 && exit == 1) {
        trigger->SetCreateHooks(*this);
    }
}

bool PointerEvent::ResetFrom(const Component& pristine) {
    if (!ResetAs(*this, pristine)) {
        return false;
    }
    // A reused tree's trigger may have kept the handlers this control added
    // when it was created; they are not added twice.
    if (auto* trigger = Object().GetComponent<EventTrigger>(); trigger && trigger->TakeKeptCreateHooks(*this)) {
        // With the kept handlers in place, a later Initialize() must return at once, or each event
        // would be handled twice.
        m_initialized = true;
    }
    return true;
}

void PointerEvent::OnPointerDown(const PointerEventData& data) {
    DownStart();
    Call(m_onDown, data);
}

void PointerEvent::OnPointerUp(const PointerEventData& data) {
    DownEnd();
    Call(m_onUp, data);
}

void PointerEvent::OnPointerClick(const PointerEventData& data) {
    // A click that follows a hold still reaches its callback, because the hold cleared only the
    // timer.
    DownEnd();
    Call(m_onClick, data);
}

void PointerEvent::OnPointerExit(const PointerEventData& data) {
    DownEnd();
    Call(m_onExit, data);
}

void PointerEvent::UpdateHold() {
    // Pressed at 10.0 with HoldSec 0.5, the hold is due at the first update from 10.5 on.
    if (m_downStart < 0.0f || RealTime() - m_downStart < HoldSec) {
        return;
    }
    // The timer is cleared before the callback, so the next update finds no press and the hold
    // does not repeat.
    DownEnd();
    if (m_onHold) {
        m_onHold();
    }
}

void PointerEvent::DownStart() {
    m_downStart = RealTime();
    // Wakes the component so that the press gets timed; DownEnd() puts it back to idle.
    SetFrameIdle(false);
}

float PointerEvent::RealTime() const { return GetTime().realtimeSinceStartup; }

/*
 * Each Process call turns the frame's touches, then the mouse, into Began, Moved and Ended steps
 * on a per-id record in m_pointers. Each step casts a ray for the object under the position, and
 * Execute or FindHandler climbs from an object through its parents to one that takes the event.
 * The record carries the press target from Began to Ended and the hovered object between moves.
 * Both are weak references, so an object freed in between is skipped.
 */
#include "engine/EventSystem.h"

#include "engine/ComponentCast.h"
#include "engine/Graphic.h"
#include "engine/IInput.h"
#include "engine/World.h"

#include <algorithm>

namespace {

constexpr int kMousePointer = -1;

// Walks the tree depth first and overwrites `hit` at each match, so the last match is what
// remains. An inactive or destroyed object hides its whole subtree, but a miss on a parent does
// not stop the search: a child is tested against its own rectangle, which may reach outside the
// parent's.
void RaycastInto(SceneObject& object, Vector2 position, SceneObject*& hit) {
    if (!object.IsActiveSelf() || object.IsDestroyed()) {
        return;
    }
    for (const auto& component : object.Components()) {
        const Graphic* graphic = ComponentCast<Graphic>(component.get());
        if (graphic && graphic->raycastTarget && graphic->IsEnabled() && object.WorldRect().Contains(position)) {
            hit = &object;
            break;
        }
    }
    // Later children are drawn on top, so a hit among them wins.
    for (const auto& child : object.Children()) {
        RaycastInto(*child, position, hit);
    }
}

// Sends an event to the first object, from `start` upwards, with a component that handles it.
template <typename Handler, typename Call>
SceneObject* Execute(SceneObject* start, Call call) {
    for (SceneObject* node = start; node; node = node->Parent()) {
        bool handled = false;
        // The index and the fresh size at each step allow for a handler that changes the component
        // list during its call, which could invalidate iterators.
        for (std::size_t i = 0; i < node->Components().size(); ++i) {
            Component* component = node->Components()[i].get();
            if (auto* handler = ComponentCast<Handler>(component); handler && component->IsActiveAndEnabled()) {
                call(*handler);
                handled = true;
            }
        }
        // Several handlers on one object all get the event; the climb stops only after the whole
        // object is done.
        if (handled) {
            return node;
        }
    }
    return nullptr;
}

// Finds by the same test as Execute but calls nothing, so Ended can compare the click's receiver
// with the pressed object before sending the click.
template <typename Handler>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* node = start; node; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            if (ComponentCast<Handler>(component.get()) && component->IsActiveAndEnabled()) {
                return node;
            }
        }
    }
    return nullptr;
}

}  // namespace

SceneObject* EventSystem::Raycast(Vector2 position) const {
    SceneObject* hit = nullptr;
    for (SceneObject* root : m_world.Roots()) {
        RaycastInto(*root, position, hit);
    }
    return hit;
}

// Casts a new ray at the pointer's last known position, so the answer follows the scene as it is
// now. An id without a record gives false.
bool EventSystem::IsPointerOverControl(int pointerId) const {
    const auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && Raycast(it->second.data.position) != nullptr;
}

void EventSystem::Process(const IInput& input, float realTime) {
    for (int id : m_lifted) {
        m_pointers.erase(id);
    }
    m_lifted.clear();
    for (const TouchInput& touch : input.Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began: Began(touch.fingerId, touch.position, realTime); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Moved(touch.fingerId, touch.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: Ended(touch.fingerId, touch.position, true); break;
        }
    }
    const Vector2 mouse = input.MousePosition();
    if (input.GetMouseButtonDown()) {
        Began(kMousePointer, mouse, realTime);
    } else if (input.GetMouseButtonUp() || !m_mouseSeen || mouse != m_lastMouse) {
        // A resting mouse changes nothing: no ray is cast for it.
        Moved(kMousePointer, mouse);
    }
    m_mouseSeen = true;
    m_lastMouse = mouse;
    // Tested apart from the press above, so a press and a release reported in one frame run Began
    // and then Ended, and can still click.
    if (input.GetMouseButtonUp()) {
        Ended(kMousePointer, mouse, false);
    }
}

void EventSystem::Began(int id, Vector2 position, float realTime) {
    Pointer& pointer = m_pointers[id];
    pointer.data = PointerEventData{id, position, position, realTime, nullptr};
    SceneObject* hit = Raycast(position);
    pointer.hovered = hit ? hit->weak_from_this() : std::weak_ptr<SceneObject>();
    pointer.down = true;
    SceneObject* target = Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
    // A press on something that only clicks still belongs to it.
    if (!target) {
        target = FindHandler<IPointerClickHandler>(hit);
    }
    pointer.data.pointerPress = target;
    pointer.pressed = target ? target->weak_from_this() : std::weak_ptr<SceneObject>();
}

void EventSystem::Moved(int id, Vector2 position) {
    Pointer& pointer = m_pointers[id];
    pointer.data.position = position;
    SceneObject* hit = Raycast(position);
    const auto previous = pointer.hovered.lock();
    // A hovered object that has been freed locks to null, so it gets no exit and the new hit
    // simply takes its place.
    if (previous.get() != hit) {
        if (previous) {
            Execute<IPointerExitHandler>(previous.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
        }
        pointer.hovered = hit ? hit->weak_from_this() : std::weak_ptr<SceneObject>();
    }
}

void EventSystem::Ended(int id, Vector2 position, bool isTouch) {
    // Brings the position and hover up to date first, so a pointer that slid off sends its exit
    // before the up, and the up carries the release position.
    Moved(id, position);
    Pointer& pointer = m_pointers[id];
    if (!pointer.down) {
        return;
    }
    pointer.down = false;
    SceneObject* hit = Raycast(position);
    if (const auto pressed = pointer.pressed.lock(); pressed && !pressed->IsDestroyed()) {
        Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
        // With a label inside a button, both rays hit the label and both climbs reach the button,
        // so it is clicked. A press target that handles only the down gets no click, because
        // FindHandler then returns another object or none.
        if (FindHandler<IPointerClickHandler>(hit) == pressed.get()) {
            Execute<IPointerClickHandler>(pressed.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(pointer.data); });
        }
    }
    pointer.pressed.reset();
    pointer.data.pointerPress = nullptr;
    if (isTouch) {
        // A lifted finger leaves whatever it was over.
        if (const auto hovered = pointer.hovered.lock()) {
            Execute<IPointerExitHandler>(hovered.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
        }
        m_lifted.push_back(id);
    }
}

bool EventSystem::IsAnyPointerDown() const {
    return std::any_of(m_pointers.begin(), m_pointers.end(), [](const auto& entry) { return entry.second.down; });
}

#include "view/CardAnim.h"

#include "engine/Animation.h"
#include "engine/SceneObject.h"

void CardAnim::Trigger(std::string_view name, bool relativePosition) {
    // A clip started over a running one keeps the card's own place as its
    // start; taking the moved position would shift the card for good.
    const bool running = IsEnabled();
    if (!m_animation || !m_animation->Play(name)) {
        return;
    }
    if (!running) {
        m_startPosition = m_transform->anchoredPosition;
    }
    m_relativePosition = relativePosition;
    SetEnabled(true);
}

float CardAnim::GetClipLength() const { return IsPlaying() ? m_animation->ClipLength() : 0.0f; }

void CardAnim::OnCreate() {
    m_transform = &Object().Rect();
    m_animation = Object().GetComponent<Animation>();
    m_startPosition = {0.0f, 0.0f};
    m_relativePosition = true;
}

void CardAnim::OnLateUpdate() {
    if (!IsPlaying()) {
        m_transform->anchoredPosition = m_startPosition;
        SetEnabled(false);
        return;
    }
    if (m_relativePosition) {
        // The clip's own offset, whatever else wrote the position this frame.
        m_transform->anchoredPosition = m_animation->AppliedPosition().value_or(Vector2{}) + m_startPosition;
    }
}

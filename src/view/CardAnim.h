#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

#include <string_view>

struct RectTransform;

// Plays the card's strike and hurt clips around the card's place: the clips
// are authored as offsets, so while a clip plays the card stands at the
// clip's offset from the position it had when the clip started, and it goes
// back there when the clip ends. Switched off while no clip plays.
class CardAnim : public Component {
public:
    // Off until a clip plays, from the start, so that creating one (or taking
    // its tree again from the pool) has nothing to switch off.
    CardAnim() { SetEnabled(false); }

    // Plays the clip `name`; relativePosition adds the clip's offset to the start position.
    void Trigger(std::string_view name, bool relativePosition);
    // Asked of every card whenever the board checks whether it is at rest.
    bool IsPlaying() const { return m_animation && m_animation->IsPlaying(); }
    // The current clip's length in seconds while it plays, else 0.
    float GetClipLength() const;

    Vector2 StartPosition() const { return m_startPosition; }
    // The place a clip plays around (a sliding card moves it along).
    void SetStartPosition(Vector2 position) { m_startPosition = position; }

protected:
    // A template tree taken again from its pool gets the prototype's values.
    bool ResetFrom(const Component& pristine) override { return ResetAs(*this, pristine); }
    void OnCreate() override;
    // After the clip player has applied the frame.
    void OnLateUpdate() override;

private:
    RectTransform* m_transform = nullptr;
    Animation* m_animation = nullptr;
    Vector2 m_startPosition{0.0f, 0.0f};
    bool m_relativePosition = true;
};

#pragma once

#include "engine/Component.h"

// Runs the world's game time at the player's animation speed while the play
// screen is up, and at the normal pace again once it is gone. Every part of
// a turn (strikes, slides, waits of the step sequences) speeds up alike, so
// the turn plays out the same, only sooner.
class AnimationPace : public Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;
};

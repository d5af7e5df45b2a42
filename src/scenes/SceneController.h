#pragma once

#include "engine/Component.h"
#include "engine/Delegate.h"

struct KeyEvent;

// The base of a screen's controller: when created it makes sure the root with
// the global services exists, clears every key handler and registers its own
// Escape on key-up. Derived controllers find their controls in OnCreate after
// calling this one's.
class SceneController : public Component {
protected:
    void OnCreate() override;
    // Takes its Escape handler away, so a next screen that keeps the
    // dispatcher's handlers never calls into this ended one.
    void OnDestroy() override;
    // Escape was released.
    virtual void OnKeyEsc() = 0;

    // The click cue of the effects channel.
    static void PlayClick();
    // Loads `scene` at the end of the frame.
    void LoadScene(const char* scene);

private:
    DelegateHandle m_escapeHandle = 0;
    bool m_escapeRegistered = false;
};

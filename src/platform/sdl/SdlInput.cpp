/*
 * Collects SDL events into the state the game reads during one frame. BeginFrame must come first,
 * then HandleEvent for each event, then EndEvents, which adds the fingers that had no event.
 * Presses, releases, touches and typed text last one frame, while held keys, the held mouse
 * button, its position and the fingers that are down carry over. Positions use the canvas size set
 * at the time of the event.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

void SdlInput::BeginFrame() {
    m_down.clear();
    m_up.clear();
    m_typed.clear();
    m_mouseDown = m_mouseUp = false;
    m_touches.clear();
    // The fingers themselves stay in the map; clearing the mark lets EndEvents see which of them
    // had no event this frame.
    for (auto& [sdlId, finger] : m_fingers) {
        finger.reported = false;
    }
}

void SdlInput::EndEvents() {
    for (const auto& [sdlId, finger] : m_fingers) {
        if (!finger.reported) {
            m_touches.push_back({finger.id, TouchPhase::Stationary, finger.position});
        }
    }
}

KeyCode SdlInput::MapKey(std::int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        default: break;
    }
    // Printable keys are their ASCII code, as the key codes promise.
    return sdlKey > 32 && sdlKey < 127 ? static_cast<KeyCode>(sdlKey) : KeyCode::None;
}

// Scales a window position to the canvas and flips y, as SDL counts it downwards. With a 360x640
// window and a 720x1280 canvas, (90, 160) becomes (180, 960). A window without area gives the
// origin instead of dividing by zero.
Vector2 SdlInput::FromWindow(float x, float y, Vector2 windowSize) const {
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f) {
        return {};
    }
    return {x / windowSize.x * m_canvasSize.x, (1.0f - y / windowSize.y) * m_canvasSize.y};
}

void SdlInput::Finger(std::int64_t sdlFinger, TouchPhase phase, float x, float y) {
    // SDL gives finger positions as fractions of the window, so no window size is needed here.
    const Vector2 position{x * m_canvasSize.x, (1.0f - y) * m_canvasSize.y};
    auto it = m_fingers.find(sdlFinger);
    if (phase == TouchPhase::Began) {
        // The smallest finger number not in use, as phones number their touches.
        int id = 0;
        // With fingers 0 and 1 down, lifting 0 frees its number and the next finger gets 0 again,
        // while the other stays 1.
        while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& entry) { return entry.second.id == id; })) {
            ++id;
        }
        it = m_fingers.insert_or_assign(sdlFinger, ActiveFinger{id, position, true}).first;
    } else if (it == m_fingers.end()) {
        return;  // a finger that went down before the window saw it
    }
    it->second.position = position;
    it->second.reported = true;
    // Each event adds its own entry, so a finger that goes down and up within one frame reports
    // both Began and Ended.
    m_touches.push_back({it->second.id, phase, position});
    // Erased only after its number was copied into the touch; once out of the map it is not
    // reported as stationary and its number is free.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        m_fingers.erase(it);
    }
}

void SdlInput::HandleEvent(const SDL_Event& event, Vector2 windowSize) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const KeyCode key = MapKey(event.key.keysym.sym);
            // Repeats are left out, so GetKeyDown is true only in the frame of the real press.
            if (key != KeyCode::None && !event.key.repeat) {
                m_down.insert(key);
                m_held.insert(key);
            } else if (key == KeyCode::Backspace) {
                // A held Backspace keeps erasing at the keyboard's repeat rate.
                m_down.insert(key);
            }
            break;
        }
        case SDL_KEYUP: {
            const KeyCode key = MapKey(event.key.keysym.sym);
            if (key != KeyCode::None) {
                m_up.insert(key);
                // A key pressed and released within one frame is still in both m_down and m_up,
                // but no longer held.
                m_held.erase(key);
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Several text events can arrive in one frame, so their UTF-8 text is appended in
            // order.
            m_typed += event.text.text;
            break;
        case SDL_FINGERDOWN:
            Finger(event.tfinger.fingerId, TouchPhase::Began, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            Finger(event.tfinger.fingerId, TouchPhase::Moved, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERUP:
            Finger(event.tfinger.fingerId, TouchPhase::Ended, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                m_mouse = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), windowSize);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                m_mouse = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y), windowSize);
                m_mouseDown = m_mouseHeld = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                // The position is taken from the button event as well, so it is right even when no
                // motion event came before it.
                m_mouse = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y), windowSize);
                m_mouseUp = true;
                m_mouseHeld = false;
            }
            break;
        default:
            break;
    }
}

void SdlInput::SetTextInputActive(bool active) {
    if (active == m_textInputActive) {
        return;
    }
    m_textInputActive = active;
    // Without SDL's video part only the flag changes, and IsTextInputActive still answers as
    // asked.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        active ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

#pragma once

#include "engine/KeyCode.h"

#include <cstddef>
#include <functional>

// A key together with the kind of key event a handler waits for; the key of
// the dispatcher's handler map.
struct KeyEvent {
    enum class eTypes : int {
        KeyUp = 0,    // released this frame
        KeyOn = 1,    // held
        KeyDown = 2,  // pressed this frame
    };

    constexpr KeyEvent(KeyCode code, eTypes type) : Code(code), Type(type) {}

    constexpr bool operator==(const KeyEvent&) const = default;

    KeyCode Code;
    eTypes Type;
};

template <>
struct std::hash<KeyEvent> {
    std::size_t operator()(const KeyEvent& key) const noexcept {
        return static_cast<std::size_t>(key.Type) | (static_cast<std::size_t>(key.Code) << 16);
    }
};

#pragma once

#include <SDL_keycode.h>

// A key pressed and released on the game's behalf: both events go into SDL's
// queue, so the next frame reads them exactly as it reads a keyboard.
class WebKeyPress {
public:
    WebKeyPress() = delete;
    static void Push(SDL_Keycode key);
};

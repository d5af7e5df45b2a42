/*
 * Queues a key-down and then a key-up event for one key, with the scancode looked up from the
 * current keyboard layout.
 */
#include "platform/web/WebKeyPress.h"

#include <SDL.h>

#include <initializer_list>

void WebKeyPress::Push(SDL_Keycode key) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
    }
}

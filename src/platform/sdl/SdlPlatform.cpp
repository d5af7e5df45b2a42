#include "platform/sdl/SdlPlatform.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>

SdlPlatform::Libraries::Libraries() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // Touches and the mouse are told apart by the input; neither is made up from the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        Log::Write(std::string("texts cannot be drawn: ") + TTF_GetError());
    }
}

SdlPlatform::Libraries::~Libraries() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

SdlPlatform::SdlPlatform(const SdlWindow::Settings& window)
    : m_window(std::make_unique<SdlWindow>(window)), m_audio(std::make_unique<SdlAudio>()) {
    // Text entry starts when a field takes focus (a phone then shows its keyboard).
    SDL_StopTextInput();
}

SdlPlatform::~SdlPlatform() {
    m_audio.reset();
    m_window.reset();
}

void SdlPlatform::SetOrientation(eScreenOrientation orientation) {
    m_orientation = orientation;
    SDL_SetHint(SDL_HINT_ORIENTATIONS,
                orientation == eScreenOrientation::Landscape ? "LandscapeLeft LandscapeRight" : "Portrait PortraitUpsideDown");
}

void SdlPlatform::SetClipboardText(std::string text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Write(std::string("the clipboard cannot be set: ") + SDL_GetError());
    }
}

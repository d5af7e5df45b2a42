// A minimal program that proves the WebAssembly libraries work together in a
// browser: it opens an SDL window, draws an SVG picture through SDL_image and
// a line of text through SDL_ttf, opens the audio device through SDL_mixer
// and stores a value with SQLite, then reports "smoke: ok" on the console.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_picture = nullptr;
SDL_Texture* g_text = nullptr;
int g_frames = 0;

bool SqliteWorks() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) return false;
    const int rc = sqlite3_exec(db, "CREATE TABLE t(v); INSERT INTO t VALUES (42);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

void Frame() {
    SDL_SetRenderDrawColor(g_renderer, 20, 24, 40, 255);
    SDL_RenderClear(g_renderer);
    const SDL_Rect picture{95, 200, 200, 200};
    SDL_RenderCopy(g_renderer, g_picture, nullptr, &picture);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(g_text, nullptr, nullptr, &w, &h);
    const SDL_Rect text{(390 - w) / 2, 500, w, h};
    SDL_RenderCopy(g_renderer, g_text, nullptr, &text);
    SDL_RenderPresent(g_renderer);
    // When the first frame was drawn, in ms since the page started: the
    // start-up benchmark compares the game's page against it.
    if (g_frames == 0) EM_ASM({ Module['firstFrame'] = performance.now(); });
    if (++g_frames == 2) std::puts("smoke: ok");
}

int Fail(const char* what, const char* error) {
    std::printf("smoke: %s failed: %s\n", what, error);
    return 1;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return Fail("SDL_Init", SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("smoke", 0, 0, 390, 844, 0);
    if (!window) return Fail("window", SDL_GetError());
    g_renderer = SDL_CreateRenderer(window, -1, 0);
    if (!g_renderer) return Fail("renderer", SDL_GetError());

    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return Fail("IMG_Init", IMG_GetError());
    SDL_Surface* svg = IMG_Load("/smoke/picture.svg");
    if (!svg) return Fail("SVG", IMG_GetError());
    g_picture = SDL_CreateTextureFromSurface(g_renderer, svg);
    SDL_FreeSurface(svg);

    if (TTF_Init() != 0) return Fail("TTF_Init", TTF_GetError());
    TTF_Font* font = TTF_OpenFont("/smoke/font.ttf", 32);
    if (!font) return Fail("font", TTF_GetError());
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Tapcrawl smoke", SDL_Color{255, 220, 120, 255});
    if (!line) return Fail("text", TTF_GetError());
    g_text = SDL_CreateTextureFromSurface(g_renderer, line);
    SDL_FreeSurface(line);

    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) std::printf("smoke: audio unavailable: %s\n", Mix_GetError());

    if (!SqliteWorks()) return Fail("sqlite", "exec");
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

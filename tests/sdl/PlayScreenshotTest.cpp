#include "PlayScreenWindow.h"

#include "board/CellIndex.h"
#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "engine/Random.h"
#include "stage/PlayScreenBuilder.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/CardTemplates.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The play screen, tapped by cell.
struct PlayWindow : PlayScreenWindow {
    explicit PlayWindow(const std::string& language) : PlayScreenWindow(language.c_str()) {}

    // A finger down and up on the centre of the card at `cell`, through SDL's own event queue.
    void TapCell(CellIndex cell) {
        ICard* card = stage->Cards()->GetCard(cell);
        ASSERT_NE(card, nullptr);
        TapAt(card->GetSceneObject().WorldRect());
        Frames(150);
    }

    // Taps the hero's neighbours in turn until `turns` turns were played (or the hero died).
    void PlayTurns(int turns) {
        for (int attempt = 0; attempt < 40 && stage->Turn() < turns && static_cast<int>(*stage->Hero()->HP()) > 0;
             ++attempt) {
            if (const auto target = NeighbourToTry(*stage, attempt)) {
                TapCell(*target);
            }
        }
    }
};

// The pixel at (x, y) of a loaded 32-bit surface, alpha dropped.
Uint32 Pixel(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
}

SDL_Surface* LoadRgba(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

class PlayScreenshotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PlayScreenshotTest, MidRunBoardShowsEverySixteenCardsAndTheirNumbers) {
    const std::string language = GetParam();
    PlayWindow play(language);
    play.PlayTurns(3);
    EXPECT_GE(play.stage->Turn(), 1) << "the taps reached no card";

    const auto file = SdlFixture::ScreenshotFile("play-midrun-" + language + ".png");
    ASSERT_TRUE(play.loop->SaveScreenshot(file));
    SDL_Surface* shot = LoadRgba(file);
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);

    // Not blank: a drawn screen has many colours.
    std::set<Uint32> colours;
    for (int y = 0; y < shot->h; y += 7) {
        for (int x = 0; x < shot->w; x += 7) {
            colours.insert(Pixel(shot, x, y));
        }
    }
    EXPECT_GT(colours.size(), 200u);

    // Every cell holds a card: the middle of each card differs from the empty board behind it.
    const Uint32 background = Pixel(shot, 2, 2);
    const Vector2 canvas = play.world->CanvasRect().size;
    int cards = 0;
    play.stage->Cards()->ForEach([&](ICard& card) {
        const Vector2 centre = card.GetSceneObject().WorldRect().Center();
        const int x = static_cast<int>(centre.x / canvas.x * shot->w);
        const int y = static_cast<int>((1.0f - centre.y / canvas.y) * shot->h);
        EXPECT_NE(Pixel(shot, x, y), background) << "card " << card.Index().row << "," << card.Index().col;
        ++cards;
    });
    EXPECT_EQ(cards, 16);
    SDL_FreeSurface(shot);

    // The cards' numbers were drawn as text (each distinct number rendered once, then reused).
    const auto& texts = play.loop->Renderer().Texts();
    EXPECT_GE(texts.RenderCount(), 4u);
    EXPECT_GE(texts.Size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayScreenshotTest, ::testing::Values("ENG", "KOR"));

TEST(PlayFrameLoopTest, ABoardAtRestIsNotDrawnAgainUntilSomethingMoves) {
    PlayWindow play("ENG");
    play.Frames(60);
    const auto drawn = play.loop->FramesDrawn();
    play.Frames(60);
    EXPECT_EQ(play.loop->FramesDrawn(), drawn) << "an idle board kept redrawing";

    const CellIndex hero = play.stage->Hero()->Index();
    play.TapCell(hero.row < 3 ? CellIndex(hero.row + 1, hero.col) : CellIndex(hero.row - 1, hero.col));
    EXPECT_GT(play.loop->FramesDrawn(), drawn + 5) << "a turn's slides and pops were not drawn";
}

}  // namespace

/*
 * Compares frames that reuse earlier drawing with frames drawn whole, pixel by pixel. Renderers
 * puts two SceneRenderers on one SDL renderer, so each picture has to be read back before the next
 * is drawn over it. HandScene feeds them a small list that the tests alter by hand, while the
 * app's screens get their lists from DrawListBuilder. LastKeptCount shows that reuse took place,
 * as equal pixels would also come from a layer that is never used. The last test checks how
 * SpriteTextureCache releases old sizes.
 */
#include "PlayScreenWindow.h"

#include "board/CellIndex.h"
#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "engine/Random.h"
#include "scenes/GameScenes.h"
#include "platform/sdl/DrawListBuilder.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "stage/PlayScreenBuilder.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/CardTemplates.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The whole output of `renderer` as it stands.
std::vector<Uint32> ReadPixels(SDL_Renderer& renderer) {
    // One Uint32 per pixel and no padding between rows, which is why the pitch passed on is width
    // * 4: 800 bytes for 200 pixels.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(&renderer, &width, &height);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    EXPECT_EQ(SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0);
    return pixels;
}

// Two renderers on one window: one keeps the still layer, the other draws every frame whole.
struct Renderers {
    explicit Renderers(SdlFixture& fixture)
        : renderer(fixture.platform->Window().Renderer()),
          kept(renderer, fixture.resources.Root() / "Fonts"),
          whole(renderer, fixture.resources.Root() / "Fonts") {
        // Both share the SDL renderer and the font folder, so this setting is the only one in
        // which they differ.
        whole.keepStillLayer = false;
    }

    // Draws `commands` both ways; true when both frames are the same pixels.
    ::testing::AssertionResult DrawSame(const std::vector<DrawCommand>& commands) {
        kept.Draw(commands);
        // Read at once: the next Draw paints over the same output.
        const auto fromLayer = ReadPixels(renderer);
        whole.Draw(commands);
        const auto drawnWhole = ReadPixels(renderer);
        if (fromLayer == drawnWhole) {
            return ::testing::AssertionSuccess();
        }
        std::size_t first = 0;
        // Needs no bounds check: both vectors have the output's size and are known to differ, so a
        // mismatch comes before the end. With a width of 200, index 450 is reported as (50, 2).
        while (fromLayer[first] == drawnWhole[first]) {
            ++first;
        }
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(&renderer, &width, &height);
        return ::testing::AssertionFailure() << "first different pixel at (" << first % width << ", " << first / width
                                             << ")";
    }

    SDL_Renderer& renderer;
    SceneRenderer kept;
    SceneRenderer whole;
};

// A small scene drawn by hand: a panel, a picture with a stretched caption
// across its edge, a number box with its number, a box that moves, and a box
// drawn after it where they can meet.
struct HandScene {
    HandScene() {
        sprite.file = ResourceStore::DefaultRoot() / "Sprites" / "Score" / "Character1.svg";
        panel = Box(&sources[0], {10, 10, 180, 180}, {0.3f, 0.25f, 0.2f, 1.0f}, 12.0f);
        picture.kind = DrawCommand::eKind::Picture;
        picture.source = &sources[1];
        picture.rect = {20, 20, 100, 100};
        picture.sprite = &sprite;
        picture.preserveAspect = true;
        caption.kind = DrawCommand::eKind::Label;
        caption.source = &sources[6];
        // Spans x 90 to 190 and so crosses the picture's right edge at 120.
        caption.rect = {90, 45, 100, 30};
        caption.text = "Slime";
        caption.fontPixels = 22;
        caption.scaleX = caption.scaleY = 1.3f;
        caption.color = {1.0f, 0.9f, 0.2f, 1.0f};
        numberBox = Box(&sources[2], {120, 20, 40, 40}, {0.7f, 0.1f, 0.15f, 0.95f}, 16.0f);
        number.kind = DrawCommand::eKind::Label;
        number.source = &sources[3];
        // A copy: moving numberBox later would leave the number where it was.
        number.rect = numberBox.rect;
        number.text = "3";
        number.fontPixels = 28;
        number.scaleX = number.scaleY = 0.84f;
        // The mover starts clear of the cover, spanning x 20 to 50. Moved by 20 and then by 50, it
        // spans 90 to 120 and slips under the cover, which starts at 100.
        mover = Box(&sources[4], {20, 140, 30, 30}, {0.2f, 0.8f, 0.3f, 0.8f}, 0.0f);
        cover = Box(&sources[5], {100, 130, 60, 50}, {0.1f, 0.3f, 0.9f, 0.7f}, 8.0f);
    }

    static DrawCommand Box(const void* source, PixelRect rect, Color color, float radius) {
        DrawCommand box;
        box.source = source;
        box.rect = rect;
        box.color = color;
        box.cornerRadius = radius;
        return box;
    }

    // Later commands are painted over earlier ones. The list copies the current fields, so a
    // change to the scene shows in the next call: seven commands with the number, six without.
    std::vector<DrawCommand> Commands() const {
        std::vector<DrawCommand> commands{panel, picture, caption, numberBox};
        if (showNumber) {
            commands.push_back(number);
        }
        commands.push_back(mover);
        commands.push_back(cover);
        return commands;
    }

    // The values are not used here: the elements give every command a source address of its own.
    // The commands point into this object, so a copied HandScene would still refer to the first
    // one.
    int sources[7] = {};
    Sprite sprite;
    DrawCommand panel, picture, caption, numberBox, number, mover, cover;
    bool showNumber = true;
};

TEST(StillLayerTest, FramesFromTheKeptLayerAreTheFramesDrawnWhole) {
    SdlFixture fixture(200, 200);
    Renderers renderers(fixture);
    HandScene scene;
    std::string number = "3";

    // What changes before each frame, and how many commands that frame can take from the layer at least.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t keptAtLeast;
    };
    // The order matters, as each step starts from the scene and layer the last one left. The
    // counts are floors, not exact values. A change may cost the layer, and the floor rises again
    // only after still frames: the changed number allows 0, then 0, then asks for 5 of 7.
    const std::vector<Step> steps{
        {"first frame", [] {}, 0},
        {"still", [] {}, 0},
        {"still", [] {}, 7},
        {"the box moves right", [&] { scene.mover.rect.x += 20; }, 4},
        {"the box moves under the later one", [&] { scene.mover.rect.x += 50; }, 4},
        {"the box moves on below it", [&] { scene.mover.rect.y += 4; }, 4},
        {"the number changes", [&] { number = "14"; scene.number.text = number; }, 0},
        {"still", [] {}, 0},
        {"still", [] {}, 5},
        {"the number box turns blue", [&] { scene.numberBox.color = {0.2f, 0.3f, 0.9f, 0.95f}; }, 3},
        {"still", [] {}, 3},
        {"still", [] {}, 7},
        {"the picture is greyed", [&] { scene.picture.color = {0.5f, 0.5f, 0.5f, 1.0f}; }, 0},
        {"the picture fades", [&] { scene.picture.color.a = 0.5f; }, 1},
        {"still", [] {}, 1},
        {"still", [] {}, 5},
        {"the number is hidden", [&] { scene.showNumber = false; }, 0},
        {"still", [] {}, 0},
        {"still", [] {}, 5},
        {"the background changes", [&] { renderers.kept.background = renderers.whole.background = Color::Black(); }, 0},
    };
    std::size_t mostKept = 0;
    for (const Step& step : steps) {
        step.change();
        EXPECT_TRUE(renderers.DrawSame(scene.Commands())) << step.what;
        EXPECT_GE(renderers.kept.LastKeptCount(), step.keptAtLeast) << step.what;
        mostKept = std::max(mostKept, renderers.kept.LastKeptCount());
    }
    // The scene never has more than seven commands, so this holds only if some frame came entirely
    // from the layer.
    EXPECT_EQ(mostKept, 7u) << "the still layer was never used whole";
    EXPECT_EQ(renderers.whole.LastKeptCount(), 0u);
}

TEST(StillLayerTest, AChangedNumberIsDrawnWithItsNewDigits) {
    SdlFixture fixture(200, 200);
    Renderers renderers(fixture);
    HandScene scene;
    // Repeats the same frame until the layer holds all seven commands. The assertion below makes
    // sure of it, as otherwise the new digit would not show that a full layer is given up when it
    // goes stale.
    for (int i = 0; i < 4; ++i) {
        renderers.kept.Draw(scene.Commands());
    }
    ASSERT_EQ(renderers.kept.LastKeptCount(), 7u);
    const auto withThree = ReadPixels(renderers.renderer);

    scene.number.text = "8";
    renderers.kept.Draw(scene.Commands());
    const auto withEight = ReadPixels(renderers.renderer);
    EXPECT_NE(withEight, withThree) << "the kept layer still showed the old number";
    for (int i = 0; i < 4; ++i) {
        renderers.kept.Draw(scene.Commands());
    }
    // Settling into the layer again must not alter the picture: the pixels stay those of the frame
    // that first drew the new digit.
    EXPECT_EQ(ReadPixels(renderers.renderer), withEight);
    EXPECT_EQ(renderers.kept.LastKeptCount(), 7u);
}

TEST(StillLayerTest, ALabelThatGrowsFadesOrChangesShowsWhatAFreshRendererDraws) {
    SdlFixture fixture(200, 200);
    Renderers renderers(fixture);
    HandScene scene;
    std::string caption = "Slime";
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"at rest", [] {}},
        {"at rest", [] {}},
        {"fades", [&] { scene.caption.color.a = 0.5f; }},
        {"fades more", [&] { scene.caption.color.a = 0.2f; }},
        {"grows", [&] { scene.caption.scaleX = scene.caption.scaleY = 1.6f; }},
        {"comes back", [&] { scene.caption.color.a = 1.0f; scene.caption.scaleX = scene.caption.scaleY = 1.3f; }},
        {"says something else", [&] { caption = "Bat"; scene.caption.text = caption; }},
        {"at rest", [] {}},
    };
    for (const auto& [what, change] : steps) {
        change();
        renderers.kept.Draw(scene.Commands());
        const auto drawn = ReadPixels(renderers.renderer);
        // Made anew at each step, so it carries nothing over from earlier frames. It draws on the
        // same output, which is why the kept picture was read first.
        SceneRenderer fresh(renderers.renderer, fixture.resources.Root() / "Fonts");
        fresh.Draw(scene.Commands());
        EXPECT_TRUE(drawn == ReadPixels(renderers.renderer)) << what;
    }
}

TEST(StillLayerTest, ATurnOnThePlayScreenDrawsTheSameFramesAsDrawingThemWhole) {
    PlayScreenWindow play;
    Renderers renderers(play);
    DrawListBuilder list;
    const Vector2 output = play.platform->Window().OutputSize();
    auto drawBoth = [&](const char* when, int frame) {
        // One list goes to both renderers, so a difference cannot come from the world having moved
        // between two builds.
        list.Build(*play.world, output);
        EXPECT_TRUE(renderers.DrawSame(list.Commands())) << when << ", frame " << frame;
    };
    // Draws four times without running the frame loop, so the board has no time to move.
    for (int frame = 0; frame < 4; ++frame) {
        drawBoth("at rest", frame);
    }
    EXPECT_GT(renderers.kept.LastKeptCount(), 40u) << "the board at rest was not kept";

    // A tap next to the hero: strikes, slides, pops, changed numbers and floating numbers.
    const CellIndex hero = play.stage->Hero()->Index();
    // Picks a direct neighbour in the hero's column without leaving the board: row 0 gives row 1,
    // and row 3 gives row 2.
    const CellIndex target = hero.row < 3 ? CellIndex(hero.row + 1, hero.col) : CellIndex(hero.row - 1, hero.col);
    ICard* card = play.stage->Cards()->GetCard(target);
    ASSERT_NE(card, nullptr);
    const int turn = play.stage->Turn();
    // TapAt itself runs two frames, finger down and finger up, which are not compared; the
    // comparison begins with the frame after them.
    play.TapAt(card->GetSceneObject().WorldRect());
    std::size_t keptWhileMoving = 0;
    for (int frame = 0; frame < 90; ++frame) {
        play.Frames(1);
        drawBoth("after the tap", frame);
        keptWhileMoving = std::max(keptWhileMoving, renderers.kept.LastKeptCount());
    }
    // Without a played turn, the equal frames above could simply be a board at rest.
    EXPECT_GT(play.stage->Turn(), turn) << "the tap played no turn";
    EXPECT_GT(keptWhileMoving, 0u);
    EXPECT_GT(renderers.kept.StillLayerRedraws(), 1u);
}

// Every screen of the app from its first frames on, scroll lists and their clips included.
class StillLayerScreensTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StillLayerScreensTest, ScreensDrawTheSameFramesAsDrawingThemWhole) {
    SdlFixture window;
    window.platform->SetReachability(eNetworkReachability::NotReachable);
    CoreTemplates::Register(window.resources);
    CardTemplates::Register(window.resources);
    GameScenes::Register(*window.world);
    Singleton::Init();
    window.world->LoadScene(GetParam());
    Renderers renderers(window);
    DrawListBuilder list;
    const Vector2 output = window.platform->Window().OutputSize();
    std::size_t mostKept = 0;
    for (int frame = 0; frame < 40; ++frame) {
        window.Frames(1);
        list.Build(*window.world, output);
        EXPECT_TRUE(renderers.DrawSame(list.Commands())) << "frame " << frame;
        mostKept = std::max(mostKept, renderers.kept.LastKeptCount());
    }
    EXPECT_GT(mostKept, 0u);
}

// One test per scene. The name function puts the scene into the test's name, so a failure tells
// which screen differed.
INSTANTIATE_TEST_SUITE_P(Screens, StillLayerScreensTest,
                         ::testing::Values("SplashScene", "MenuScene", "PrepareScene", "ScoreScene", "ConfigScene",
                                           "MainScene"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SpriteTextureCacheTest, APictureDrawnAtEverChangingSizesKeepsTheCacheBounded) {
    SdlFixture fixture(64, 64);
    SpriteTextureCache cache(fixture.platform->Window().Renderer());
    const auto file = ResourceStore::DefaultRoot() / "Sprites" / "Score" / "Character1.svg";
    constexpr std::uint64_t kKeepFrames = 5;
    // Each round asks for a new size, from 20 by 30 up to 59 by 69. After EndFrame at most six
    // entries may remain, one more than the number of frames to keep.
    for (int frame = 0; frame < 40; ++frame) {
        const auto* entry = cache.Get(file, 20 + frame, 30 + frame);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->width, 20 + frame) << "not rasterised at its drawn size";
        EXPECT_EQ(entry->height, 30 + frame);
        cache.EndFrame(kKeepFrames);
        EXPECT_LE(cache.Size(), kKeepFrames + 1);
    }
    // A size still in use survives the releases.
    const auto loads = cache.LoadCount();
    for (int frame = 0; frame < 10; ++frame) {
        // The last size drawn above, 20 + 39 by 30 + 39. Ten frames are twice the keep time, so it
        // stays loaded only if each Get renews it.
        cache.Get(file, 59, 69);
        cache.EndFrame(kKeepFrames);
    }
    EXPECT_EQ(cache.LoadCount(), loads);
}

}  // namespace

#include "platform/web/WebHaptics.h"

#include "cards/CardHero.h"
#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "engine/World.h"
#include "scenes/MainScene.h"
#include "stage/Stage.h"

#include <emscripten.h>

namespace {

enum class eCue { None = 0, Hit = 1, Kill = 2, LevelCleared = 3 };

// Vibration patterns in ms, on and off in turn, by eCue: a short knock for a
// hit, a double tap for a kill, a longer rise for a level.
EM_JS(void, Vibrate, (int cue), {
    var patterns = {1: [35], 2: [20, 50, 30], 3: [60, 70, 60, 70, 140]};
    if (navigator.vibrate && patterns[cue]) navigator.vibrate(patterns[cue]);
});

bool Rebuilding(const World& world) {
    if (world.IsCatchingUp()) return true;
    for (const MainScene* scene : world.FindAll<MainScene>()) {
        if (scene->IsResuming()) return true;
    }
    return false;
}

}  // namespace

void WebHaptics::AfterFrame(const World& world) {
    const auto stages = world.FindAll<Stage>();
    if (stages.empty()) {
        m_last = {};
        return;
    }
    Stage& stage = *stages.front();
    const CardHero* hero = stage.Hero();
    const Snapshot now{&stage, hero, stage.Turn(), hero ? static_cast<int>(*hero->HP()) : 0, stage.Props().Kill,
                       stage.Level()};
    // A retry starts the counters again; so does a new hero.
    const bool sameRun = hero != nullptr && now.stage == m_last.stage && now.hero == m_last.hero &&
                         now.turn >= m_last.turn && now.kills >= m_last.kills && now.level >= m_last.level;
    // The strongest of what happened since the last frame.
    eCue cue = eCue::None;
    if (!sameRun) {
        // Nothing to compare with.
    } else if (now.level > m_last.level) {
        cue = eCue::LevelCleared;
    } else if (now.kills > m_last.kills) {
        cue = eCue::Kill;
    } else if (now.hp < m_last.hp) {
        cue = eCue::Hit;
    }
    if (cue != eCue::None && GVar::Config().Vibration && !Rebuilding(world)) {
        Vibrate(static_cast<int>(cue));
    }
    m_last = now;
}

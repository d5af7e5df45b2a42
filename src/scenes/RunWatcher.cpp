/*
 * Plays a recorded command log back on the live stage. Begin takes the request and sets up hero,
 * random seed and bar; OnStart then launches Sequence, which applies one command after another
 * whenever the stage is at rest. The playback buttons do not touch the stage: they set flags that
 * the coroutine checks between commands. Begin therefore has to run before OnStart, and without a
 * request the component stays idle.
 */
#include "scenes/RunWatcher.h"

#include "cards/HeroUtil.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "panels/PlayActions.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene.h"
#include "stage/Stage.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/ImageMessage.h"

#include <algorithm>

namespace {

// The catch-up of a jump to the end: coarse steps, many per drawn frame, as a resumed run is rebuilt.
constexpr float kJumpStepSeconds = 0.1f;
constexpr float kJumpBudgetSeconds = 1.0f / 30.0f;

}  // namespace

// False means that no watch was asked for. Taking the request empties the service, so the same run
// is not watched again by the next play screen.
bool RunWatcher::Begin(Stage& stage) {
    RunWatch* watch = GetWorld().Service<RunWatch>();
    m_request = watch ? watch->Take() : std::nullopt;
    if (!m_request) {
        return false;
    }
    m_stage = &stage;
    m_scene = Object().GetComponent<MainScene>();
    stage.SetWatched(true);
    const CommandLog& log = m_request->log;
    // A run left by Retry ends where the retry was taken: the retry starts another run.
    m_total = log.commands.size();
    // A log of 41 commands that ends in a retry is played as 40.
    if (m_total > 0 && log.commands.back() == Command::Retry()) {
        --m_total;
    }
    // The player's own hero is remembered before the log's hero replaces it, and OnDestroy puts it
    // back. Hero and seed must match the recording before the first command, or the commands would
    // meet different cards.
    m_playerHero = GVar::Game().HeroID;
    GVar::Game().HeroID = log.hero;
    Random::SeedProcess(log.seed);
    Log::Write("Watching a run of " + std::to_string(m_total) + " commands");
    // The bar and the shield are siblings of this object, so the search starts at the parent.
    m_bar = SceneObjectUtil::FindObjectInChildren(Object().Parent(), "WatchBar");
    if (SceneObject* shield = SceneObjectUtil::FindObjectInChildren(Object().Parent(), "WatchShield")) {
        shield->SetActive(true);
    }
    if (m_bar) {
        m_bar->SetActive(true);
        Wire("WatchPause", &RunWatcher::TogglePause);
        Wire("WatchSpeed", &RunWatcher::NextSpeed);
        Wire("WatchStep", &RunWatcher::StepOnce);
        Wire("WatchEnd", &RunWatcher::JumpToEnd);
        Wire("WatchClose", &RunWatcher::Leave);
    }
    Refresh();
    return true;
}

// Gives each button the click sound and then its action; a button that is missing is skipped.
void RunWatcher::Wire(const char* name, void (RunWatcher::*action)()) {
    SceneObject* object = SceneObjectUtil::FindObjectInChildren(m_bar, name);
    if (Button* button = object ? object->GetComponent<Button>() : nullptr) {
        button->onClick.Add([this, action] {
            GVar::Sound().PlayClick(false);
            (this->*action)();
        });
    }
}

void RunWatcher::OnStart() {
    if (m_request) {
        StartCoroutine(Sequence());
    }
}

void RunWatcher::OnDestroy() {
    if (!m_request) {
        return;
    }
    // Leaving can cut a jump short, so the catch-up and the mute are ended here too. Time scale
    // and hero are shared with the scenes that follow and must not keep the watch's values.
    EndJump();
    GetWorld().SetTimeScale(1.0f);
    GVar::Game().HeroID = m_playerHero;
}

// The cards are tested first because the stage may not have them yet.
bool RunWatcher::AtRest() const { return m_stage->Cards() && PlayActions::IsAtRest(*m_stage); }

Coroutine RunWatcher::Sequence() {
    const CommandLog& log = m_request->log;
    co_await WaitUntil{[this] { return AtRest(); }};
    while (m_next < m_total) {
        // Each turn of the loop plays one command, and three things let it go on: not being
        // paused, a requested step, or a jump. A step and a jump also skip the wait between
        // commands.
        co_await WaitUntil{[this] { return !m_paused || m_stepRequested || m_jumping; }};
        if (!m_jumping && !m_stepRequested) {
            co_await WaitSeconds{kCommandPauseSeconds};
            // Paused while waiting: the command waits for play or a step.
            if (m_paused && !m_stepRequested && !m_jumping) {
                // The index has not moved yet, so the command is not lost but waits at the top of
                // the loop.
                continue;
            }
        }
        // Cleared before the command runs, so one press plays one command. A press that comes
        // later, while the stage is still moving, counts for the next one; several such presses
        // still make one step.
        m_stepRequested = false;
        co_await WaitUntil{[this] { return AtRest(); }};
        m_scene->Apply(log.commands[m_next]);
        ++m_next;
        Refresh();
    }
    // The last command has to play out before the run counts as finished.
    co_await WaitUntil{[this] { return AtRest(); }};
    EndJump();
    m_finished = true;
    Refresh();
}

void RunWatcher::OnUpdate() {
    // A banner that holds for a tap (the boss's arrival) was dismissed by the
    // player with a tap that is no command; the shield keeps the viewer's
    // taps from it, so the watch gives that tap, which closes the banner as
    // soon as it may close.
    ImageMessage* banner = m_request && m_stage ? m_stage->GetImageMessage() : nullptr;
    if (banner && banner->Current()) {
        banner->OnClick();
    }
}

void RunWatcher::TogglePause() {
    m_paused = !m_paused;
    Refresh();
}

void RunWatcher::NextSpeed() {
    // Goes to the next entry of the list and from the last back to the first. A speed that is not
    // in the list also starts over at the first.
    const auto at = std::find(kSpeeds.begin(), kSpeeds.end(), m_speed);
    SetSpeed(at == kSpeeds.end() || at + 1 == kSpeeds.end() ? kSpeeds.front() : *(at + 1));
}

void RunWatcher::SetSpeed(int speed) {
    // Takes the first and last entries as the limits, so the list must be in ascending order.
    // Without a watch the speed is remembered but the world's time scale is left alone.
    m_speed = std::clamp(speed, kSpeeds.front(), kSpeeds.back());
    if (m_request) {
        GetWorld().SetTimeScale(static_cast<float>(m_speed));
    }
    Refresh();
}

void RunWatcher::StepOnce() {
    // Pausing first makes playback stop again after the step. At the end of the run no step is
    // requested, as no command is left to use it up.
    m_paused = true;
    if (m_next < m_total) {
        m_stepRequested = true;
    }
    Refresh();
}

void RunWatcher::JumpToEnd() {
    if (!m_request || m_jumping || m_finished) {
        return;
    }
    // The pause flag is left as it is, since Sequence lets a jump override it. Effects are muted
    // because the sounds of many commands would fall into a few moments.
    m_jumping = true;
    GVar::Sound().SetEffectsMuted(true);
    GetWorld().BeginCatchUp(kJumpStepSeconds, kJumpBudgetSeconds);
    Refresh();
}

void RunWatcher::EndJump() {
    // Both Sequence and OnDestroy call this, whether or not a jump is running; the test keeps it
    // from lifting a mute that no jump has set.
    if (!m_jumping) {
        return;
    }
    m_jumping = false;
    GetWorld().EndCatchUp();
    GVar::Sound().SetEffectsMuted(false);
}

void RunWatcher::Leave() {
    // A second tap while the scene change is under way must not load a scene again.
    if (!m_request || m_leaving) {
        return;
    }
    m_leaving = true;
    GetWorld().LoadScene(m_request->returnScene.empty() ? GameScenes::Menu : m_request->returnScene);
}

void RunWatcher::Refresh() {
    // The buttons' actions call this without checking for a watch themselves.
    if (!m_bar || !m_request) {
        return;
    }
    const DataTextGroup& texts = GVar::Texts();
    const auto set = [this](const char* name, const std::string& text) {
        if (SceneObject* object = SceneObjectUtil::FindObjectInChildren(m_bar, name)) {
            UIUtil::SetText(*object, text);
        }
    };
    const WatchTitle& title = m_request->title;
    std::string line = title.player.empty() ? texts.Find("watch_own_run") : title.player;
    for (const std::string& part : {HeroUtil::GetCharacterName(title.hero, std::to_string(title.hero)),
                                    TextFormat::Format(texts.Find("watch_score_format"), title.score), title.date}) {
        // An empty part is dropped along with its separator, so a title without a date simply ends
        // after the score.
        if (!part.empty()) {
            line += " · " + part;
        }
    }
    set("Title", line);
    set("Count", m_finished ? texts.Find("watch_finished")
                            : TextFormat::Format(texts.Find("watch_count_format"), static_cast<int>(m_next), static_cast<int>(m_total)));
    set("WatchPause", texts.Find(m_paused ? "watch_play" : "watch_pause"));
    set("WatchSpeed", TextFormat::Format(texts.Find("watch_speed_format"), m_speed));
    set("WatchStep", texts.Find("watch_step"));
    set("WatchEnd", texts.Find("watch_end"));
    set("WatchClose", texts.Find("watch_close"));
    if (SceneObject* fill = SceneObjectUtil::FindObjectInChildren(m_bar, "Fill")) {
        // A run without commands counts as fully played, which also avoids dividing by zero;
        // otherwise 12 of 48 commands give 0.25.
        const float done = m_total == 0 ? 1.0f : static_cast<float>(m_next) / static_cast<float>(m_total);
        fill->Rect().anchorMax.x = done;
    }
}

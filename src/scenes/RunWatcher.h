#pragma once

#include "engine/Component.h"
#include "scenes/RunWatch.h"

#include <array>
#include <cstddef>
#include <optional>

class MainScene;
class SceneObject;
class Stage;
class Text;

// Plays a watched run on the play screen: the log's commands one by one,
// each at rest and after a short pause, the way MainScene rebuilds a
// resumed run, only paced for the eye. The viewer pauses and plays, picks
// 1x, 2x or 4x (game time runs that much faster), steps one command, jumps
// to the end (fast-forwarded, silently) or leaves. The stage is marked
// watched, so nothing is recorded, banked, reported or posted, and the
// recorder's files are never touched. A run the player left by Retry is
// shown up to the retry: the board as it was left.
//
// Sits on the play screen's controller object; drives the "WatchBar"
// (buttons "WatchPause", "WatchSpeed", "WatchStep", "WatchEnd", "WatchClose",
// the texts "Title" and "Count", the bar "Progress" with its "Fill") and the "WatchShield" that
// keeps every other control out of reach.
class RunWatcher : public Component {
public:
    static constexpr std::array<int, 3> kSpeeds{1, 2, 4};
    // Game time at rest between two commands at 1x.
    static constexpr float kCommandPauseSeconds = 0.5f;

    // Takes a pending watch, if there is one: seeds the run and chooses its
    // hero before the stage deals its first board. True when this screen watches.
    bool Begin(Stage& stage);
    bool IsWatching() const { return m_request.has_value(); }
    // Every command shown and the stage at rest.
    bool IsFinished() const { return m_finished; }
    std::size_t Shown() const { return m_next; }
    std::size_t Total() const { return m_total; }
    bool IsPaused() const { return m_paused; }
    int Speed() const { return m_speed; }
    const RunWatch::Request* Watched() const { return m_request ? &*m_request : nullptr; }

    void TogglePause();
    // The next speed of kSpeeds, after 4x 1x again.
    void NextSpeed();
    void SetSpeed(int speed);
    // Pauses and shows the next command only.
    void StepOnce();
    void JumpToEnd();
    // Back to the screen the watch was opened from.
    void Leave();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    Coroutine Sequence();
    bool AtRest() const;
    void EndJump();
    void Refresh();
    void Wire(const char* name, void (RunWatcher::*action)());

    std::optional<RunWatch::Request> m_request;
    MainScene* m_scene = nullptr;
    Stage* m_stage = nullptr;
    SceneObject* m_bar = nullptr;
    std::size_t m_next = 0;
    std::size_t m_total = 0;
    bool m_paused = false;
    bool m_stepRequested = false;
    bool m_jumping = false;
    bool m_finished = false;
    bool m_leaving = false;
    int m_speed = 1;
    int m_playerHero = 0;
};

#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One key of a clip track: a value at a time in seconds from the clip's start.
struct AnimationKey {
    float time = 0.0f;
    Vector2 value;
};

// A clip: its length and keyframed tracks, linear between keys and held
// before the first and after the last key. The position track sets the
// object's anchored position to the key values (clips meant to play around a
// place are authored as offsets and added to it by their driver); the scale
// track multiplies the scale the object had when the clip started.
struct AnimationClip {
    float length = 0.0f;
    std::vector<AnimationKey> position;
    std::vector<AnimationKey> scale;

    // The track's value at `time`; the track must not be empty.
    static Vector2 Sample(const std::vector<AnimationKey>& track, float time);
};

// The clip player of a scene object: named clips, one of them current. A
// playing clip advances every frame by the frame's duration and is applied to
// the object; it stops by itself at its end, after applying its last keys.
class Animation : public Component {
public:
    using ClipTable = std::map<std::string, AnimationClip, std::less<>>;

    // Idle in the frame loop until a clip plays.
    Animation() { SetFrameIdle(true); }
    ~Animation() override;

    // Adds or replaces a clip; a shared table is copied first, never changed.
    void AddClip(std::string name, AnimationClip clip);
    // Plays from `clips`, a table many players may share (a template's clips),
    // in place of the clips added so far.
    void ShareClips(std::shared_ptr<const ClipTable> clips);
    bool HasClip(std::string_view name) const;

    // Selects the clip and plays it from its start; false (nothing changes)
    // when there is no clip of that name. The first frame is applied by the
    // next update, so the object is untouched until then.
    bool Play(std::string_view name);
    // A paused clip keeps its place and does not count as playing.
    void Pause();
    void Resume();
    // Ends the clip where it is and gives the object back its starting scale.
    void Stop();
    bool IsPlaying() const { return m_current && m_playing && !m_paused; }
    bool IsPaused() const { return m_current && m_playing && m_paused; }
    // The current clip's length; 0 without a current clip.
    float ClipLength() const;
    float ClipTime() const { return m_time; }
    // The position the current clip applied last, when it has a position track
    // and has been applied at least once since it started.
    std::optional<Vector2> AppliedPosition() const { return m_appliedPosition; }

protected:
    // A template tree taken again from its pool gets the prototype's values;
    // clips the prototype owns are shared, and copied before any change.
    bool ResetFrom(const Component& pristine) override;
    void OnUpdate() override;
    // A destroyed tree's clip no longer counts as playing in its world.
    void OnDestroy() override { CountPlaying(); }

private:
    void Apply();
    // Only a playing clip needs the frame's update, and the world counts the playing ones.
    void FollowPlaying() {
        SetFrameIdle(!IsPlaying());
        CountPlaying();
    }
    void CountPlaying();
    // The clips as a table of this player's own, copied from a shared one if need be.
    ClipTable& OwnClips();
    const AnimationClip* FindClip(std::string_view name) const;

    std::shared_ptr<const ClipTable> m_clips;
    // m_clips itself when the table is this player's own to change.
    ClipTable* m_ownClips = nullptr;
    const AnimationClip* m_current = nullptr;
    float m_time = 0.0f;
    bool m_playing = false;
    bool m_paused = false;
    Vector2 m_startScale{1.0f, 1.0f};
    std::optional<Vector2> m_appliedPosition;
    // Whether the world counts this player as playing (a reset keeps it): it
    // plays, and its object is not destroyed.
    bool m_counted = false;
};

/*
 * Plays keyframed clips on an object's rect and keeps the world's count of playing clips in step.
 * Play selects a clip, OnUpdate advances its time and Apply writes the sampled position and scale;
 * starting, pausing, resuming, stopping and reaching the end all finish in FollowPlaying.
 * m_current points into the table held by m_clips, so before that table or entry is replaced the
 * clip must be stopped or the pointer moved to the copy.
 */
#include "engine/Animation.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

Vector2 AnimationClip::Sample(const std::vector<AnimationKey>& track, float time) {
    if (time <= track.front().time) {
        return track.front().value;
    }
    for (std::size_t i = 1; i < track.size(); ++i) {
        const AnimationKey& next = track[i];
        if (time < next.time) {
            const AnimationKey& prev = track[i - 1];
            const float span = next.time - prev.time;
            // Keys must be in ascending time order. Between keys at 1 s and 3 s, a time of 1.5 s
            // gives t = 0.25.
            const float t = span > 0.0f ? (time - prev.time) / span : 1.0f;
            return Vector2::Lerp(prev.value, next.value, t);
        }
    }
    return track.back().value;
}

Animation::~Animation() {
    if (m_counted) {
        GetWorld().CountPlayingClip(false);
    }
}

bool Animation::ResetFrom(const Component& pristine) {
    // The flag records what the world was told about this player, not about the prototype, so it
    // survives the reset and CountPlaying then reports any difference.
    const bool counted = m_counted;
    if (!ResetAs(*this, pristine)) {
        return false;
    }
    // With no table of its own, the player copies the shared clips before its next AddClip,
    // leaving the prototype's unchanged.
    m_ownClips = nullptr;
    m_counted = counted;
    CountPlaying();
    return true;
}

void Animation::CountPlaying() {
    // The world is told only of a change, so repeated calls cannot count a player twice.
    if (m_counted != (IsPlaying() && !Object().IsDestroyed())) {
        m_counted = !m_counted;
        GetWorld().CountPlayingClip(m_counted);
    }
}

void Animation::AddClip(std::string name, AnimationClip clip) {
    ClipTable& clips = OwnClips();
    // Replacing the current clip's entry would leave m_current dangling.
    const auto it = clips.find(name);
    if (it != clips.end() && &it->second == m_current) {
        // Stop reads the current clip's scale track, so it must run before the pointer is cleared
        // and the entry replaced.
        Stop();
        m_current = nullptr;
    }
    // A std::map keeps its other entries in place, so a current clip of another name stays valid.
    clips.insert_or_assign(std::move(name), std::move(clip));
}

void Animation::ShareClips(std::shared_ptr<const ClipTable> clips) {
    if (m_current) {
        Stop();
        m_current = nullptr;
    }
    m_clips = std::move(clips);
    m_ownClips = nullptr;
}

Animation::ClipTable& Animation::OwnClips() {
    if (m_ownClips) {
        return *m_ownClips;
    }
    auto own = m_clips ? std::make_shared<ClipTable>(*m_clips) : std::make_shared<ClipTable>();
    // The current clip goes on from the same entry of the copy.
    if (m_current) {
        for (const auto& [name, clip] : *m_clips) {
            if (&clip == m_current) {
                m_current = &own->at(name);
                break;
            }
        }
    }
    m_ownClips = own.get();
    m_clips = std::move(own);
    return *m_ownClips;
}

const AnimationClip* Animation::FindClip(std::string_view name) const {
    if (!m_clips) {
        return nullptr;
    }
    const auto it = m_clips->find(name);
    return it != m_clips->end() ? &it->second : nullptr;
}

bool Animation::HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        return false;
    }
    if (IsPlaying() || IsPaused()) {
        // A clip cut short may have left the object scaled. Without this, restarting at a factor
        // of 1.2 would take 1.2 as the starting scale and later reach 1.44.
        Object().Rect().localScale = m_startScale;
    }
    m_current = clip;
    m_time = 0.0f;
    m_playing = true;
    m_paused = false;
    m_startScale = Object().Rect().localScale;
    m_appliedPosition.reset();
    FollowPlaying();
    return true;
}

void Animation::Pause() {
    if (m_playing) {
        m_paused = true;
    }
    FollowPlaying();
}

void Animation::Resume() {
    m_paused = false;
    FollowPlaying();
}

void Animation::Stop() {
    // A clip that ended by itself is no longer playing, so a later Stop leaves its final scale in
    // place.
    if (m_current && m_playing && !m_current->scale.empty()) {
        Object().Rect().localScale = m_startScale;
    }
    m_playing = false;
    m_paused = false;
    FollowPlaying();
}

float Animation::ClipLength() const { return m_current ? m_current->length : 0.0f; }

void Animation::OnUpdate() {
    if (!IsPlaying()) {
        return;
    }
    m_time += GetTime().deltaTime;
    const bool ended = m_time >= m_current->length;
    // The time is held at the length so that the end is applied exactly: 0.48 s plus a 0.03 s
    // frame in a 0.5 s clip samples at 0.5 s.
    if (ended) {
        m_time = m_current->length;
    }
    Apply();
    if (ended) {
        m_playing = false;
        FollowPlaying();
    }
}

void Animation::Apply() {
    RectTransform& rect = Object().Rect();
    if (!m_current->position.empty()) {
        const Vector2 position = AnimationClip::Sample(m_current->position, m_time);
        rect.anchoredPosition = position;
        m_appliedPosition = position;
    }
    if (!m_current->scale.empty()) {
        // Multiplies the starting scale, not the current one, so the factors do not build up from
        // frame to frame.
        rect.localScale = Vector2::Scale(m_startScale, AnimationClip::Sample(m_current->scale, m_time));
    }
}

/*
 * Keeps two records of playback: a log of each play in order, and a map of the loops still
 * running. Play feeds both, while Stop and SetVolume touch only the map, so the log keeps the
 * volume each clip started with.
 */
#include "platform/headless/HeadlessAudio.h"

VoiceId HeadlessAudio::Play(const AudioClip& clip, float volume, bool loop) {
    // Incremented before use, so the first voice is 1.
    const VoiceId voice = ++m_lastVoice;
    m_plays.push_back({clip.path, volume, loop});
    if (loop) {
        m_loops[voice] = m_plays.back();
    }
    return voice;
}

// Erasing an unknown or one-shot voice does nothing.
void HeadlessAudio::Stop(VoiceId voice) { m_loops.erase(voice); }

bool HeadlessAudio::IsPlaying(VoiceId voice) const { return m_loops.count(voice) > 0; }

void HeadlessAudio::SetVolume(VoiceId voice, float volume) {
    if (const auto it = m_loops.find(voice); it != m_loops.end()) {
        it->second.volume = volume;
    }
}

std::vector<std::string> HeadlessAudio::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& play : m_plays) {
        names.push_back(play.clip);
    }
    return names;
}

std::vector<std::string> HeadlessAudio::PlayingLoops() const {
    std::vector<std::string> names;
    for (const auto& play : PlayingLoopVoices()) {
        names.push_back(play.clip);
    }
    return names;
}

std::vector<struct HeadlessAudio::Play> HeadlessAudio::PlayingLoopVoices() const {
    std::vector<struct Play> voices;
    // The map is ordered by voice id, so loops come out in the order they were started.
    for (const auto& [voice, play] : m_loops) {
        voices.push_back(play);
    }
    return voices;
}

#pragma once

#include "engine/IPlatform.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/MemoryPrefsPool.h"

#include <filesystem>
#include <memory>

class World;

// The platform without a window or sound device: a fake clock that advances
// only when a frame is stepped, a recording audio sink and scripted input.
class HeadlessPlatform : public IPlatform {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    HeadlessPlatform() = default;
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    HeadlessAudio& Audio() override { return m_audio; }
    HeadlessInput& Input() override { return m_input; }
    KeyValueStore& Prefs() override { return *m_prefs; }
    float RealTime() const override { return m_clock; }
    eNetworkReachability Reachability() const override { return m_reachability; }
    std::string VersionName() const override { return m_versionName; }
    void SetOrientation(eScreenOrientation orientation) override { m_orientation = orientation; }
    eScreenOrientation Orientation() const override { return m_orientation; }
    void SetClipboardText(std::string text) override { m_clipboard = std::move(text); }
    // The last text put on the clipboard.
    const std::string& ClipboardText() const { return m_clipboard; }

    void SetReachability(eNetworkReachability reachability) { m_reachability = reachability; }
    void SetVersionName(std::string name) { m_versionName = std::move(name); }
    // Replaces the preferences (in memory by default) with the store in `file`.
    void OpenPrefs(const std::filesystem::path& file);

    // Advances the fake clock by `seconds` and runs one frame of `world`.
    void StepFrame(World& world, float seconds = kFrameSeconds);
    // Runs `frames` frames.
    void StepFrames(World& world, int frames, float seconds = kFrameSeconds);
    // Runs frames until `seconds` of fake time have passed.
    void StepSeconds(World& world, float seconds, float frameSeconds = kFrameSeconds);

private:
    HeadlessAudio m_audio;
    HeadlessInput m_input;
    // Until OpenPrefs, an emptied in-memory store from the pool, which goes back when this one is done with it.
    std::unique_ptr<KeyValueStore> m_prefs = MemoryPrefsPool::Take();
    bool m_prefsPooled = true;
    float m_clock = 0.0f;
    eNetworkReachability m_reachability = eNetworkReachability::NotReachable;
    std::string m_versionName = TAPCRAWL_VERSION;
    eScreenOrientation m_orientation = eScreenOrientation::Unknown;
    std::string m_clipboard;
};

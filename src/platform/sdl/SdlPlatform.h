#pragma once

#include "engine/IPlatform.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

#include <filesystem>
#include <memory>
#include <string>

// The platform of a real window: SDL's video, events and sound, the game's
// font and picture loaders, the system clipboard. Preferences stay in memory
// until a file is opened, as on the headless platform. The clock advances by
// the frames the loop runs, so a run with fixed frame steps repeats exactly.
class SdlPlatform : public IPlatform {
public:
    explicit SdlPlatform(const SdlWindow::Settings& window);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    SdlAudio& Audio() override { return *m_audio; }
    SdlInput& Input() override { return m_input; }
    // A store in memory until OpenPrefs names the player's file. It is made
    // when first asked for, so a start-up that names the file opens one
    // store, not two.
    KeyValueStore& Prefs() override {
        if (!m_prefs) {
            m_prefs = std::make_unique<KeyValueStore>(":memory:");
        }
        return *m_prefs;
    }
    float RealTime() const override { return m_clock; }
    eNetworkReachability Reachability() const override { return m_reachability; }
    std::string VersionName() const override { return TAPCRAWL_VERSION; }
    void SetOrientation(eScreenOrientation orientation) override;
    eScreenOrientation Orientation() const override { return m_orientation; }
    void SetClipboardText(std::string text) override;

    SdlWindow& Window() { return *m_window; }
    void SetReachability(eNetworkReachability reachability) { m_reachability = reachability; }
    void OpenPrefs(const std::filesystem::path& file) { m_prefs = std::make_unique<KeyValueStore>(file); }
    void AdvanceClock(float seconds) { m_clock += seconds; }

private:
    // SDL and its image and font libraries, up before the window and down after it.
    struct Libraries {
        Libraries();
        ~Libraries();
    };

    Libraries m_libraries;
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<SdlAudio> m_audio;
    SdlInput m_input;
    std::unique_ptr<KeyValueStore> m_prefs;
    float m_clock = 0.0f;
    eNetworkReachability m_reachability = eNetworkReachability::ViaLocalAreaNetwork;
    eScreenOrientation m_orientation = eScreenOrientation::Portrait;
};

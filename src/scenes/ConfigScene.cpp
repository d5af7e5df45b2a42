/*
 * Connects the settings screen's switches, steppers and language selector to the one GlobalConfig
 * behind GVar::Config(). OnCreate finds the widgets by child name and attaches the handlers;
 * OnStart then fills them from the settings. Each switch or stepper handler writes the setting
 * first and then redraws from it, so the widgets hold no value the settings lack. Changes count in
 * memory at once, but this class stores them only in OnBack. A widget that isn't found stays null
 * and is skipped wherever it is used.
 */
#include "scenes/ConfigScene.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/LanguageSelect.h"
#include "core/Sound.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "scenes/CheckButton.h"
#include "scenes/GameScenes.h"
#include "scenes/ValueStepper.h"
#include "ui/SceneObjectUtil.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// A volume `step`s of GlobalConfig::VolumeStep away from `percent`, within 0 to 100.
int SteppedVolume(int percent, int step) {
    // The clamp makes a step at the end of the range harmless: from 100, a step of 1 gives 100
    // again, and from 0, a step of -1 stays at 0.
    return std::clamp(percent + step * GlobalConfig::VolumeStep, 0, 100);
}

// The two flags tell the stepper whether there is room below and above: at 0 the first is false,
// at 100 the second.
void ShowVolume(ValueStepper* stepper, int percent) {
    if (stepper) {
        stepper->Show(std::to_string(percent) + "%", percent > 0, percent < 100);
    }
}

}  // namespace

void ConfigScene::OnCreate() {
    SceneController::OnCreate();
    m_bgm = SceneObjectUtil::FindComponentInChildren<CheckButton>(this, "BGM");
    m_soundFX = SceneObjectUtil::FindComponentInChildren<CheckButton>(this, "SoundFX");
    m_vibration = SceneObjectUtil::FindComponentInChildren<CheckButton>(this, "Vibration");
    m_tutorial = SceneObjectUtil::FindComponentInChildren<CheckButton>(this, "Tutorial");
    m_reducedMotion = SceneObjectUtil::FindComponentInChildren<CheckButton>(this, "ReducedMotion");
    // Searches in two stages, first the row and then the stepper inside it, because the music and
    // effects rows both name their stepper "Volume" and that name alone would not tell them apart.
    auto stepperOf = [this](const char* row, const char* stepper) {
        SceneObject* object = SceneObjectUtil::FindObjectInChildren(this, row);
        return object ? SceneObjectUtil::FindComponentInChildren<ValueStepper>(object, stepper) : nullptr;
    };
    m_musicVolume = stepperOf("BGM", "Volume");
    m_soundFXVolume = stepperOf("SoundFX", "Volume");
    m_animationSpeed = stepperOf("AnimationSpeed", "Stepper");
    // The three handlers share one signature, so the pairs have one type and can stand in a single
    // list. The init-capture copies the handler into the callback, which outlives this loop.
    for (auto [stepper, handler] : {std::pair{m_musicVolume, &ConfigScene::OnMusicVolume},
                                    std::pair{m_soundFXVolume, &ConfigScene::OnSoundFXVolume},
                                    std::pair{m_animationSpeed, &ConfigScene::OnAnimationSpeed}}) {
        if (stepper) {
            stepper->onStep = [this, handler = handler](int step) { (this->*handler)(step); };
        }
    }
    if (Button* button = m_bgm ? m_bgm->GetButton() : nullptr) {
        button->onClick.Add([this] { OnBGM(); });
    }
    if (Button* button = m_soundFX ? m_soundFX->GetButton() : nullptr) {
        button->onClick.Add([this] { OnSoundFX(); });
    }
    if (Button* button = m_vibration ? m_vibration->GetButton() : nullptr) {
        button->onClick.Add([this] { OnVibration(); });
    }
    if (Button* button = m_tutorial ? m_tutorial->GetButton() : nullptr) {
        button->onClick.Add([this] { OnTutorial(); });
    }
    if (Button* button = m_reducedMotion ? m_reducedMotion->GetButton() : nullptr) {
        button->onClick.Add([this] { OnReducedMotion(); });
    }
    if (auto* back = SceneObjectUtil::FindComponentInChildren<Button>(this, "Back")) {
        back->onClick.Add([this] { OnBack(); });
    }
    m_language = SceneObjectUtil::FindComponentInChildren<LanguageSelect>(this, "Language");
    if (m_language) {
        // Only the labels depend on the language; checks and stepper values can stay as they are.
        m_language->AddListener([this] { RefreshButtonTexts(); });
    }
}

void ConfigScene::OnStart() {
    // The selector shows the settings' language by itself when it starts.
    RefreshChecks();
    RefreshSteppers();
    RefreshButtonTexts();
}

// Redraws all the switches from the settings, so a handler need not say which one it changed.
void ConfigScene::RefreshChecks() {
    if (m_bgm) {
        m_bgm->SetCheck(GVar::Config().BGM);
    }
    if (m_soundFX) {
        m_soundFX->SetCheck(GVar::Config().SoundFX);
    }
    if (m_vibration) {
        m_vibration->SetCheck(GVar::Config().Vibration);
    }
    if (m_tutorial) {
        m_tutorial->SetCheck(GVar::Config().ShowTutorial);
    }
    if (m_reducedMotion) {
        m_reducedMotion->SetCheck(GVar::Config().ReducedMotion);
    }
}

void ConfigScene::RefreshSteppers() {
    const GlobalConfig& config = GVar::Config();
    ShowVolume(m_musicVolume, config.MusicVolume);
    ShowVolume(m_soundFXVolume, config.SoundFXVolume);
    if (m_animationSpeed) {
        const auto& speeds = GlobalConfig::AnimationSpeeds;
        // The two flags compare with the first and last entries, so AnimationSpeeds must be in
        // ascending order.
        m_animationSpeed->Show(std::to_string(config.AnimationSpeed) + "\u00d7", config.AnimationSpeed > speeds[0],
                               config.AnimationSpeed < speeds[std::size(speeds) - 1]);
    }
}

void ConfigScene::RefreshButtonTexts() {
    if (m_bgm) {
        m_bgm->SetText(GVar::Texts().Find("menu_bgm"));
    }
    if (m_soundFX) {
        m_soundFX->SetText(GVar::Texts().Find("menu_soundfx"));
    }
    if (m_vibration) {
        m_vibration->SetText(GVar::Texts().Find("menu_vibration"));
    }
    if (m_tutorial) {
        m_tutorial->SetText(GVar::Texts().Find("menu_tutorial"));
    }
    if (m_reducedMotion) {
        m_reducedMotion->SetText(GVar::Texts().Find("menu_reduced_motion"));
    }
    // This row has no CheckButton to pass its text to, so the label is looked up directly. The row
    // comes first, since other rows also have a child named "Text".
    if (SceneObject* speed = SceneObjectUtil::FindObjectInChildren(this, "AnimationSpeed")) {
        if (Text* label = SceneObjectUtil::FindComponentInChildren<Text>(speed, "Text")) {
            label->text = GVar::Texts().Find("menu_animation_speed");
        }
    }
}

void ConfigScene::OnBGM() {
    PlayClick();
    GlobalConfig& config = GVar::Config();
    config.BGM = !config.BGM;
    if (config.BGM) {
        GVar::Sound().PlayBGM();
    } else {
        GVar::Sound().StopBGM();
    }
    RefreshChecks();
}

// Has no PlayClick at the top, unlike the other switches: turning effects off requests no click,
// and turning them on requests the forced one below.
void ConfigScene::OnSoundFX() {
    GlobalConfig& config = GVar::Config();
    config.SoundFX = !config.SoundFX;
    if (config.SoundFX) {
        // Heard even though effects were off a moment ago: the switch confirms itself.
        GVar::Sound().PlayClick(true);
    }
    RefreshChecks();
}

// Only flips the setting and redraws; unlike OnBGM, it has no running playback to start or stop.
void ConfigScene::OnVibration() {
    PlayClick();
    GlobalConfig& config = GVar::Config();
    config.Vibration = !config.Vibration;
    RefreshChecks();
}

void ConfigScene::OnTutorial() {
    PlayClick();
    GlobalConfig& config = GVar::Config();
    config.ShowTutorial = !config.ShowTutorial;
    RefreshChecks();
}

void ConfigScene::OnReducedMotion() {
    PlayClick();
    GlobalConfig& config = GVar::Config();
    config.ReducedMotion = !config.ReducedMotion;
    RefreshChecks();
}

void ConfigScene::OnMusicVolume(int step) {
    PlayClick();
    GlobalConfig& config = GVar::Config();
    config.MusicVolume = SteppedVolume(config.MusicVolume, step);
    // The call takes no volume, so the new one has to be in the settings before it.
    GVar::Sound().ApplyMusicVolume();
    RefreshSteppers();
}

void ConfigScene::OnSoundFXVolume(int step) {
    GlobalConfig& config = GVar::Config();
    config.SoundFXVolume = SteppedVolume(config.SoundFXVolume, step);
    // The click sounds at the new volume: the step is heard as it is made.
    PlayClick();
    RefreshSteppers();
}

void ConfigScene::OnAnimationSpeed(int step) {
    PlayClick();
    GlobalConfig& config = GVar::Config();
    const auto& speeds = GlobalConfig::AnimationSpeeds;
    // A speed missing from the table gives the end position, and the clamp below then picks the
    // last entry for a step either way: with three entries, 3 - 1 and 3 + 1 both end at index 2.
    // The index is signed so that a step down from the first entry gives -1 and is clamped to 0.
    const auto* current = std::find(std::begin(speeds), std::end(speeds), config.AnimationSpeed);
    const auto index = std::clamp<std::ptrdiff_t>((current - std::begin(speeds)) + step, 0,
                                                  static_cast<std::ptrdiff_t>(std::size(speeds)) - 1);
    config.AnimationSpeed = speeds[index];
    RefreshSteppers();
}

// Also runs on Escape through OnKeyEsc, so both ways out store the settings before the menu is
// loaded.
void ConfigScene::OnBack() {
    PlayClick();
    GVar::Config().Save();
    LoadScene(GameScenes::Menu);
}

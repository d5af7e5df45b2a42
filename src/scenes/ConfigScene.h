#pragma once

#include "scenes/SceneController.h"

class CheckButton;
class LanguageSelect;
class ValueStepper;

// The settings: music and sound effects switches with their volumes, the
// animation speed, reduced motion, vibration, whether the next run opens with
// the tutorial (so a tutorial dismissed for good can be had again), and the
// language; leaving stores the settings.
class ConfigScene : public SceneController {
public:
    void OnBGM();
    void OnSoundFX();
    void OnVibration();
    void OnTutorial();
    void OnReducedMotion();
    void OnMusicVolume(int step);
    void OnSoundFXVolume(int step);
    void OnAnimationSpeed(int step);
    void OnBack();
    void RefreshButtonTexts();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnKeyEsc() override { OnBack(); }

private:
    void RefreshChecks();
    void RefreshSteppers();

    CheckButton* m_bgm = nullptr;
    CheckButton* m_soundFX = nullptr;
    CheckButton* m_vibration = nullptr;
    CheckButton* m_tutorial = nullptr;
    CheckButton* m_reducedMotion = nullptr;
    ValueStepper* m_musicVolume = nullptr;
    ValueStepper* m_soundFXVolume = nullptr;
    ValueStepper* m_animationSpeed = nullptr;
    LanguageSelect* m_language = nullptr;
};

#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

#include <optional>
#include <string>

class Image;
class SceneObject;
class Text;

// The one-line message banner: shown at full opacity for the asked time, then
// faded out over FadeOutSec and hidden. Show and Hide switch its own object on
// and off, so put it on an object of its own ("Prefabs/Main/SystemMessage" is
// one): a background image on that object and a text below it.
class SystemMessage : public Component {
public:
    float FadeOutSec = 0.3f;

    // At the banner's own place.
    void Show(const std::string& text, Color color, float showSec);
    // Just above `area` (a dialog's box), so that it covers none of it.
    void ShowAbove(const SceneObject& area, const std::string& text, Color color, float showSec);
    void Hide();

    float RemainSec() const { return m_remainSec; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    Image* m_background = nullptr;
    Text* m_text = nullptr;
    float m_backgroundAlpha = 1.0f;
    float m_textAlpha = 1.0f;
    float m_remainSec = 0.0f;
    std::optional<Vector2> m_home;
};

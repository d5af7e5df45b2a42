#pragma once

#include "engine/Component.h"

#include <vector>

class Button;
class Image;
class Text;
class Toggle;

// The how-to-play sheet of the play screen: a picture, the numbered texts
// "Text1", "Text2", ... (as many as the sheet has), a close control and the
// "do not show again" toggle, whose choice is stored in the settings.
class Tutorial : public Component {
public:
    void Show();
    void Hide();
    bool IsVisible() const;
    void OnClose();

    const std::vector<Text*>& Texts() const { return m_texts; }
    Toggle* DoNotShowAgain() const { return m_doNotShowAgain; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Image* m_image = nullptr;
    std::vector<Text*> m_texts;
    Button* m_touch = nullptr;
    Button* m_close = nullptr;
    Toggle* m_doNotShowAgain = nullptr;
};

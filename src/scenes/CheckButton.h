#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

#include <string_view>

class Button;
class Image;
class Text;

// A button with a check mark: the child image "Check" shows OnImage or
// OffImage, the child text "Text" is the label. Sits beside the Button.
class CheckButton : public Component {
public:
    SpriteRef OnImage;
    SpriteRef OffImage;

    void SetText(std::string_view text);
    void SetCheck(bool on);
    bool IsChecked() const { return m_on; }
    Button* GetButton() const;

protected:
    void OnCreate() override;

private:
    Image* m_check = nullptr;
    Text* m_text = nullptr;
    bool m_on = false;
};

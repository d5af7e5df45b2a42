#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>

class Button;
class Text;

// One button of the result dialog: a caption ("Text") and a second line ("Subject").
class ResultButton : public Component {
public:
    void Init();
    void SetText(const std::string& text);
    void SetSubject(const std::string& text);
    // Replaces every earlier listener by `callback`.
    void SetClickListener(std::function<void()> callback);
    void SetEnable(bool on);

    Button* GetButton() const { return m_button; }
    Text* Caption() const { return m_text; }
    Text* Subject() const { return m_subject; }

protected:
    void OnCreate() override { Init(); }

private:
    Button* m_button = nullptr;
    Text* m_text = nullptr;
    Text* m_subject = nullptr;
};

#pragma once

#include "data/DataSkill.h"
#include "engine/Component.h"
#include "panels/LanguageWatch.h"

class Button;
class Image;
class Text;

// The description of a skill, shown while its slot is held down on the play
// screen and from the hero list of hero selection: the skill's icon and its
// tooltip text in the current language. Both its close control and the
// full-screen touch area close it.
class SkillTooltip : public Component {
public:
    // Finds "Icon", "Text", "Close" and "Touch"; runs once.
    void Init();
    void SetData(const DataSkill& data);
    void Show();
    void Hide();
    bool IsVisible() const;
    // The close controls: a click, then hidden.
    void OnClose();

    const DataSkill* Data() const { return m_data.get(); }
    Text* TooltipText() const { return m_text; }

protected:
    void OnCreate() override { Init(); }
    void OnUpdate() override;

private:
    void RefreshText();

    bool m_initialized = false;
    Image* m_image = nullptr;
    Text* m_text = nullptr;
    Button* m_close = nullptr;
    Button* m_touch = nullptr;
    std::shared_ptr<const DataSkill> m_data;
    LanguageWatch m_language;
};

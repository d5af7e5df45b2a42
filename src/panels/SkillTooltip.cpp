#include "panels/SkillTooltip.h"

#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataLoader.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void SkillTooltip::Init() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    m_image = SceneObjectUtil::FindComponentInChildren<Image>(this, "Icon");
    m_text = SceneObjectUtil::FindComponentInChildren<Text>(this, "Text");
    m_close = SceneObjectUtil::FindComponentInChildren<Button>(this, "Close");
    m_touch = SceneObjectUtil::FindComponentInChildren<Button>(this, "Touch");
    for (Button* button : {m_close, m_touch}) {
        if (button) {
            button->onClick.Add([this] { OnClose(); });
        }
    }
}

void SkillTooltip::SetData(const DataSkill& data) {
    Init();
    // A copy: the record stays readable after the tables are reloaded in another language.
    m_data = std::make_shared<DataSkill>(data);
    if (m_image) {
        m_image->sprite = data.SpriteNormal;
    }
    RefreshText();
}

// The text by the record's tooltip id in the tables loaded now, so that it
// follows a change of language; the linked text when the id is not found.
// Its {0} is the skill's recharge in turns.
void SkillTooltip::RefreshText() {
    if (!m_text || !m_data) {
        return;
    }
    const DataLoader& data = GVar::Data();
    DataTooltipRef tooltip = data.Tooltips ? data.Tooltips->Find(m_data->tooltip) : nullptr;
    if (!tooltip) {
        tooltip = m_data->Tooltip;
    }
    // The recharge is the record's own: the figure the skill's slot counts to.
    m_text->text = tooltip ? TextFormat::Format(tooltip->text, m_data->cool_turn) : "";
}

void SkillTooltip::OnUpdate() {
    if (m_language.Changed()) {
        RefreshText();
    }
}

void SkillTooltip::Show() {
    Init();
    UIUtil::SetVisible(*this, true);
}

void SkillTooltip::Hide() { UIUtil::SetVisible(*this, false); }

bool SkillTooltip::IsVisible() const { return UIUtil::IsVisible(*this); }

void SkillTooltip::OnClose() {
    GVar::Sound().PlayClick(false);
    Hide();
}

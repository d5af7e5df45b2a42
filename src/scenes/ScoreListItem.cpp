#include "scenes/ScoreListItem.h"

#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "online/ScoreUnit.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void ScoreListItem::OnCreate() {
    FindChildren();
    if (auto* button = SceneObjectUtil::FindComponentInChildren<Button>(this, "Button")) {
        button->onClick.Add([this] { OnButtonClick(); });
    }
}

// Rows are filled right after they are made, which may be before their creation hooks ran.
void ScoreListItem::FindChildren() {
    if (m_found) {
        return;
    }
    m_found = true;
    m_portrait = SceneObjectUtil::FindComponentInChildren<Image>(this, "Portrait");
    m_rank = SceneObjectUtil::FindComponentInChildren<Text>(this, "Rank");
    m_score = SceneObjectUtil::FindComponentInChildren<Text>(this, "Score");
    m_name = SceneObjectUtil::FindComponentInChildren<Text>(this, "Name");
    if (m_name) {
        m_nameColor = m_name->color;
    }
}

void ScoreListItem::OnButtonClick() { GVar::Sound().PlayClick(false); }

void ScoreListItem::SetScore(const ScoreUnit& unit, bool isMe) {
    FindChildren();
    if (m_portrait) {
        m_portrait->sprite =
            GetWorld().Resources().LoadSprite(TextFormat::Format("Sprites/Score/Character{0}", unit.character));
        UIUtil::SetVisible(*m_portrait, m_portrait->sprite != nullptr);
    }
    if (m_rank) {
        m_rank->text = unit.rank > 0 ? TextFormat::Format("#{0}", unit.rank) : std::string("???");
    }
    if (m_score) {
        m_score->text = std::to_string(unit.score);
    }
    if (m_name) {
        m_name->text = unit.name;
        m_name->color = isMe ? Color::White() : m_nameColor;
    }
}

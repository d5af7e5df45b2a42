/*
 * Fills one ranking row from a score and opens its run on a tap. SetScore writes the texts, the
 * portrait and the name's colour and keeps the run id, which a later tap hands to the screen's
 * SharedRunOpener. Both SetScore and the creation hook go through FindChildren, so either may come
 * first.
 */
#include "scenes/ScoreListItem.h"

#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "data/DataTextGroup.h"
#include "online/ScoreUnit.h"
#include "scenes/SharedRunOpener.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

#include <algorithm>
#include <string_view>

void ScoreListItem::OnCreate() {
    FindChildren();
    if (auto* button = SceneObjectUtil::FindComponentInChildren<Button>(this, "Button")) {
        button->onClick.Add([this] { OnButtonClick(); });
    }
}

// Rows are filled right after they are made, which may be before their creation hooks ran.
void ScoreListItem::FindChildren() {
    // The lookup must run once: a second pass after SetScore has painted the player's name white
    // would store white as the template's colour.
    if (m_found) {
        return;
    }
    m_found = true;
    m_portrait = SceneObjectUtil::FindComponentInChildren<Image>(this, "Portrait");
    m_rank = SceneObjectUtil::FindComponentInChildren<Text>(this, "Rank");
    m_score = SceneObjectUtil::FindComponentInChildren<Text>(this, "Score");
    m_name = SceneObjectUtil::FindComponentInChildren<Text>(this, "Name");
    m_watch = SceneObjectUtil::FindComponentInChildren<Text>(this, "Watch");
    if (m_name) {
        m_nameColor = m_name->color;
    }
}

void ScoreListItem::OnButtonClick() {
    GVar::Sound().PlayClick(false);
    // A row without a run still gives its click sound but opens nothing.
    if (m_runId.empty()) {
        return;
    }
    if (auto* opener = UIUtil::FindDialog<SharedRunOpener>(GetWorld())) {
        opener->Open(m_runId);
    }
}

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
    m_runId = unit.runId;
    if (m_watch) {
        m_watch->text = m_runId.empty() ? "" : GVar::Texts().Find("ranking_watch");
    }
    if (m_name) {
        m_name->text = ShownName(unit.name);
        m_name->color = isMe ? Color::White() : m_nameColor;
    }
}

std::string ScoreListItem::ShownName(const std::string& name) {
    // Walks the UTF-8 letters, weighing each; remembers where the text may be cut.
    constexpr std::string_view kMore = "...";
    // Room is kept for the dots: 26 - 3 = 23.
    constexpr int kCutWidth = kNameWidth - static_cast<int>(kMore.size());
    int width = 0;
    std::size_t cut = std::string::npos;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte tells the letter's length. A stray continuation byte (0x80 to 0xBF) counts
        // as one byte, so the loop moves on even in broken text.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Three- and four-byte letters (Hangul, CJK) are about twice as wide as Latin ones.
        width += length >= 3 ? 2 : 1;
        i += length;
        // With 14 Hangul letters the cut stops after the 11th (width 22, 33 bytes); the 14th
        // brings the width to 28, so 11 letters and "..." are returned. A name exactly 26 wide is
        // never cut.
        if (width <= kCutWidth) {
            // A last letter whose bytes are incomplete would put i past the end of the name.
            cut = std::min(i, name.size());
        }
        if (width > kNameWidth) {
            return name.substr(0, cut == std::string::npos ? 0 : cut) + std::string(kMore);
        }
    }
    return name;
}

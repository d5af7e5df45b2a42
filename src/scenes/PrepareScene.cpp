/*
 * Runs hero selection around the list's selected entry. Each fixed step reads that entry again to
 * refresh the gold and the label on Go, and a press on Go reads the same lock state to choose
 * between the purchase question and the game. Nothing about the selection is stored here, so label
 * and action follow the list.
 */
#include "scenes/PrepareScene.h"

#include "core/GVar.h"
#include "core/PlayerAsset.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "panels/SkillTooltip.h"
#include "scenes/CharacterInfoPanel.h"
#include "scenes/CharacterListPanel.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void PrepareScene::OnCreate() {
    SceneController::OnCreate();
    m_list = UIUtil::FindDialog<CharacterListPanel>(GetWorld());
    m_go = SceneObjectUtil::FindComponentInChildren<Button>(this, "Go");
    if (m_go) {
        m_go->onClick.Add([this] { OnGoClicked(); });
        // Searched below the button and not the whole screen, because other controls may have a
        // child called "Text" too.
        m_goText = SceneObjectUtil::FindComponentInChildren<Text>(m_go, "Text");
    }
    if (auto* exit = SceneObjectUtil::FindComponentInChildren<Button>(this, "Exit")) {
        exit->onClick.Add([this] { OnExitClicked(); });
    }
    m_goldAssetText = SceneObjectUtil::FindComponentInChildren<Text>(this, "GoldAssetText");
    m_skillTooltip = UIUtil::FindDialog<SkillTooltip>(GetWorld());
    if (m_skillTooltip) {
        m_skillTooltip->Hide();
    }
    m_mainDialog = UIUtil::FindDialog<MainDialog>(GetWorld());
    if (m_mainDialog) {
        m_mainDialog->Hide();
    }
}

void PrepareScene::OnStart() {
    if (m_goText) {
        // A first label until a fixed step finds a selected hero.
        m_goText->text = GVar::Texts().Find("prepare_go");
    }
    ShowGold();
}

void PrepareScene::ShowGold() {
    if (m_goldAssetText) {
        m_goldAssetText->text = std::to_string(GVar::PlayerAsset().GetGold());
    }
}

void PrepareScene::UpdateButtonText() {
    // A gold unlock changes the gold while the screen is open.
    ShowGold();
    const CharacterInfoPanel* info = m_list ? m_list->GetSelectedInfo() : nullptr;
    // Without a selection the label keeps its last text.
    if (!info || !m_goText) {
        return;
    }
    m_goText->text = GVar::Texts().Find(info->IsLocked() ? "prepare_buy" : "prepare_go");
}

void PrepareScene::OnGoClicked() {
    PlayClick();
    const CharacterInfoPanel* info = m_list ? m_list->GetSelectedInfo() : nullptr;
    // Only a selected hero that is locked is stopped here; with no selection the game is entered.
    if (info && info->IsLocked()) {
        if (m_mainDialog) {
            m_mainDialog->SetGoldBuy(info->HeroType(), info->Data->gold, GVar::PlayerAsset().GetGold());
            m_mainDialog->Show();
        }
        // Returns even when there is no dialog to show, so a locked hero never gets into the game
        // through this button.
        return;
    }
    EnterGame();
}

void PrepareScene::EnterGame() { LoadScene(GameScenes::Main); }

void PrepareScene::OnExitClicked() {
    PlayClick();
    LoadScene(GameScenes::Menu);
}

void PrepareScene::OnKeyEsc() {
    PlayClick();
    // Each press closes one layer: the dialog first, then the tooltip, and the menu loads only
    // when neither is open.
    if (m_mainDialog && m_mainDialog->IsVisible()) {
        m_mainDialog->Hide();
        return;
    }
    if (m_skillTooltip && m_skillTooltip->IsVisible()) {
        m_skillTooltip->Hide();
        return;
    }
    LoadScene(GameScenes::Menu);
}

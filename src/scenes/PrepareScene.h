#pragma once

#include "scenes/SceneController.h"

class Button;
class CharacterListPanel;
class MainDialog;
class SkillTooltip;
class Text;

// Hero selection: the snapping hero list, the gold the player holds, and Go,
// which enters the game with the selected hero or, for a locked hero, offers
// to unlock it for gold.
class PrepareScene : public SceneController {
public:
    void OnGoClicked();
    void OnExitClicked();
    void EnterGame();
    // Labels Go for the selected hero: buy when it is locked, go otherwise.
    void UpdateButtonText();

    CharacterListPanel* HeroList() const { return m_list; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override { UpdateButtonText(); }
    void OnKeyEsc() override;

private:
    void ShowGold();

    CharacterListPanel* m_list = nullptr;
    Button* m_go = nullptr;
    Text* m_goText = nullptr;
    Text* m_goldAssetText = nullptr;
    MainDialog* m_mainDialog = nullptr;
    SkillTooltip* m_skillTooltip = nullptr;
};

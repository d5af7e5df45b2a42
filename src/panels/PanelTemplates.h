#pragma once

class CardInfoDialog;
class InventoryPanel;
class ResultDialog;
class SceneObject;
class ScorePanel;
class SkillPanel;
class SkillTooltip;

// Builds the play screen's panels and dialogs in code for the 720 x 1280
// portrait canvas, each with the child names its component looks for.
// Objects are built active; screens hide their dialogs when they start.
// The layout keeps the board in the middle, the run's numbers above it and
// every control the thumb uses below it, with tap targets of at least 96
// canvas pixels.
class PanelTemplates {
public:
    PanelTemplates() = delete;

    static constexpr float kScorePanelHeight = 280.0f;
    static constexpr float kInventoryHeight = 130.0f;
    static constexpr float kSkillPanelHeight = 150.0f;
    static constexpr int kSkillSlotCount = 3;

    // The top strip: level, turn, score, gold, best scores and the pause (exit) button.
    static ScorePanel& BuildScorePanel(SceneObject& parent);
    // The bottom strip: "Skill1" to "Skill3".
    static SkillPanel& BuildSkillPanel(SceneObject& parent);
    // Above the skills: "Slot1" to "Slot3".
    static InventoryPanel& BuildInventoryPanel(SceneObject& parent);
    static CardInfoDialog& BuildCardInfoDialog(SceneObject& parent);
    // A full-screen sheet: a shade that closes it on a tap, and a box with
    // the skill's icon, its description and a close button.
    static SkillTooltip& BuildSkillTooltip(SceneObject& parent);
    static ResultDialog& BuildResultDialog(SceneObject& parent);

private:
    static void BuildSkillSlot(SceneObject& panel, int number, float x);
    static void BuildInventorySlot(SceneObject& panel, int number, float x);
    static void BuildResultButton(SceneObject& box, const char* name, float x, float y);
};

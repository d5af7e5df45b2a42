#pragma once

class SceneObject;
class SkillTooltip;

// Builds the play screen's panels and dialogs in code for the 720 x 1280
// portrait canvas, each with the child names its component looks for.
// Objects are built active; screens hide their dialogs when they start.
class PanelTemplates {
public:
    PanelTemplates() = delete;

    // A full-screen sheet: a shade that closes it on a tap, and a box with
    // the skill's icon, its description and a close button.
    static SkillTooltip& BuildSkillTooltip(SceneObject& parent);
};

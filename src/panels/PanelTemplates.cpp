#include "panels/PanelTemplates.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "panels/PanelKit.h"
#include "panels/SkillTooltip.h"
#include "ui/UIUtil.h"

#include <string>

namespace {

// A full-screen shade that catches every tap behind a dialog.
Button& AddShade(SceneObject& dialog) {
    SceneObject& touch = PanelKit::AddStretch(dialog, "Touch");
    touch.AddComponent<Image>().color = PanelKit::kShadeColor;
    return touch.AddComponent<Button>();
}

}  // namespace

SkillTooltip& PanelTemplates::BuildSkillTooltip(SceneObject& parent) {
    SceneObject& root = PanelKit::AddStretch(parent, "SkillTooltip");
    AddShade(root);
    SceneObject& box = PanelKit::AddBox(root, "Box", {0.0f, 0.0f}, {620.0f, 560.0f});
    PanelKit::SetBackground(box, PanelKit::kDialogColor);
    PanelKit::AddImage(box, "Icon", {0.0f, 170.0f}, {160.0f, 160.0f});
    Text& text = PanelKit::AddText(box, "Text", {0.0f, -20.0f}, {560.0f, 200.0f});
    text.wrap = true;
    Button& close = PanelKit::AddButton(box, "Close", {0.0f, -200.0f}, {280.0f, PanelKit::kTapSize});
    UIUtil::SetText(close, std::string("X"));
    return root.AddComponent<SkillTooltip>();
}

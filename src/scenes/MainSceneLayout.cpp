#include "scenes/MainSceneLayout.h"

#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "panels/Frame.h"
#include "panels/PanelKit.h"
#include "panels/PanelTemplates.h"
#include "scenes/DialogLayouts.h"
#include "scenes/MainScene.h"
#include "stage/PlayScreenBuilder.h"

namespace {

// Moves the child `name` of `root` to the end of the drawing order.
void ToTop(SceneObject& root, const char* name) {
    if (SceneObject* child = root.FindChild(name)) {
        child->SetSiblingIndex(static_cast<int>(root.ChildCount()) - 1);
    }
}

}  // namespace

void MainSceneLayout::Build(SceneObject& root) {
    root.Rect() = RectTransform::Stretch();
    root.AddComponent<Image>().color = PanelKit::kPanelColor;
    PlayScreenBuilder::Parts parts;
    parts.panels = [](SceneObject& screen) {
        PanelTemplates::BuildScorePanel(screen);
        PanelTemplates::BuildInventoryPanel(screen);
        PanelTemplates::BuildSkillPanel(screen);
    };
    parts.dialogs = [](SceneObject& screen) {
        PanelTemplates::BuildCardInfoDialog(screen);
        PanelTemplates::BuildSkillTooltip(screen);
        PanelTemplates::BuildResultDialog(screen);
        DialogLayouts::BuildTutorial(screen);
        DialogLayouts::BuildMainDialog(screen);
    };
    PlayScreenBuilder::BuildInto(root, parts);
    root.AddComponent<Frame>();
    // The banners speak over every dialog (a shared result says so over the result dialog).
    ToTop(root, "SystemMessage");
    ToTop(root, "ImageMessage");

    SceneObject& shade = PanelKit::AddStretch(root, "ResumeShade");
    shade.AddComponent<Image>().color = PanelKit::kShadeColor;
    PanelKit::AddText(shade, "Text", {0.0f, 0.0f}, {640.0f, 120.0f}, PanelKit::kTitleFont, PanelKit::kAccentColor);
    root.AddChild("MainScene").AddComponent<MainScene>();
}

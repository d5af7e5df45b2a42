#pragma once

class SceneObject;

// The layouts of the dialogs and sheets the screens share. Each adds its
// object under `parent` (the screen's root, so it covers the whole canvas)
// and answers it; the screen's controller finds and hides it.
class DialogLayouts {
public:
    DialogLayouts() = delete;

    // The yes/no dialog "MainDialog" with its MainDialog component.
    static SceneObject& BuildMainDialog(SceneObject& parent);
    // The first-launch language dialog "LanguageDialog": the language
    // drop-down "Language", the confirm control "Apply" and the close control "Close".
    static SceneObject& BuildLanguageDialog(SceneObject& parent);
    // The tutorial sheet "Tutorial": "Image", "Text1" to "Text5", "Touch",
    // "DoNotShowAgain" and "Close".
    static SceneObject& BuildTutorial(SceneObject& parent);
    // The status line "VersionStatus" along the bottom edge.
    static SceneObject& BuildStatusLine(SceneObject& parent);
    // A close control (a cross) in the top-right corner of `box`.
    static void AddCloseButton(SceneObject& box);
};

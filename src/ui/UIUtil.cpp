/*
 * Changes controls by walking a scene object's components and, for the interactable flag, its
 * children too, writing each field directly. The component overloads only forward to the object
 * versions. Nothing is remembered between calls, so a former alpha or flag cannot be restored from
 * here.
 */
#include "ui/UIUtil.h"

#include "engine/ComponentCast.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

#include <vector>

void UIUtil::ToggleVisible(SceneObject& object) { object.SetActive(!object.IsActiveSelf()); }

void UIUtil::ToggleVisible(const Component& component) { ToggleVisible(component.Object()); }

namespace {

// Sets the flag while walking, so a call gathers nothing on the heap.
void SetInteractable(const SceneObject& object, bool on) {
    for (const auto& component : object.Components()) {
        if (auto* selectable = ComponentCast<Selectable>(component.get())) {
            selectable->interactable = on;
        }
    }
    // An inactive child is skipped with its whole subtree, so controls hidden now keep their old
    // flag and need another call once shown. The starting object's own active flag is not checked.
    for (const auto& child : object.Children()) {
        if (child->IsActiveSelf()) {
            SetInteractable(*child, on);
        }
    }
}

}  // namespace

void UIUtil::SetEnable(SceneObject& object, bool on) { SetInteractable(object, on); }

void UIUtil::SetEnable(const Component& component, bool on) { SetEnable(component.Object(), on); }

void UIUtil::SetAlpha(SceneObject& object, float alpha) {
    for (const auto& component : object.Components()) {
        if (auto* graphic = ComponentCast<Graphic>(component.get())) {
            graphic->color.a = alpha;
        }
    }
}

void UIUtil::SetAlpha(const Component& component, float alpha) { SetAlpha(component.Object(), alpha); }

void UIUtil::SetText(SceneObject& button, std::string_view text) {
    if (auto* label = button.GetComponentInChildren<Text>()) {
        label->text = text;
    }
}

void UIUtil::SetText(const Component& button, std::string_view text) { SetText(button.Object(), text); }

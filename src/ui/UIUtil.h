#pragma once

#include "engine/World.h"

#include <string_view>
#include <vector>

// Helpers for showing, enabling and fading controls. Each takes either a
// scene object or a component, which stands for its scene object.
class UIUtil {
public:
    UIUtil() = delete;

    // The object's own active flag, whatever its parents' flags are. Inline:
    // the board asks every card every turn.
    static bool IsVisible(const SceneObject& object) { return object.IsActiveSelf(); }
    static bool IsVisible(const Component& component) { return IsVisible(component.Object()); }
    static void SetVisible(SceneObject& object, bool on) { object.SetActive(on); }
    static void SetVisible(const Component& component, bool on) { SetVisible(component.Object(), on); }
    static void ToggleVisible(SceneObject& object);
    static void ToggleVisible(const Component& component);

    // Makes every selectable control on the object and its active children interactive or not.
    static void SetEnable(SceneObject& object, bool on);
    static void SetEnable(const Component& component, bool on);

    // Sets the alpha of every graphic on the object itself (not its children), keeping its colour.
    static void SetAlpha(SceneObject& object, float alpha);
    static void SetAlpha(const Component& component, float alpha);

    // Puts `text` into the first text found on the button or under it; nothing when there is none.
    static void SetText(SceneObject& button, std::string_view text);
    static void SetText(const Component& button, std::string_view text);

    // The one component of kind T in the loaded scenes, active or not; none
    // when there is none or more than one. Screens find their dialogs, which
    // are usually hidden, this way.
    template <typename T>
    static T* FindDialog(const World& world) {
        const std::vector<T*> found = world.FindAll<T>();
        return found.size() == 1 ? found.front() : nullptr;
    }
};

#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <span>
#include <string_view>

// Look-ups and clean-up in the scene tree. Each takes either a scene object or
// a component, which stands for its scene object; either may be none.
class SceneObjectUtil {
public:
    SceneObjectUtil() = delete;

    // `parent` itself when its name matches exactly, otherwise the first
    // descendant whose name matches ignoring letter case, depth first (each
    // child tested before its own children); none when nothing matches.
    static SceneObject* FindObjectInChildren(SceneObject* parent, std::string_view name);
    static SceneObject* FindObjectInChildren(const Component* parent, std::string_view name);

    // FindObjectInChildren for every name at once, in one walk of the tree:
    // found[i] becomes what FindObjectInChildren(parent, names[i]) returns.
    // `found` must be as long as `names`.
    static void FindObjectsInChildren(SceneObject* parent, std::span<const std::string_view> names,
                                      std::span<SceneObject*> found);

    // The T on the object FindObjectInChildren finds, or none.
    template <typename T>
    static T* FindComponentInChildren(SceneObject* parent, std::string_view name) {
        SceneObject* found = FindObjectInChildren(parent, name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    template <typename T>
    static T* FindComponentInChildren(const Component* parent, std::string_view name) {
        return FindComponentInChildren<T>(parent ? &parent->Object() : nullptr, name);
    }

    // Destroys every child, last to first (completed at the end of the frame),
    // and detaches them at once, so the parent has no children from now on.
    static void RemoveChildren(SceneObject* parent);
    static void RemoveChildren(const Component* parent);
};

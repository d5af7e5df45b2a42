#include "ui/SceneObjectUtil.h"

#include <algorithm>
#include <cctype>

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

SceneObject* SceneObjectUtil::FindObjectInChildren(SceneObject* parent, std::string_view name) {
    if (!parent || parent->Name() == name) {
        return parent;
    }
    for (const auto& child : parent->Children()) {
        if (EqualsIgnoringCase(child->Name(), name)) {
            return child.get();
        }
        if (SceneObject* found = FindObjectInChildren(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* SceneObjectUtil::FindObjectInChildren(const Component* parent, std::string_view name) {
    return FindObjectInChildren(parent ? &parent->Object() : nullptr, name);
}

void SceneObjectUtil::RemoveChildren(SceneObject* parent) {
    if (!parent) {
        return;
    }
    const auto& children = parent->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->Destroy();
    }
    parent->DetachChildren();
}

void SceneObjectUtil::RemoveChildren(const Component* parent) { RemoveChildren(parent ? &parent->Object() : nullptr); }

#include "ui/SceneObjectUtil.h"

#include <algorithm>

namespace {

// ASCII case folding, as tolower does in the "C" locale the program runs in,
// without a library call per character (card trees are searched by name often).
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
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

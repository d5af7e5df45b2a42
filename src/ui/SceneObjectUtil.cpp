/*
 * Searches the scene tree by name and removes children. The single search recurses and stops at
 * the first match; the search for several names fills one slot per name in a shared walk and stops
 * once the count of unfound names reaches zero. Both compare the starting object exactly and its
 * descendants without regard to case. The component overloads pass on the component's object, or
 * null.
 */
#include "ui/SceneObjectUtil.h"

#include <algorithm>

namespace {

// ASCII case folding, as tolower does in the "C" locale the program runs in,
// without a library call per character (card trees are searched by name often).
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Given both ends, std::equal also compares the lengths, so a name does not match a longer one
// that starts with it.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// Pre-order, as FindObjectInChildren searches; `missing` counts the names still unfound.
void FillByName(const SceneObject& parent, std::span<const std::string_view> names, std::span<SceneObject*> found,
                std::size_t& missing) {
    for (const auto& child : parent.Children()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // A filled slot is left alone, which keeps the first match in walk order. The loop
            // does not stop at a match, so a name listed twice gets the same object in both slots.
            if (!found[i] && EqualsIgnoringCase(child->Name(), names[i])) {
                found[i] = child.get();
                --missing;
            }
        }
        if (missing == 0) {
            return;
        }
        FillByName(*child, names, found, missing);
        if (missing == 0) {
            return;
        }
    }
}

}  // namespace

SceneObject* SceneObjectUtil::FindObjectInChildren(SceneObject* parent, std::string_view name) {
    // A null parent is returned as it is, which gives the caller null. In the recursion this exact
    // test cannot succeed, as the child has just failed the looser one.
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

void SceneObjectUtil::FindObjectsInChildren(SceneObject* parent, std::span<const std::string_view> names,
                                            std::span<SceneObject*> found) {
    std::size_t missing = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With no parent every slot is still written, as null, so stale pointers in `found` do not
        // survive.
        found[i] = parent && parent->Name() == names[i] ? parent : nullptr;
        missing += found[i] ? 0 : 1;
    }
    if (parent && missing > 0) {
        FillByName(*parent, names, found, missing);
    }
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
    // Detaching comes after the loop, which is still walking the parent's own child list.
    parent->DetachChildren();
}

void SceneObjectUtil::RemoveChildren(const Component* parent) { RemoveChildren(parent ? &parent->Object() : nullptr); }

#pragma once

#include "engine/BlockRecycler.h"
#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/RectTransform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class TemplatePool;
class World;

// A node of the scene tree: a name, ordered children (drawing order: later
// children are drawn on top), an active flag, a rectangle and components.
// Objects are created by the world (directly, from templates, by scenes) and
// destroyed at the end of the frame in which Destroy was called.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Objects come and go with the scene trees; their blocks are recycled.
    static void* operator new(std::size_t size) { return BlockRecycler::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockRecycler::Free(block, size); }
    // A new object outside any tree, owned the way the scene layer owns every object.
    static std::shared_ptr<SceneObject> Make(World& world, std::string name);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) {
        m_name = std::move(name);
        m_renamed = true;
    }
    World& GetWorld() const { return m_world; }

    // Hierarchy.
    SceneObject* Parent() const { return m_parent; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return m_children; }
    std::size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(std::size_t index) const;
    // Creates a child at the end of the child list.
    SceneObject& AddChild(std::string name);
    // Moves this object under `parent` (at the end of its children), or to the scene root when null.
    void SetParent(SceneObject* parent);
    // Detaches every child at once; they stay alive for whoever still holds them.
    std::vector<std::shared_ptr<SceneObject>> DetachChildren();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // The first direct child with exactly this name.
    SceneObject* FindChild(std::string_view name) const;

    // Activation: an object is active in the hierarchy when it and all its parents are active.
    bool IsActiveSelf() const { return m_active; }
    bool IsActiveInHierarchy() const {
        return m_activeVersion == *m_hierarchyVersion ? m_activeInHierarchy : RefreshActiveInHierarchy();
    }
    void SetActive(bool active);

    // The rectangle relative to the parent, and the resolved one on the canvas.
    RectTransform& Rect() { return m_rect; }
    const RectTransform& Rect() const { return m_rect; }
    ::Rect WorldRect() const;
    Vector2 WorldScale() const;

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // A kind without frame hooks never enters the passes nor waits for a start.
        constexpr std::uint8_t hooks = Component::HookMaskOf<T>();
        component->Component::m_hooks =
            component->HasFrameHooks() ? hooks : static_cast<std::uint8_t>(hooks & ~Component::kFrameHooks);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : m_components) {
            if (auto* typed = ComponentCast<T>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // The first T on this object or, depth first, any descendant (active or not).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (auto* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : m_children) {
            if (!includeInactive && !child->IsActiveSelf()) {
                continue;
            }
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        for (const auto& component : m_components) {
            if (auto* typed = ComponentCast<T>(component.get())) {
                out.push_back(typed);
            }
        }
        for (const auto& child : m_children) {
            if (includeInactive || child->IsActiveSelf()) {
                child->GetComponentsInChildren(out, includeInactive);
            }
        }
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Destruction is deferred to the end of the frame.
    void Destroy();
    // Destroys the object now: it leaves the tree and its destroy hooks run at once.
    void DestroyImmediate();
    // DestroyImmediate, after which the tree of a template instance goes back
    // to its template's pool instead of being freed: once nothing holds it any
    // more (at the end of the frame at the earliest), and when it still has
    // the template's shape, the next Instantiate of that template takes it.
    // Components added after the template was built are freed then.
    void DestroyForReuse();
    bool IsDestroyed() const { return m_destroyRequested; }
    // Keeps this root object alive across scene changes.
    void DontDestroyOnLoad();
    bool IsPersistent() const;

    // True once the object is part of the world (not a template under construction).
    bool IsLive() const { return m_live; }

private:
    friend class Component;
    friend class TemplatePool;
    friend class World;

    // What the owners of an object do when the last of them lets go: a
    // released template instance goes to its pool, an object of a pooled
    // tree stays with the pool, any other object is deleted.
    struct Disposer {
        void operator()(SceneObject* object) const noexcept;
    };

    // Keeps an object from being disposed of while the destroy hooks of its
    // subtree run, should they let go of its last owner: it is disposed of
    // when the pin goes. Only the destroy walk uses it, whose hooks end the
    // object's life anyway, so nothing there needs a share of it. The
    // activation walks hold a share of each child instead: a hook there may
    // start a sequence, reparent or destroy, which takes shared_from_this(),
    // and that fails once the last owner has gone.
    class Pin {
    public:
        explicit Pin(SceneObject& object) : m_object(object) { ++m_object.m_pins; }
        ~Pin();
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;
        SceneObject* operator->() const { return &m_object; }

    private:
        SceneObject& m_object;
    };

    void Attach(std::unique_ptr<Component> component);
    // Works out whether the object is active in the hierarchy and caches it for the world's version.
    bool RefreshActiveInHierarchy() const;
    // Runs the creation and enable hooks of live, active objects of this subtree.
    void Awaken();
    void NotifyEnabled(bool enabled);
    void RunDestroyHooks();
    void MarkLive();
    // Takes `child` out of the child list and hands back the list's owner of it.
    std::shared_ptr<SceneObject> RemoveChild(const SceneObject* child);
    // Takes this object out of its parent's child list, or out of the
    // world's roots, and hands back the owner that held it there; a share
    // of it when neither did. Moving that owner saves taking a share and
    // dropping the list's owner.
    std::shared_ptr<SceneObject> TakeFromParent();
    // Every change to the child list goes through here or sets the mark itself.
    void ChildrenChanged() { m_reshaped = true; }

    World& m_world;
    // The world's hierarchy version, read here so that a cached activation is checked inline.
    const std::uint64_t* m_hierarchyVersion;
    std::string m_name;
    SceneObject* m_parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    RectTransform m_rect;
    bool m_active = true;
    mutable bool m_activeInHierarchy = false;  // cached for m_activeVersion of the world
    mutable std::uint64_t m_activeVersion = 0;
    bool m_live = false;
    bool m_destroyRequested = false;
    bool m_destroyHooksRun = false;
    // A component of this object started a sequence, which its destruction stops.
    bool m_startedSequences = false;
    // The pool of the template this object is the instance root of, if any.
    TemplatePool* m_origin = nullptr;
    // Given back by DestroyForReuse: goes to m_origin when its owners let go.
    bool m_released = false;
    // Part of a free tree the pool owns directly, with no owners of its own.
    bool m_pooled = false;
    // Renamed, or its child list changed, since its tree was last taken
    // from a pool: what the pool must then look at again.
    bool m_renamed = false;
    bool m_reshaped = false;
    // On the root of a tree taken from a pool: the tree's objects in the
    // template's order, while no object of it is marked reshaped.
    std::vector<SceneObject*> m_treeOrder;
    // Pins held on this object, and whether its owners let go meanwhile.
    std::uint32_t m_pins = 0;
    bool m_disposePending = false;
};

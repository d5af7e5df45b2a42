#pragma once

#include "engine/ResourceStore.h"

#include "engine/SceneObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class World;

// The trees of one template that were given back, kept to be instantiated
// again instead of being built and freed: the scene layer's answer to the
// cards and effects that come and go by the dozen every turn.
//
// A pool keeps one pristine prototype of its template, built by the
// template's builder and never made live. A given-back tree becomes free once
// its owners let go of it, when it still has the prototype's shape (the same
// children and, first on each object, components of the same kinds); the
// components added after the template was built are freed then. Taking a
// free tree puts every object and template component back to the
// prototype's values, and gives the objects new owners, so the tree then
// goes through the same creation steps as a freshly built one.
//
// The components its user added to the root with AddKept are not freed but
// put back to a new instance's state and kept with the tree. The free trees
// are told apart by the first of them (a card's class), and a Preferring
// scope asks Take for a tree that kept that kind. AddKept then hands them out
// again, in the order they were added, for as long as they come in the order
// the new instance asks for them; the first one asked for out of turn frees
// the rest, and so does ReleaseKept once the instance is built.
class TemplatePool {
public:
    // While one lives, Take on this thread prefers a tree whose first kept
    // component on the root is of kind `kind`.
    class Preferring {
    public:
        explicit Preferring(const std::type_info& kind);
        ~Preferring();
        Preferring(const Preferring&) = delete;
        Preferring& operator=(const Preferring&) = delete;

    private:
        const std::type_info* m_previous;
    };

    TemplatePool(World& world, std::string name, const ResourceStore::TemplateBuilder& builder);
    ~TemplatePool();
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // Builds the prototype if need be; false when the template's trees cannot be reused.
    bool Prepare();
    // A free tree put back to the prototype's values, live but not yet
    // awakened (World::Instantiate takes it into the scene at once); none when
    // no tree is free. Frees what the last taken tree kept and did not hand out.
    std::shared_ptr<SceneObject> Take();
    // A new tree of the template, built detached, so that the template's
    // values are all set before any hook runs.
    std::shared_ptr<SceneObject> Build() const;
    // A given-back tree whose owners have all let go: kept when it can be
    // reused, deleted otherwise.
    void Adopt(SceneObject& root);

    // Adds a T to `object`: the kept one next in line when `object` is a
    // taken tree's root, a new one otherwise. Either way it is a new
    // instance's state when it is attached, and it is kept with the tree
    // the next time the tree is given back.
    template <typename T>
    static T& AddKept(SceneObject& object) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_abstract_v<T>);
        if (std::unique_ptr<Component> kept = TakeKept(object, typeid(T))) {
            T& ref = static_cast<T&>(*kept);
            object.Attach(std::move(kept));
            return ref;
        }
        T& ref = object.AddComponent<T>();
        ref.Component::m_renew = &RenewAs<T>;
        return ref;
    }
    // Frees what `root`'s tree kept and its instance did not ask for.
    static void ReleaseKept(SceneObject& root);

private:
    struct FreeTree {
        std::vector<SceneObject*> objects;
        // The root's kept components, in the order they were added.
        std::vector<std::unique_ptr<Component>> kept;
    };
    // The kept components of a taken tree not yet handed out, next first.
    struct OpenTree {
        SceneObject* root = nullptr;
        std::vector<std::unique_ptr<Component>> kept;
        std::size_t next = 0;
    };

    // A new T in place of `component`. A kind that keeps what it found in
    // its tree (T::TakeLinks, T::RestoreLinks) gets it back:
    // the component stays with the same tree, whose shape is the template's.
    template <typename T>
    static void RenewAs(Component& component) {
        T& self = static_cast<T&>(component);
        SceneObject* const object = self.Component::m_object;
        const std::uint8_t hooks = self.Component::m_hooks;
        const auto rebuild = [&self] {
            std::destroy_at(&self);
            std::construct_at(&self);
        };
        if constexpr (requires(T& t) { t.TakeLinks(); }) {
            auto links = self.TakeLinks();
            rebuild();
            self.RestoreLinks(std::move(links));
        } else {
            rebuild();
        }
        self.Component::m_object = object;
        self.Component::m_hooks = hooks;
        self.Component::m_renew = &RenewAs<T>;
    }
    static std::unique_ptr<Component> TakeKept(SceneObject& object, const std::type_info& kind);
    // Moves the root's components past the template's, renewed, into the
    // empty `kept`, when every one of them can be; else leaves them.
    void KeepAdded(SceneObject& root, std::vector<std::unique_ptr<Component>>& kept) const;
    // The free tree Take hands out: the last one given back or, under a
    // Preferring scope, the last one that kept the preferred kind, else one
    // that kept nothing, else the last one.
    std::size_t PickFree() const;
    void CloseOpen();

    // The prototype's objects in breadth-first order and each one's parent in
    // that order; a free tree lists its objects in the same order.
    void IndexPrototype();
    // Whether `objects`, the tree a root was taken with, is still its whole
    // tree: none of them had its child list changed since.
    static bool Unchanged(const std::vector<SceneObject*>& objects);
    // Lists `root`'s tree in the prototype's order; false when its shape differs.
    bool Matches(SceneObject& root, std::vector<SceneObject*>& objects) const;
    // Gives the listed objects the prototype's values; false when a component cannot be reset.
    bool Reset(const std::vector<SceneObject*>& objects) const;
    static void Delete(std::vector<SceneObject*>& objects);
    static thread_local const std::type_info* s_preferred;

    World& m_world;
    std::string m_name;
    const ResourceStore::TemplateBuilder& m_builder;
    std::shared_ptr<SceneObject> m_prototype;
    std::vector<const SceneObject*> m_order;
    std::vector<std::size_t> m_parents;
    std::vector<FreeTree> m_free;
    OpenTree m_open;
    // Emptied object lists of trees given back and freed rather than kept,
    // kept for their capacity: Adopt walks a changed tree into one.
    std::vector<std::vector<SceneObject*>> m_spare;
    // Emptied lists of what trees taken from the pool kept, kept for their
    // capacity: Adopt gathers the next tree's kept components into one.
    std::vector<std::vector<std::unique_ptr<Component>>> m_spareKept;
    // Cleared for good once a tree of this template could not be reset.
    bool m_reusable = true;
};

#pragma once

#include "engine/ResourceStore.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class SceneObject;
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
class TemplatePool {
public:
    TemplatePool(World& world, std::string name, const ResourceStore::TemplateBuilder& builder);
    ~TemplatePool();
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // Builds the prototype if need be; false when the template's trees cannot be reused.
    bool Prepare();
    // A free tree put back to the prototype's values, not yet live; none when no tree is free.
    std::shared_ptr<SceneObject> Take();
    // A given-back tree whose owners have all let go: kept when it can be
    // reused, deleted otherwise.
    void Adopt(SceneObject& root);

private:
    // The prototype's objects in breadth-first order and each one's parent in
    // that order; a free tree lists its objects in the same order.
    void IndexPrototype();
    // Lists `root`'s tree in the prototype's order; false when its shape differs.
    bool Matches(SceneObject& root, std::vector<SceneObject*>& objects) const;
    // Gives the listed objects the prototype's values; false when a component cannot be reset.
    bool Reset(const std::vector<SceneObject*>& objects) const;
    static void Delete(std::vector<SceneObject*>& objects);

    World& m_world;
    std::string m_name;
    const ResourceStore::TemplateBuilder& m_builder;
    std::shared_ptr<SceneObject> m_prototype;
    std::vector<const SceneObject*> m_order;
    std::vector<std::size_t> m_parents;
    std::vector<std::vector<SceneObject*>> m_free;
    // Emptied lists of taken trees, kept for their capacity.
    std::vector<std::vector<SceneObject*>> m_spare;
    // Cleared for good once a tree of this template could not be reset.
    bool m_reusable = true;
};

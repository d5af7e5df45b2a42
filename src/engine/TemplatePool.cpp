#include "engine/TemplatePool.h"

#include "engine/RecyclingAllocator.h"
#include "engine/SceneObject.h"

#include <typeinfo>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Under AddressSanitizer the objects of a free tree are poisoned: a stale
// pointer to one is reported as a use after free would be, though the pool
// keeps the memory.
void Poison(SceneObject* object) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_poison_memory_region(object, sizeof(SceneObject));
#else
    (void)object;
#endif
}

void Unpoison(SceneObject* object) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_unpoison_memory_region(object, sizeof(SceneObject));
#else
    (void)object;
#endif
}

}  // namespace

thread_local const std::type_info* TemplatePool::s_preferred = nullptr;

TemplatePool::Preferring::Preferring(const std::type_info& kind) : m_previous(s_preferred) { s_preferred = &kind; }

TemplatePool::Preferring::~Preferring() { s_preferred = m_previous; }

TemplatePool::TemplatePool(World& world, std::string name, const ResourceStore::TemplateBuilder& builder)
    : m_world(world), m_name(std::move(name)), m_builder(builder) {}

TemplatePool::~TemplatePool() {
    for (FreeTree& tree : m_free) {
        tree.kept.clear();
        Delete(tree.objects);
    }
}

std::shared_ptr<SceneObject> TemplatePool::Build() const {
    std::shared_ptr<SceneObject> root = SceneObject::Make(m_world, m_name);
    m_builder(*root);
    return root;
}

bool TemplatePool::Prepare() {
    if (!m_reusable) {
        return false;
    }
    if (!m_prototype) {
        m_prototype = Build();
        IndexPrototype();
    }
    return true;
}

void TemplatePool::IndexPrototype() {
    m_order = {m_prototype.get()};
    m_parents = {0};
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        for (const auto& child : m_order[i]->m_children) {
            m_order.push_back(child.get());
            m_parents.push_back(i);
        }
    }
}

bool TemplatePool::Matches(SceneObject& root, std::vector<SceneObject*>& objects) const {
    objects.clear();
    objects.push_back(&root);
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const SceneObject& object = *objects[i];
        const SceneObject& pristine = *m_order[i];
        if (object.m_children.size() != pristine.m_children.size() ||
            object.m_components.size() < pristine.m_components.size()) {
            return false;
        }
        for (std::size_t c = 0; c < pristine.m_components.size(); ++c) {
            const Component& own = *object.m_components[c];
            const Component& built = *pristine.m_components[c];
            if (typeid(own) != typeid(built)) {
                return false;
            }
        }
        for (const auto& child : object.m_children) {
            objects.push_back(child.get());
        }
    }
    return true;
}

bool TemplatePool::Unchanged(const std::vector<SceneObject*>& objects) {
    if (objects.empty()) {
        return false;
    }
    for (const SceneObject* object : objects) {
        if (object->m_reshaped) {
            return false;
        }
    }
    return true;
}

void TemplatePool::Adopt(SceneObject& root) {
    root.m_released = false;
    // A tree taken from this pool whose child lists all stayed as they were
    // still holds the objects it was taken with, in the template's order.
    std::vector<SceneObject*> objects = std::move(root.m_treeOrder);
    root.m_treeOrder.clear();
    const bool unchanged = Unchanged(objects);
    if (!unchanged && objects.capacity() == 0 && !m_spare.empty()) {
        objects = std::move(m_spare.back());
        m_spare.pop_back();
    }
    const auto drop = [&] {
        objects.clear();
        m_spare.push_back(std::move(objects));
        delete &root;
    };
    if (m_open.root == &root) {
        CloseOpen();
    }
    if (!m_reusable || !m_prototype || (!unchanged && !Matches(root, objects))) {
        drop();
        return;
    }
    // A part of the tree someone else still owns cannot be handed out again.
    for (const SceneObject* object : objects) {
        for (const auto& child : object->m_children) {
            if (child.use_count() != 1) {
                drop();
                return;
            }
        }
    }
    // The root's kept components are renewed now, and the instance's other
    // own components go now: when a freed tree's would.
    std::vector<std::unique_ptr<Component>> kept;
    if (!m_spareKept.empty()) {
        kept = std::move(m_spareKept.back());
        m_spareKept.pop_back();
    }
    KeepAdded(root, kept);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject& object = *objects[i];
        object.m_components.resize(m_order[i]->m_components.size());
        object.m_pooled = true;
        // An instance root that became part of this tree no longer roots its own.
        if (i > 0 && !object.m_treeOrder.empty()) {
            object.m_treeOrder.clear();
        }
    }
    // Letting go of the children ends their owner counts too: weak pointers
    // to any object of the tree expire here, as they would if it were freed.
    // Every object is marked pooled first, so that none of them is deleted.
    for (SceneObject* object : objects) {
        object->m_children.clear();
        Poison(object);
    }
    m_free.push_back(FreeTree{std::move(objects), std::move(kept)});
}

void TemplatePool::KeepAdded(SceneObject& root, std::vector<std::unique_ptr<Component>>& kept) const {
    auto& components = root.m_components;
    const std::size_t first = m_order.front()->m_components.size();
    for (std::size_t c = first; c < components.size(); ++c) {
        if (!components[c]->m_renew) {
            return;
        }
    }
    kept.reserve(components.size() - first);
    for (std::size_t c = first; c < components.size(); ++c) {
        Component& component = *components[c];
        component.m_renew(component);
        kept.push_back(std::move(components[c]));
    }
    components.resize(first);
}

std::size_t TemplatePool::PickFree() const {
    const std::size_t last = m_free.size() - 1;
    if (!s_preferred) {
        return last;
    }
    constexpr std::size_t kNone = SIZE_MAX;
    std::size_t bare = kNone;
    for (std::size_t i = m_free.size(); i-- > 0;) {
        const auto& kept = m_free[i].kept;
        if (kept.empty()) {
            bare = bare == kNone ? i : bare;
            continue;
        }
        // typeid is taken of a plain pointer: a call inside its operand would be evaluated.
        const Component* first = kept.front().get();
        if (typeid(*first) == *s_preferred) {
            return i;
        }
    }
    // Taking a tree that kept other kinds, and freeing what it kept, costs
    // less than building a new one.
    return bare != kNone ? bare : last;
}

void TemplatePool::CloseOpen() {
    m_open.root = nullptr;
    m_open.kept.clear();
    m_open.next = 0;
}

std::unique_ptr<Component> TemplatePool::TakeKept(SceneObject& object, const std::type_info& kind) {
    TemplatePool* pool = object.m_origin;
    if (!pool || pool->m_open.root != &object) {
        return nullptr;
    }
    OpenTree& open = pool->m_open;
    const Component* next = open.next < open.kept.size() ? open.kept[open.next].get() : nullptr;
    if (next && typeid(*next) == kind) {
        std::unique_ptr<Component> component = std::move(open.kept[open.next++]);
        if (open.next == open.kept.size()) {
            pool->CloseOpen();
        }
        return component;
    }
    // Asked out of turn: the instance differs from the last one from here on.
    pool->CloseOpen();
    return nullptr;
}

void TemplatePool::ReleaseKept(SceneObject& root) {
    if (TemplatePool* pool = root.m_origin; pool && pool->m_open.root == &root) {
        pool->CloseOpen();
    }
}

bool TemplatePool::Reset(const std::vector<SceneObject*>& objects) const {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject& object = *objects[i];
        const SceneObject& pristine = *m_order[i];
        // Names change only through SetName, which marks them.
        if (object.m_renamed) {
            object.m_name = pristine.m_name;
            object.m_renamed = false;
        }
        object.m_reshaped = false;
        object.m_rect = pristine.m_rect;
        object.m_active = pristine.m_active;
        object.m_activeVersion = 0;
        object.m_destroyRequested = false;
        object.m_destroyHooksRun = false;
        object.m_parent = nullptr;
        const auto& components = object.m_components;
        const auto& pristineComponents = pristine.m_components;
        for (std::size_t c = 0; c < pristineComponents.size(); ++c) {
            if (!components[c]->Rewind(*pristineComponents[c])) {
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<SceneObject> TemplatePool::Take() {
    // What the last taken tree kept and did not hand out goes now: its
    // instance is built, or was built of a new tree.
    CloseOpen();
    if (m_free.empty()) {
        return nullptr;
    }
    const std::size_t pick = PickFree();
    FreeTree tree = std::move(m_free[pick]);
    m_free.erase(m_free.begin() + static_cast<std::ptrdiff_t>(pick));
    std::vector<SceneObject*>& objects = tree.objects;
    for (SceneObject* object : objects) {
        Unpoison(object);
    }
    if (!Reset(objects)) {
        // No tree of this template can be reset: every one is freed, now and from now on.
        m_reusable = false;
        tree.kept.clear();
        Delete(objects);
        for (FreeTree& rest : m_free) {
            rest.kept.clear();
            Delete(rest.objects);
        }
        m_free.clear();
        return nullptr;
    }
    const auto own = [](SceneObject* object) {
        return std::shared_ptr<SceneObject>(object, SceneObject::Disposer{}, RecyclingAllocator<SceneObject>());
    };
    std::shared_ptr<SceneObject> root = own(objects.front());
    root->m_pooled = false;
    root->m_live = true;
    for (std::size_t i = 1; i < objects.size(); ++i) {
        SceneObject& object = *objects[i];
        SceneObject& parent = *objects[m_parents[i]];
        object.m_pooled = false;
        object.m_live = true;
        object.m_parent = &parent;
        parent.m_children.push_back(own(&object));
    }
    if (!tree.kept.empty()) {
        m_open.root = root.get();
        // The open list was emptied above; its room goes to the next tree given back.
        m_open.kept.swap(tree.kept);
    }
    if (tree.kept.capacity() > 0) {
        m_spareKept.push_back(std::move(tree.kept));
    }
    root->m_treeOrder = std::move(objects);
    return root;
}

void TemplatePool::Delete(std::vector<SceneObject*>& objects) {
    // A free tree's objects hold no children: each is deleted on its own.
    for (SceneObject* object : objects) {
        Unpoison(object);
        delete object;
    }
    objects.clear();
}

#include "engine/SceneObject.h"

#include "engine/RecyclingAllocator.h"
#include "engine/TemplatePool.h"
#include "engine/World.h"

#include <algorithm>

namespace {

// Most objects get a few children or components: starting their lists at this
// capacity saves the reallocations of growing them one by one.
constexpr std::size_t kFirstCapacity = 4;

template <typename T>
void PushBackSeeded(std::vector<T>& list, T item) {
    if (list.capacity() == 0) {
        list.reserve(kFirstCapacity);
    }
    list.push_back(std::move(item));
}

}  // namespace

SceneObject::SceneObject(World& world, std::string name)
    : m_world(world), m_hierarchyVersion(&world.m_hierarchyVersion), m_name(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::shared_ptr<SceneObject> SceneObject::Make(World& world, std::string name) {
    // Owner counts apart from the object, so that a pooled tree outlives its
    // owners and each reuse has new ones: whatever watched the old instance
    // through a weak pointer sees it expire, as if it had been freed.
    return std::shared_ptr<SceneObject>(new SceneObject(world, std::move(name)), Disposer{},
                                        RecyclingAllocator<SceneObject>());
}

void SceneObject::Disposer::operator()(SceneObject* object) const noexcept {
    if (object->m_pins > 0) {
        object->m_disposePending = true;
        return;
    }
    if (object->m_pooled) {
        return;
    }
    if (object->m_released && object->m_origin) {
        object->m_origin->Adopt(*object);
        return;
    }
    delete object;
}

SceneObject::Pin::~Pin() {
    if (--m_object.m_pins == 0 && m_object.m_disposePending) {
        m_object.m_disposePending = false;
        Disposer{}(&m_object);
    }
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

SceneObject& SceneObject::AddChild(std::string name) {
    std::shared_ptr<SceneObject> child = Make(m_world, std::move(name));
    child->m_parent = this;
    child->m_live = m_live;
    SceneObject& ref = *child;
    PushBackSeeded(m_children, std::move(child));
    ChildrenChanged();
    return ref;
}

std::shared_ptr<SceneObject> SceneObject::RemoveChild(const SceneObject* child) {
    // An object is among its parent's children once at most.
    const auto it = std::find_if(m_children.begin(), m_children.end(), [child](const auto& c) { return c.get() == child; });
    std::shared_ptr<SceneObject> owner;
    if (it != m_children.end()) {
        owner = std::move(*it);
        m_children.erase(it);
    }
    ChildrenChanged();
    return owner;
}

std::shared_ptr<SceneObject> SceneObject::TakeFromParent() {
    std::shared_ptr<SceneObject> owner;
    if (m_parent) {
        owner = m_parent->RemoveChild(this);
    } else if (m_live) {
        owner = m_world.DetachRoot(this);
    }
    return owner ? std::move(owner) : shared_from_this();
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == m_parent) {
        return;
    }
    const bool wasActive = IsActiveInHierarchy();
    std::shared_ptr<SceneObject> self = TakeFromParent();
    m_parent = parent;
    m_world.HierarchyChanged();
    if (parent) {
        parent->m_children.push_back(self);
        parent->ChildrenChanged();
    } else if (m_live) {
        m_world.AttachRoot(self);
    }
    if (m_live) {
        const bool isActive = IsActiveInHierarchy();
        if (isActive && !wasActive) {
            Awaken();
        } else if (!isActive && wasActive) {
            NotifyEnabled(false);
        }
    }
}

std::vector<std::shared_ptr<SceneObject>> SceneObject::DetachChildren() {
    std::vector<std::shared_ptr<SceneObject>> detached = std::move(m_children);
    m_children.clear();
    ChildrenChanged();
    for (auto& child : detached) {
        child->m_parent = nullptr;
    }
    m_world.HierarchyChanged();
    return detached;
}

int SceneObject::SiblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    // Searched from the end: moving to the front or the back is the common
    // case, and an object put last before is found at once.
    const auto found = std::find_if(siblings.rbegin(), siblings.rend(), [this](const auto& c) { return c.get() == this; });
    const std::size_t from = static_cast<std::size_t>(siblings.rend() - found) - 1;
    const auto to = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, siblings.size() - 1);
    if (to == from) {
        return;
    }
    const auto begin = siblings.begin();
    if (to < from) {
        std::rotate(begin + static_cast<std::ptrdiff_t>(to), begin + static_cast<std::ptrdiff_t>(from),
                    begin + static_cast<std::ptrdiff_t>(from) + 1);
    } else {
        std::rotate(begin + static_cast<std::ptrdiff_t>(from), begin + static_cast<std::ptrdiff_t>(from) + 1,
                    begin + static_cast<std::ptrdiff_t>(to) + 1);
    }
    m_parent->ChildrenChanged();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) {
            return child.get();
        }
    }
    return nullptr;
}

bool SceneObject::RefreshActiveInHierarchy() const {
    // Climbs to the first object whose answer is known without its parents
    // (an inactive one, one cached for this version, or a root), then
    // caches that answer on every object passed: all of them share it.
    const std::uint64_t version = *m_hierarchyVersion;
    const SceneObject* known = this;
    bool active = true;
    for (;;) {
        if (!known->m_active) {
            active = false;
            break;
        }
        const SceneObject* parent = known->m_parent;
        if (!parent) {
            break;
        }
        if (parent->m_activeVersion == version) {
            active = parent->m_activeInHierarchy;
            break;
        }
        known = parent;
    }
    for (const SceneObject* object = this;; object = object->m_parent) {
        object->m_activeInHierarchy = active;
        object->m_activeVersion = version;
        if (object == known) {
            break;
        }
    }
    return active;
}

void SceneObject::SetActive(bool active) {
    if (m_active == active) {
        return;
    }
    const bool parentActive = !m_parent || m_parent->IsActiveInHierarchy();
    m_active = active;
    m_world.HierarchyChanged();
    // Only this subtree changed: the parent's answer and this object's are
    // known, so the walks below need not climb the parents again.
    if (m_parent) {
        m_parent->m_activeInHierarchy = parentActive;
        m_parent->m_activeVersion = *m_hierarchyVersion;
    }
    m_activeInHierarchy = parentActive && active;
    m_activeVersion = *m_hierarchyVersion;
    if (!m_live || !parentActive) {
        return;
    }
    if (active) {
        Awaken();
    } else {
        NotifyEnabled(false);
    }
}

::Rect SceneObject::WorldRect() const {
    const ::Rect parentRect = m_parent ? m_parent->WorldRect() : m_world.CanvasRect();
    // Scale acts around the pivot, for this object and (through the parent's rectangle) its children.
    const Vector2 scale = WorldScale();
    const Vector2 parentScale = m_parent ? m_parent->WorldScale() : Vector2{1.0f, 1.0f};
    const Vector2 ownScale{parentScale.x != 0 ? scale.x / parentScale.x : 0, parentScale.y != 0 ? scale.y / parentScale.y : 0};
    return m_rect.Place(parentRect, ownScale);
}

Vector2 SceneObject::WorldScale() const {
    Vector2 scale = m_rect.localScale;
    for (const SceneObject* node = m_parent; node; node = node->m_parent) {
        scale = Vector2::Scale(scale, node->m_rect.localScale);
    }
    return scale;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->m_object = this;
    Component& ref = *component;
    PushBackSeeded(m_components, std::move(component));
    if (m_live && IsActiveInHierarchy()) {
        ref.Create();
        if (ref.m_enabled && !ref.m_enableNotified) {
            ref.NotifyEnable();
        }
    }
}

void SceneObject::Awaken() {
    if (!m_live || !IsActiveInHierarchy() || m_destroyRequested) {
        return;
    }
    // Index loops: hooks may add components or children.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (!component.m_created) {
            component.Create();
        }
    }
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (component.m_enabled && !component.m_enableNotified) {
            component.NotifyEnable();
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        // A share, not a pin: a later hook of the child may need one of its own.
        std::shared_ptr<SceneObject> child = m_children[i];
        if (child->m_active) {
            // While the hierarchy has not changed since this object was found
            // active, an active child is active too: its cache is set, not worked out.
            if (m_activeVersion == *m_hierarchyVersion && m_activeInHierarchy) {
                child->m_activeInHierarchy = true;
                child->m_activeVersion = m_activeVersion;
            }
            child->Awaken();
        }
    }
}

void SceneObject::NotifyEnabled(bool enabled) {
    if (enabled) {
        Awaken();
        return;
    }
    for (auto& component : m_components) {
        if (component->m_enableNotified) {
            component->NotifyDisable();
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        std::shared_ptr<SceneObject> child = m_children[i];
        if (child->m_active) {
            // As in Awaken: while this object is known inactive, so is the child.
            if (m_activeVersion == *m_hierarchyVersion && !m_activeInHierarchy) {
                child->m_activeInHierarchy = false;
                child->m_activeVersion = m_activeVersion;
            }
            child->NotifyEnabled(false);
        }
    }
}

void SceneObject::MarkLive() {
    m_live = true;
    for (auto& child : m_children) {
        child->MarkLive();
    }
}

void SceneObject::Destroy() {
    if (m_destroyRequested) {
        return;
    }
    m_world.QueueDestroy(shared_from_this());
}

void SceneObject::DestroyImmediate() {
    if (m_destroyHooksRun) {
        return;
    }
    std::shared_ptr<SceneObject> self = TakeFromParent();
    m_parent = nullptr;
    m_world.HierarchyChanged();
    RunDestroyHooks();
    m_world.KeepUntilEndOfFrame(std::move(self));
}

void SceneObject::DestroyForReuse() {
    if (m_destroyHooksRun) {
        return;
    }
    // Only a whole instance goes back, and only one that has not been
    // queued for the end of the frame (the graveyard holds it until then).
    if (m_origin && !m_destroyRequested && m_origin->Prepare()) {
        m_released = true;
    }
    DestroyImmediate();
}

void SceneObject::DontDestroyOnLoad() { m_world.MakePersistent(*this); }

bool SceneObject::IsPersistent() const {
    const SceneObject* root = this;
    while (root->m_parent) {
        root = root->m_parent;
    }
    return m_world.IsPersistent(*root);
}

void SceneObject::RunDestroyHooks() {
    if (m_destroyHooksRun) {
        return;
    }
    m_destroyHooksRun = true;
    m_destroyRequested = true;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const Pin child(*m_children[i]);
        child->RunDestroyHooks();
    }
    for (auto& component : m_components) {
        if (component->m_enableNotified) {
            component->NotifyDisable();
        }
    }
    for (auto& component : m_components) {
        if (component->m_created) {
            if (component->m_hooks & Component::kFrameHooks) {
                m_world.RemoveFromFramePasses(*component);
            }
            component->NotifyDestroy();
        }
    }
    // Only sequences started by this object's components can be its own.
    if (m_startedSequences) {
        m_startedSequences = false;
        m_world.GetScheduler().StopAll(*this);
    }
}

#include "engine/Scheduler.h"

#include "engine/SceneObject.h"

#include <algorithm>

CoroutineId Scheduler::Start(Coroutine routine, SceneObject& owner, const void* component) {
    const CoroutineId id = ++m_lastId;
    // Taken straight as a weak reference: a strong one on the way would
    // change the object's owner count twice for nothing.
    std::weak_ptr<SceneObject> weakOwner = owner.weak_from_this();
    routine.Begin(*this);
    if (!routine.Done()) {
        m_entries.push_back({id, std::move(weakOwner), &owner, component, std::move(routine)});
    }
    return id;
}

void Scheduler::Stop(CoroutineId id) {
    for (auto& entry : m_entries) {
        if (entry.id == id) {
            entry.routine = Coroutine();
        }
    }
}

void Scheduler::StopAll(const SceneObject& owner) {
    for (auto& entry : m_entries) {
        if (entry.ownerKey == &owner) {
            entry.routine = Coroutine();
        }
    }
}

void Scheduler::StopAllOf(const void* component) {
    for (auto& entry : m_entries) {
        if (entry.component == component) {
            entry.routine = Coroutine();
        }
    }
}

bool Scheduler::IsRunning(CoroutineId id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [id](const Entry& e) { return e.id == id && !e.routine.Done(); });
}

bool Scheduler::OwnerAlive(const Entry& entry) {
    // Not expired means the object still lives (one thread): read it through
    // the plain pointer instead of taking a reference each frame.
    if (entry.owner.expired()) {
        return false;
    }
    const SceneObject* owner = entry.ownerKey;
    return owner && !owner->IsDestroyed() && owner->IsActiveInHierarchy();
}

void Scheduler::Tick() {
    // Sequences started during this pass wait for the next frame.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        if (m_entries[i].routine.Done() || !OwnerAlive(m_entries[i])) {
            m_entries[i].routine = Coroutine();
            continue;
        }
        // Step may start new sequences and reallocate the vector: move the routine out meanwhile.
        Coroutine routine = std::move(m_entries[i].routine);
        routine.Step();
        m_entries[i].routine = std::move(routine);
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.routine.Done(); });
}

/*
 * Ties a component's state changes to its object and world. Enabling may create the component late
 * before notifying it, and once it is created the world is told of each change that affects its
 * frame passes. Coroutines go to the world's scheduler together with this component, which
 * StopAllCoroutines names again to end them.
 */
#include "engine/Component.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

World& Component::GetWorld() const { return m_object->GetWorld(); }

const Time& Component::GetTime() const { return GetWorld().GetTime(); }

void Component::RunCreateHooks() {
    // Kinds without frame hooks or a start have nothing to enter.
    if (m_hooks & kFrameHooks) {
        GetWorld().AddToFramePasses(*this);
    }
    if (m_hooks & kCreateHook) {
        OnCreate();
    }
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // Set before any hook runs, so a hook that asks for the same state again returns at the test
    // above.
    m_enabled = enabled;
    // Without an object it was never created: nothing else to tell.
    if (!m_object) {
        return;
    }
    World& world = m_object->m_world;
    if (enabled) {
        ++world.m_enableChanges;
    }
    if (m_created) {
        world.PassMemberEnabled(*this);
    }
    if (!m_object->m_live || !m_object->IsActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        if (!m_created) {
            Create();
        }
        // Tested after Create because OnCreate may itself switch the component off and on again;
        // that inner call has then already sent the notice, and a second would run OnEnable twice.
        if (!m_enableNotified) {
            NotifyEnable();
        }
    } else if (m_enableNotified) {
        NotifyDisable();
    }
}

void Component::SetFrameIdle(bool idle) {
    if (m_frameIdle == idle) {
        return;
    }
    m_frameIdle = idle;
    if (m_created) {
        GetWorld().PassMemberEnabled(*this);
    }
}

void Component::OnUpdate() { GetWorld().LeavePass(*this, ePass::Update); }

void Component::OnLateUpdate() { GetWorld().LeavePass(*this, ePass::Late); }

void Component::OnFixedUpdate() { GetWorld().LeavePass(*this, ePass::Fixed); }

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_object && m_object->IsActiveInHierarchy() && !m_object->IsDestroyed();
}

CoroutineId Component::StartCoroutine(Coroutine routine) {
    m_object->m_startedSequences = true;
    return GetWorld().GetScheduler().Start(std::move(routine), *m_object, this);
}

void Component::StopCoroutine(CoroutineId id) { GetWorld().GetScheduler().Stop(id); }

void Component::StopAllCoroutines() { GetWorld().GetScheduler().StopAllOf(this); }

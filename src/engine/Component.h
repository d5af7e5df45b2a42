#pragma once

#include "engine/Coroutine.h"

class SceneObject;
class World;
struct Time;

// Behaviour attached to a scene object. The hooks run on the main thread:
// OnCreate when the object is first live and active, OnEnable/OnDisable with
// activation, OnStart once before the first update, OnUpdate and OnLateUpdate
// every frame, OnFixedUpdate every fixed step, OnDestroy when the object ends.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *m_object; }
    World& GetWorld() const;
    const Time& GetTime() const;

    // A disabled component gets no updates; widgets draw nothing while disabled.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Plain-data components (widgets, players) have no per-frame hooks; the
    // frame loop leaves them out of its passes.
    virtual bool HasFrameHooks() const { return true; }

    // Runs `routine` on the world's scheduler; it ends with this component's object.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    // Marks the component created, enters it into the frame passes and runs OnCreate.
    void Create();

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_enableNotified = false;
};

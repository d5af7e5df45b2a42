#pragma once

#include "engine/Coroutine.h"

#include <memory>
#include <vector>

class SceneObject;

// Runs step sequences for the frame loop. Each sequence belongs to a scene
// object and ends when that object is destroyed or deactivated.
class Scheduler {
public:
    explicit Scheduler(const float& gameTime) : m_gameTime(gameTime) {}

    // `component`, when given, lets StopAllOf end just that component's sequences.
    CoroutineId Start(Coroutine routine, SceneObject& owner, const void* component = nullptr);
    void Stop(CoroutineId id);
    void StopAll(const SceneObject& owner);
    void StopAllOf(const void* component);
    // Resumes every sequence whose wait is over; called once per frame.
    void Tick();
    bool IsRunning(CoroutineId id) const;
    std::size_t Count() const { return m_entries.size(); }

    float Now() const { return m_gameTime; }

private:
    struct Entry {
        CoroutineId id = 0;
        std::weak_ptr<SceneObject> owner;
        const SceneObject* ownerKey = nullptr;
        const void* component = nullptr;
        Coroutine routine;
    };

    static bool OwnerAlive(const Entry& entry);

    const float& m_gameTime;
    std::vector<Entry> m_entries;
    CoroutineId m_lastId = 0;
};

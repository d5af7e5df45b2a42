#pragma once

#include "engine/EventSystem.h"
#include "engine/ResourceStore.h"
#include "engine/Scheduler.h"
#include "engine/SceneObject.h"
#include "engine/TemplatePool.h"
#include "engine/Time.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IPlatform;

// The running game: the scene tree, the frame loop, the scheduler, the
// resource store and the platform services. One world is current at a time;
// code that has no object at hand (static facades) reaches it through Current().
class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World(IPlatform& platform, ResourceStore& resources);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    IPlatform& Platform() const { return m_platform; }
    ResourceStore& Resources() const { return m_resources; }
    Scheduler& GetScheduler() { return m_scheduler; }
    EventSystem& Events() { return m_events; }
    const Time& GetTime() const { return m_time; }
    // The length of one fixed step (a headless session may step coarser than a screen).
    void SetFixedDeltaTime(float seconds) { m_time.fixedDeltaTime = seconds; }

    // Whether any clip player of this world plays a clip now (Animation::IsPlaying)
    // on an object not destroyed, hidden and disabled ones included.
    bool AnyClipPlaying() const { return m_playingClips != 0; }
    // Kept by the clip players as each one starts or stops playing.
    void CountPlayingClip(bool playing) { m_playingClips += playing ? 1 : -1; }

    // The canvas all root objects are laid out in (reference resolution, y up).
    ::Rect CanvasRect() const { return {{0.0f, 0.0f}, m_canvasSize}; }
    void SetCanvasSize(Vector2 size) { m_canvasSize = size; }

    // Creates a root object of the current scene (or a child of `parent`).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds the template registered under `path`, or takes a tree of it that
    // was given back (SceneObject::DestroyForReuse); none when there is no such template.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);

    // Scenes: a scene is a builder that creates its root objects. Loading is
    // deferred to the end of the frame; every root not kept by DontDestroyOnLoad is destroyed.
    void RegisterScene(std::string name, SceneBuilder builder);
    void LoadScene(std::string name);
    const std::string& ActiveScene() const { return m_activeScene; }
    bool HasScene(const std::string& name) const { return m_scenes.count(name) > 0; }

    // Root objects: the current scene's, then the persistent ones.
    std::vector<SceneObject*> Roots() const;
    void MakePersistent(SceneObject& root);
    bool IsPersistent(const SceneObject& root) const;

    // Grows whenever an object's activation or parent changes anywhere, so
    // objects can cache whether they are active in the hierarchy.
    std::uint64_t HierarchyVersion() const { return m_hierarchyVersion; }
    void HierarchyChanged() { ++m_hierarchyVersion; }

    // Services: a component that is the one of its kind on the screen (the
    // stage, a dialog) registers itself under that kind, so others find it at
    // once instead of searching the whole tree.
    template <typename T>
    void RegisterService(T& service) {
        const std::size_t slot = ServiceSlot<T>();
        if (slot >= m_services.size()) {
            m_services.resize(slot + 1, nullptr);
        }
        m_services[slot] = &service;
    }
    template <typename T>
    void UnregisterService(const T& service) {
        const std::size_t slot = ServiceSlot<T>();
        if (slot < m_services.size() && m_services[slot] == &service) {
            m_services[slot] = nullptr;
        }
    }
    template <typename T>
    T* Service() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < m_services.size() ? static_cast<T*>(m_services[slot]) : nullptr;
    }

    // Every component of kind T in the loaded scenes, active or not.
    template <typename T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (SceneObject* root : Roots()) {
            if (!root->IsDestroyed()) {
                root->GetComponentsInChildren(found, true);
            }
        }
        return found;
    }

    // One frame of `deltaSeconds`: fixed steps, input, updates, step sequences,
    // late updates, then deferred destruction and scene loading.
    void Frame(float deltaSeconds);

    // Catching up: while on, every frame is followed by further frames of
    // `stepSeconds` game time, without input, until `budgetSeconds` of wall
    // time are spent. A replay then runs many times faster than it was
    // played, and the platform draws only once per outer frame.
    void BeginCatchUp(float stepSeconds, float budgetSeconds);
    void EndCatchUp() { m_catchUp.reset(); }
    bool IsCatchingUp() const { return m_catchUp.has_value(); }
    // Game time per wall time: a frame of d seconds advances the game by
    // d * scale (every timer, tween and step sequence; a watched run at 2x or
    // 4x, the animation speed setting); the real time since start-up is not
    // scaled. 1 by default.
    void SetTimeScale(float scale) { m_timeScale = scale > 0.0f ? scale : 1.0f; }
    float TimeScale() const { return m_timeScale; }
    // Runs the creation hooks of every live object that has not had them; the
    // frame does this at its start, and callers may do it after building objects.
    void Flush();

private:
    // A number of its own for each kind of service, handed out the first time
    // the kind is named, by any world on any thread.
    static std::size_t NextServiceSlot();
    template <typename T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }

    friend class Component;
    friend class SceneObject;

    void AttachRoot(std::shared_ptr<SceneObject> root);
    std::shared_ptr<SceneObject> DetachRoot(const SceneObject* root);
    void QueueDestroy(std::shared_ptr<SceneObject> object);
    // Runs OnStart of the components that are active and have not started yet.
    void RunStarts();
    // Whether neither the hierarchy nor an enabled flag changed since the
    // last RunStarts began: what the components it found waiting were asked at.
    bool DormantStateHolds() const {
        return m_hierarchyVersion == m_dormantVersion && m_enableChanges == m_dormantEnables;
    }
    void FrameStep(float deltaSeconds, bool readInput);
    void RunCatchUp();

    // One frame pass: the components whose kind has the pass's hook, in
    // creation order. A component that leaves leaves a hole, so that a pass
    // can walk the list by index while hooks create and destroy; the holes
    // are closed between frames. Most members are idle (disabled, or with
    // nothing to do), so a bit per member tells which are there, enabled and
    // not idle, and the walk skips the rest a word at a time.
    struct FramePass {
        // A member's object beside it: the walk asks the object whether it is
        // active while the component itself is still being fetched for its hook.
        struct Member {
            Component* component;
            const SceneObject* object;
        };
        std::vector<Member> members;
        std::vector<std::uint64_t> enabled;
        std::size_t holes = 0;
        // The lowest slot that is a hole: the members before it stay where they are.
        std::size_t firstHole = SIZE_MAX;

        void SetEnabled(std::size_t slot, bool on) {
            const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
            enabled[slot / 64] = on ? enabled[slot / 64] | bit : enabled[slot / 64] & ~bit;
        }
    };
    using ePass = Component::ePass;
    void AddToFramePasses(Component& component);
    void RemoveFromFramePasses(Component& component);
    // Keeps the passes' enabled bits of a member in step with its enabled and idle flags.
    void PassMemberEnabled(const Component& component);
    // Takes the component out of one pass (its kind has no hook for it).
    void LeavePass(Component& component, ePass pass);
    static bool ClosesHoles(const FramePass& frame);
    void ClosePassHoles();
    FramePass& Pass(ePass pass) { return m_passes[static_cast<std::size_t>(pass)]; }
    // Runs the pass's hook of its first `count` members that are active and
    // enabled; one instance per pass, so that the walk calls its hook directly.
    template <ePass pass>
    void RunPass(std::size_t count);
    // An object destroyed at once stays allocated until the frame ends, so the
    // frame's component list never points at freed memory.
    void KeepUntilEndOfFrame(std::shared_ptr<SceneObject> object);
    void FinishDestroy();
    void ApplySceneLoad();

    // Declared first, so that it outlives every tree the world holds.
    int m_playingClips = 0;
    IPlatform& m_platform;
    ResourceStore& m_resources;
    // Before the trees: a given-back tree still held by them goes to its pool when they go.
    struct PathPool {
        std::string path;
        std::unique_ptr<TemplatePool> pool;
    };
    std::vector<PathPool> m_pools;
    Time m_time;
    Scheduler m_scheduler;
    EventSystem m_events;
    Vector2 m_canvasSize{720.0f, 1280.0f};
    float m_fixedAccumulator = 0.0f;
    std::uint64_t m_hierarchyVersion = 1;

    std::vector<std::shared_ptr<SceneObject>> m_sceneRoots;
    std::vector<std::shared_ptr<SceneObject>> m_persistentRoots;
    std::vector<std::shared_ptr<SceneObject>> m_graveyard;
    std::vector<std::shared_ptr<SceneObject>> m_destroyedNow;
    std::array<FramePass, static_cast<std::size_t>(ePass::Count)> m_passes;
    // Set once a pass's holes reach the count that closes them; joining
    // members only lower the share, so between frames without it nothing is closed.
    bool m_passHolesToClose = false;
    std::vector<Component*> m_awaitingStart;
    std::vector<Component*> m_startScratch;
    // Grows whenever a component is enabled; with the hierarchy version it
    // tells RunStarts that the components found waiting still wait.
    std::uint64_t m_enableChanges = 0;
    // The state at the start of the last RunStarts. Both counts only grow,
    // so it holds now only if no start changed it while the waiting ones
    // were being asked, nor anything since. The hierarchy version starts
    // at 1, so before the first call it never holds.
    std::uint64_t m_dormantVersion = 0;
    std::uint64_t m_dormantEnables = 0;
    // How many of the first waiting ones were found waiting by the last RunStarts.
    std::size_t m_dormantLead = 0;
    // Indexed by ServiceSlot<T>(): every card asks for services as it is
    // made, and an index costs less than hashing the type's name.
    std::vector<void*> m_services;
    std::map<std::string, SceneBuilder> m_scenes;
    std::string m_activeScene;
    std::optional<std::string> m_pendingScene;
    struct CatchUp {
        float stepSeconds = 0.0f;
        float budgetSeconds = 0.0f;
    };
    std::optional<CatchUp> m_catchUp;
    float m_timeScale = 1.0f;
};

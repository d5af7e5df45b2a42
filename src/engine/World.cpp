#include "engine/World.h"

#include "engine/IPlatform.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>

namespace {
World* g_current = nullptr;
// Longest frame the fixed steps catch up on, so a stall does not spiral.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
}  // namespace

World::World(IPlatform& platform, ResourceStore& resources)
    : m_platform(platform), m_resources(resources), m_scheduler(m_time.time), m_events(*this) {
    m_time.realtimeSinceStartup = platform.RealTime();
    g_current = this;
}

World::~World() {
    for (auto* roots : {&m_sceneRoots, &m_persistentRoots}) {
        for (auto& root : *roots) {
            root->RunDestroyHooks();
        }
    }
    for (auto& object : m_graveyard) {
        object->RunDestroyHooks();
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

World* World::Current() { return g_current; }

std::size_t World::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    if (parent) {
        SceneObject& child = parent->AddChild(std::move(name));
        return child;
    }
    std::shared_ptr<SceneObject> object = SceneObject::Make(*this, std::move(name));
    object->m_live = true;
    SceneObject& ref = *object;
    m_sceneRoots.push_back(std::move(object));
    return ref;
}

SceneObject* World::Instantiate(std::string_view path, SceneObject* parent) {
    // Templates are never taken out of the store: one that has a pool is there.
    // A world uses a dozen templates or so, mostly told apart by their
    // lengths: a plain search costs less than a tree of names.
    const auto pool = std::find_if(m_pools.begin(), m_pools.end(), [path](const auto& p) { return p.path == path; });
    TemplatePool* found = pool != m_pools.end() ? pool->pool.get() : nullptr;
    if (!found) {
        const ResourceStore::TemplateBuilder* builder = m_resources.FindTemplate(path);
        if (!builder) {
            return nullptr;
        }
        const std::string_view leaf = path.substr(path.find_last_of('/') + 1);
        m_pools.push_back({std::string(path), std::make_unique<TemplatePool>(*this, std::string(leaf), *builder)});
        found = m_pools.back().pool.get();
    }
    TemplatePool& templates = *found;
    std::shared_ptr<SceneObject> object = templates.Take();
    if (!object) {
        object = templates.Build();
        object->MarkLive();
    }
    object->m_origin = &templates;
    SceneObject& ref = *object;
    if (parent) {
        object->m_parent = parent;
        HierarchyChanged();
        parent->m_children.push_back(std::move(object));
        parent->ChildrenChanged();
    } else {
        m_sceneRoots.push_back(std::move(object));
    }
    ref.Awaken();
    return &ref;
}

void World::Destroy(SceneObject& object) { object.Destroy(); }

void World::QueueDestroy(std::shared_ptr<SceneObject> object) {
    object->m_destroyRequested = true;
    m_graveyard.push_back(std::move(object));
}

void World::AttachRoot(std::shared_ptr<SceneObject> root) { m_sceneRoots.push_back(std::move(root)); }

std::shared_ptr<SceneObject> World::DetachRoot(const SceneObject* root) {
    for (auto* roots : {&m_sceneRoots, &m_persistentRoots}) {
        const auto it = std::find_if(roots->begin(), roots->end(), [root](const auto& r) { return r.get() == root; });
        if (it != roots->end()) {
            std::shared_ptr<SceneObject> found = std::move(*it);
            roots->erase(it);
            return found;
        }
    }
    return nullptr;
}

void World::MakePersistent(SceneObject& root) {
    SceneObject* top = &root;
    while (top->Parent()) {
        top = top->Parent();
    }
    const auto it = std::find_if(m_sceneRoots.begin(), m_sceneRoots.end(), [top](const auto& r) { return r.get() == top; });
    if (it != m_sceneRoots.end()) {
        m_persistentRoots.push_back(*it);
        m_sceneRoots.erase(it);
    }
}

bool World::IsPersistent(const SceneObject& root) const {
    return std::any_of(m_persistentRoots.begin(), m_persistentRoots.end(),
                       [&root](const auto& r) { return r.get() == &root; });
}

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> roots;
    roots.reserve(m_sceneRoots.size() + m_persistentRoots.size());
    for (const auto& root : m_sceneRoots) {
        roots.push_back(root.get());
    }
    for (const auto& root : m_persistentRoots) {
        roots.push_back(root.get());
    }
    return roots;
}

void World::RegisterScene(std::string name, SceneBuilder builder) { m_scenes[std::move(name)] = std::move(builder); }

void World::LoadScene(std::string name) { m_pendingScene = std::move(name); }

void World::AddToFramePasses(Component& component) {
    for (unsigned hooks = component.m_hooks & Component::kPassHooks; hooks != 0; hooks &= hooks - 1) {
        const auto pass = static_cast<std::size_t>(std::countr_zero(hooks));
        FramePass& frame = m_passes[pass];
        const std::size_t slot = frame.members.size();
        component.m_passSlots[pass] = static_cast<std::uint32_t>(slot);
        frame.members.push_back({&component, component.m_object});
        if (slot % 64 == 0) {
            frame.enabled.push_back(0);
        }
        frame.SetEnabled(slot, component.WantsFrameHooks());
    }
    // A kind without OnStart has nothing to wait for.
    if (component.m_hooks & Component::kStartHook) {
        m_awaitingStart.push_back(&component);
    } else {
        component.m_started = true;
    }
}

void World::LeavePass(Component& component, ePass pass) {
    std::uint32_t& slot = component.m_passSlots[static_cast<std::size_t>(pass)];
    if (slot == Component::kNoSlot) {
        return;
    }
    FramePass& frame = Pass(pass);
    frame.members[slot] = {};
    frame.SetEnabled(slot, false);
    ++frame.holes;
    frame.firstHole = std::min<std::size_t>(frame.firstHole, slot);
    m_passHolesToClose = m_passHolesToClose || ClosesHoles(frame);
    slot = Component::kNoSlot;
}

void World::PassMemberEnabled(const Component& component) {
    const bool wanted = component.WantsFrameHooks();
    for (unsigned hooks = component.m_hooks & Component::kPassHooks; hooks != 0; hooks &= hooks - 1) {
        const auto pass = static_cast<std::size_t>(std::countr_zero(hooks));
        if (const std::uint32_t slot = component.m_passSlots[pass]; slot != Component::kNoSlot) {
            m_passes[pass].SetEnabled(slot, wanted);
        }
    }
}

void World::RemoveFromFramePasses(Component& component) {
    for (unsigned hooks = component.m_hooks & Component::kPassHooks; hooks != 0; hooks &= hooks - 1) {
        LeavePass(component, static_cast<ePass>(std::countr_zero(hooks)));
    }
    // Only a component of a kind with OnStart that has not started can still
    // wait for its start; most kinds have none, and the search is skipped.
    if (!component.m_started && (component.m_hooks & Component::kStartHook)) {
        if (const auto it = std::find(m_awaitingStart.begin(), m_awaitingStart.end(), &component);
            it != m_awaitingStart.end()) {
            // The ones behind it move up: the lead found waiting shrinks when it was among them.
            if (static_cast<std::size_t>(it - m_awaitingStart.begin()) < m_dormantLead) {
                --m_dormantLead;
            }
            m_awaitingStart.erase(it);
        }
    }
}

bool World::ClosesHoles(const FramePass& frame) {
    // Closing moves the members behind the first hole, at a cost per member;
    // a hole costs the walk next to nothing, its enabled bit being clear.
    // Once they are as many as the members, closing pays per hole.
    return frame.holes > 0 && frame.holes * 2 >= frame.members.size();
}

void World::ClosePassHoles() {
    if (!m_passHolesToClose) {
        return;
    }
    m_passHolesToClose = false;
    for (std::size_t pass = 0; pass < m_passes.size(); ++pass) {
        FramePass& frame = m_passes[pass];
        if (!ClosesHoles(frame)) {
            continue;
        }
        const std::size_t start = frame.firstHole;
        std::size_t kept = start;
        for (std::size_t slot = start; slot < frame.members.size(); ++slot) {
            if (const FramePass::Member member = frame.members[slot]; member.component) {
                member.component->m_passSlots[pass] = static_cast<std::uint32_t>(kept);
                frame.members[kept++] = member;
            }
        }
        frame.members.resize(kept);
        frame.holes = 0;
        frame.firstHole = SIZE_MAX;
        // The bits before the first hole stay; the rest follow their members.
        frame.enabled.resize((kept + 63) / 64);
        if (start / 64 < frame.enabled.size()) {
            frame.enabled[start / 64] &= (std::uint64_t{1} << (start % 64)) - 1;
            std::fill(frame.enabled.begin() + static_cast<std::ptrdiff_t>(start / 64 + 1), frame.enabled.end(), 0);
        }
        for (std::size_t slot = start; slot < kept; ++slot) {
            frame.SetEnabled(slot, frame.members[slot].component->WantsFrameHooks());
        }
    }
}

template <World::ePass pass>
void World::RunPass(std::size_t count) {
    // By index and re-read each time: hooks may add members (past `count`),
    // leave holes or enable and disable members; destroyed objects stay
    // allocated until the frame ends. The enabled bits say which members are
    // there and enabled, so the walk goes from one such member to the next.
    const FramePass& frame = Pass(pass);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t ahead = frame.enabled[i / 64] >> (i % 64);
        if (ahead == 0) {
            i |= 63;  // on to the next word
            continue;
        }
        i += static_cast<std::size_t>(std::countr_zero(ahead));
        if (i >= count) {
            break;
        }
        const auto [component, object] = frame.members[i];
        if (!object || object->m_destroyRequested || !object->IsActiveInHierarchy()) {
            continue;
        }
        if constexpr (pass == ePass::Fixed) {
            component->OnFixedUpdate();
        } else if constexpr (pass == ePass::Update) {
            component->OnUpdate();
        } else {
            static_assert(pass == ePass::Late);
            component->OnLateUpdate();
        }
    }
}

void World::Flush() {
    for (SceneObject* root : Roots()) {
        root->Awaken();
    }
}

void World::RunStarts() {
    // The leading waiting ones found waiting at the state the last call ended
    // with are waiting still while that state holds: they keep their places
    // and are not asked again, as the check below would not ask them.
    const bool stateHolds = DormantStateHolds();
    std::size_t lead = stateHolds ? std::min(m_dormantLead, m_awaitingStart.size()) : 0;
    if (lead == m_awaitingStart.size() && stateHolds) {
        return;  // all of them wait still, and none joined
    }
    // A start may create components; they wait for the next call.
    m_startScratch.assign(m_awaitingStart.begin() + static_cast<std::ptrdiff_t>(lead), m_awaitingStart.end());
    m_awaitingStart.resize(lead);
    const std::uint64_t versionBefore = m_hierarchyVersion;
    const std::uint64_t enablesBefore = m_enableChanges;
    // Puts a component found waiting back; the lead grows while nothing else joined in between.
    const auto keepWaiting = [this, &lead](Component* component) {
        const bool extendsLead = m_awaitingStart.size() == lead;
        m_awaitingStart.push_back(component);
        lead += extendsLead ? 1 : 0;
    };
    for (Component* component : m_startScratch) {
        if (component->m_started) {
            continue;
        }
        // A component can become active and enabled only through a change of
        // the hierarchy or of an enabled flag: one found waiting when neither
        // has changed since is waiting still, and is not asked again.
        if (component->m_dormant && DormantStateHolds()) {
            keepWaiting(component);
            continue;
        }
        const SceneObject& object = *component->m_object;
        if (component->m_enabled && object.IsActiveInHierarchy() && !object.m_destroyRequested) {
            component->m_dormant = false;
            component->m_started = true;
            component->OnStart();
        } else if (!object.m_destroyRequested) {
            component->m_dormant = true;
            keepWaiting(component);
        }
    }
    // The waiting ones were all found so at the state this call began with;
    // it holds for the next call only if no start changed it meanwhile.
    m_dormantVersion = versionBefore;
    m_dormantEnables = enablesBefore;
    m_dormantLead = lead;
}

void World::Frame(float deltaSeconds) {
    FrameStep(deltaSeconds, true);
    RunCatchUp();
}

void World::BeginCatchUp(float stepSeconds, float budgetSeconds) {
    m_catchUp = CatchUp{std::max(stepSeconds, m_time.fixedDeltaTime), budgetSeconds};
}

void World::RunCatchUp() {
    if (!m_catchUp) {
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(m_catchUp->budgetSeconds);
    while (m_catchUp && std::chrono::steady_clock::now() < end) {
        FrameStep(m_catchUp->stepSeconds, false);
    }
}

void World::FrameStep(float clockSeconds, bool readInput) {
    const float deltaSeconds = clockSeconds * m_timeScale;
    m_time.deltaTime = deltaSeconds;
    m_time.realtimeSinceStartup = m_platform.RealTime();
    ClosePassHoles();
    // Components made during a phase join at the next start of a pass list:
    // each pass runs over the members it had when the phase began.
    RunStarts();
    const std::size_t fixedCount = Pass(ePass::Fixed).members.size();

    m_fixedAccumulator += std::min(deltaSeconds, kMaximumDeltaTime);
    while (m_fixedAccumulator >= m_time.fixedDeltaTime) {
        m_fixedAccumulator -= m_time.fixedDeltaTime;
        RunPass<ePass::Fixed>(fixedCount);
    }
    m_time.time += deltaSeconds;

    if (readInput) {
        m_events.Process(m_platform.Input(), m_time.realtimeSinceStartup);
    }

    RunStarts();
    const std::size_t updateCount = Pass(ePass::Update).members.size();
    const std::size_t lateCount = Pass(ePass::Late).members.size();
    RunPass<ePass::Update>(updateCount);
    m_scheduler.Tick();
    RunPass<ePass::Late>(lateCount);

    FinishDestroy();
    ApplySceneLoad();
    ++m_time.frameCount;
}

void World::KeepUntilEndOfFrame(std::shared_ptr<SceneObject> object) { m_destroyedNow.push_back(std::move(object)); }

void World::FinishDestroy() {
    m_destroyedNow.clear();
    // Destroy hooks may destroy more objects; keep going until none is left.
    while (!m_graveyard.empty()) {
        auto batch = std::move(m_graveyard);
        m_graveyard.clear();
        for (auto& object : batch) {
            if (SceneObject* parent = object->Parent()) {
                parent->RemoveChild(object.get());
                object->m_parent = nullptr;
                HierarchyChanged();
            } else {
                DetachRoot(object.get());
            }
            object->RunDestroyHooks();
        }
    }
}

void World::ApplySceneLoad() {
    if (!m_pendingScene) {
        return;
    }
    const std::string name = std::move(*m_pendingScene);
    m_pendingScene.reset();
    for (auto& root : m_sceneRoots) {
        QueueDestroy(root);
    }
    FinishDestroy();
    m_activeScene = name;
    if (const auto it = m_scenes.find(name); it != m_scenes.end()) {
        it->second(*this);
    }
}

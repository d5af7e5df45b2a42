#pragma once

#include "engine/BlockRecycler.h"
#include "engine/Coroutine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

class SceneObject;
class TemplatePool;
class World;
struct Time;

// Behaviour attached to a scene object. The hooks run on the main thread:
// OnCreate when the object is first live and active, OnEnable/OnDisable with
// activation, OnStart once before the first update, OnUpdate and OnLateUpdate
// every frame, OnFixedUpdate every fixed step, OnDestroy when the object ends.
class Component {
public:
    virtual ~Component() = default;

    // Components come and go with the scene trees; their blocks are recycled.
    static void* operator new(std::size_t size) { return BlockRecycler::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockRecycler::Free(block, size); }
    Component() = default;
    Component(const Component&) = delete;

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
    // The frame hooks' own bodies tell the world that a kind does not use the
    // phase, which then leaves the component out of it; an override must
    // therefore never call these.
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnFixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Copies nothing: the owner, the hooks and the place in the frame passes
    // stay this component's own when a kind's copy assignment takes another
    // component's values (see ResetFrom).
    Component& operator=(const Component&) { return *this; }

    // A tree taken again from its template's pool gives each of its template
    // components the values of `pristine`, the component of the same kind in
    // the template's untouched prototype. A kind that cannot be put back this
    // way keeps this default, and its template's trees are built anew each time.
    virtual bool ResetFrom(const Component& /*pristine*/) { return false; }
    // ResetFrom by T's copy assignment. A kind derived from T without a
    // ResetFrom of its own is refused rather than copied in part.
    template <typename T>
    static bool ResetAs(T& self, const Component& pristine) {
        if (typeid(self) != typeid(T) || typeid(pristine) != typeid(T)) {
            return false;
        }
        self = static_cast<const T&>(pristine);
        return true;
    }

    // A kind whose frame hooks have nothing to do for a while (no clip
    // playing, no press being timed) says so; the frame passes then walk past
    // it until it says otherwise. Its place in the passes stays, so the order
    // of the hooks is the same as if they had run and done nothing.
    void SetFrameIdle(bool idle);

private:
    friend class SceneObject;
    friend class TemplatePool;
    friend class World;

    // The frame passes, in the order a frame runs them.
    enum class ePass : std::uint8_t { Fixed, Update, Late, Count };
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;
    // Hook bits: one per pass, then OnStart, then the hooks of a component's
    // life, which the world leaves uncalled for a kind that does not override them.
    static constexpr std::uint8_t kStartHook = 1u << static_cast<unsigned>(ePass::Count);
    static constexpr std::uint8_t kPassHooks = kStartHook - 1u;
    static constexpr std::uint8_t kFrameHooks = kStartHook | kPassHooks;
    static constexpr std::uint8_t kCreateHook = kStartHook << 1;
    static constexpr std::uint8_t kEnableHook = kStartHook << 2;
    static constexpr std::uint8_t kDisableHook = kStartHook << 3;
    static constexpr std::uint8_t kDestroyHook = kStartHook << 4;
    static constexpr std::uint8_t kAllHooks = 0xFF;
    static_assert(kDestroyHook == 0x80, "one bit per hook");
    static constexpr std::uint8_t PassHook(ePass pass) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(pass)); }

    // The hooks kind T overrides, so that the world leaves it out of the
    // rest. A kind it cannot look into (final, or hooks made private) counts
    // as having them all.
    template <typename T>
    struct HookProbe : T {
        // The probe's view of a hook is still Component's own when T does not override it.
        template <typename Member>
        static constexpr std::uint8_t Bit(Member, std::uint8_t bit) {
            return std::is_same_v<Member, void (Component::*)()> ? 0 : bit;
        }
        static constexpr std::uint8_t Mask() {
            std::uint8_t mask = 0;
            if constexpr (requires { &HookProbe::OnFixedUpdate; }) {
                mask |= Bit(&HookProbe::OnFixedUpdate, PassHook(ePass::Fixed));
            } else {
                mask |= PassHook(ePass::Fixed);
            }
            if constexpr (requires { &HookProbe::OnUpdate; }) {
                mask |= Bit(&HookProbe::OnUpdate, PassHook(ePass::Update));
            } else {
                mask |= PassHook(ePass::Update);
            }
            if constexpr (requires { &HookProbe::OnLateUpdate; }) {
                mask |= Bit(&HookProbe::OnLateUpdate, PassHook(ePass::Late));
            } else {
                mask |= PassHook(ePass::Late);
            }
            if constexpr (requires { &HookProbe::OnStart; }) {
                mask |= Bit(&HookProbe::OnStart, kStartHook);
            } else {
                mask |= kStartHook;
            }
            if constexpr (requires { &HookProbe::OnCreate; }) {
                mask |= Bit(&HookProbe::OnCreate, kCreateHook);
            } else {
                mask |= kCreateHook;
            }
            if constexpr (requires { &HookProbe::OnEnable; }) {
                mask |= Bit(&HookProbe::OnEnable, kEnableHook);
            } else {
                mask |= kEnableHook;
            }
            if constexpr (requires { &HookProbe::OnDisable; }) {
                mask |= Bit(&HookProbe::OnDisable, kDisableHook);
            } else {
                mask |= kDisableHook;
            }
            if constexpr (requires { &HookProbe::OnDestroy; }) {
                mask |= Bit(&HookProbe::OnDestroy, kDestroyHook);
            } else {
                mask |= kDestroyHook;
            }
            return mask;
        }
    };
    template <typename T>
    static constexpr std::uint8_t HookMaskOf() {
        if constexpr (std::is_final_v<T>) {
            return kAllHooks;
        } else {
            return HookProbe<T>::Mask();
        }
    }

    // The enable and disable hooks with the flag that says the first ran.
    void NotifyEnable() {
        m_enableNotified = true;
        if (m_hooks & kEnableHook) {
            OnEnable();
        }
    }
    void NotifyDisable() {
        m_enableNotified = false;
        if (m_hooks & kDisableHook) {
            OnDisable();
        }
    }
    void NotifyDestroy() {
        if (m_hooks & kDestroyHook) {
            OnDestroy();
        }
    }

    // Marks the component created, enters it into the frame passes and runs
    // OnCreate. A kind with neither frame hooks nor OnCreate is created by its
    // mark alone.
    void Create() {
        m_created = true;
        if (m_hooks & (kFrameHooks | kCreateHook)) {
            RunCreateHooks();
        }
    }
    // The part of Create for kinds with frame hooks or OnCreate.
    void RunCreateHooks();
    // Puts the component back to `pristine`'s values and to its state before
    // any hook ran; false, when its kind cannot be reset, leaves it as it was.
    bool Rewind(const Component& pristine) {
        if (!ResetFrom(pristine)) {
            return false;
        }
        m_enabled = pristine.m_enabled;
        m_frameIdle = pristine.m_frameIdle;
        m_created = false;
        m_started = false;
        m_enableNotified = false;
        m_dormant = false;
        m_passSlots.fill(kNoSlot);
        return true;
    }
    // Whether the frame passes run this component's hooks, as far as the component itself decides.
    bool WantsFrameHooks() const { return m_enabled && !m_frameIdle; }

    SceneObject* m_object = nullptr;
    std::uint8_t m_hooks = kAllHooks;
    // Where the component stands in each pass's list, or kNoSlot.
    std::array<std::uint32_t, static_cast<std::size_t>(ePass::Count)> m_passSlots{kNoSlot, kNoSlot, kNoSlot};
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_enableNotified = false;
    bool m_frameIdle = false;
    // Found waiting for its start, not active and enabled, by the world's last RunStarts.
    bool m_dormant = false;
    // Set for a component added through TemplatePool::AddKept: puts it back
    // to a new instance's state, so that its tree's pool can keep it for the
    // next instance that adds the same kind.
    void (*m_renew)(Component&) = nullptr;
};

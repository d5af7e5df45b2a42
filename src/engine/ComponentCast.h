#pragma once

#include "engine/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

// dynamic_cast<T*> for components, remembered per dynamic type. Looking a
// kind up in an object tree casts every component of every object, and most
// casts fail after walking the class hierarchy; but whether a component of a
// given most-derived class is a T, and where its T part lies, is the same for
// every object of that class, so the walk is done once per class. The memo is
// a small direct-mapped table: two classes that share a slot take turns.
class ComponentCastMemo {
public:
    ComponentCastMemo() = delete;

    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool isA = false;
    };

    // The slot of T's table that `type` maps to.
    template <typename T>
    static Entry& Slot(const std::type_info* type) {
        thread_local std::array<Entry, 256> memo{};
        // 64-bit arithmetic even where pointers are 32 bits wide (the browser build).
        const std::uint64_t key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
        return memo[key >> 56];
    }

    // Casts once and remembers the answer for the component's class. Kept
    // out of line, so the look-up that usually answers stays small enough to inline.
    template <typename T>
    [[gnu::noinline]] static void Learn(Entry& entry, Component* component, const std::type_info* type) {
        T* const cast = dynamic_cast<T*>(component);
        entry = {type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0, cast != nullptr};
    }
};

template <typename T>
inline T* ComponentCast(Component* component) {
    if (!component) {
        return nullptr;
    }
    const std::type_info* const type = &typeid(*component);
    ComponentCastMemo::Entry& entry = ComponentCastMemo::Slot<T>(type);
    if (entry.type != type) [[unlikely]] {
        ComponentCastMemo::Learn<T>(entry, component, type);
    }
    return entry.isA ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset) : nullptr;
}

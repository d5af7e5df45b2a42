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
template <typename T>
T* ComponentCast(Component* component) {
    if (!component) {
        return nullptr;
    }
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool isA = false;
    };
    thread_local std::array<Entry, 256> memo{};
    char* const base = reinterpret_cast<char*>(component);
    const std::type_info* const type = &typeid(*component);
    // 64-bit arithmetic even where pointers are 32 bits wide (the browser build).
    const std::uint64_t key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Entry& entry = memo[key >> 56];
    if (entry.type != type) {
        T* const cast = dynamic_cast<T*>(component);
        entry = {type, cast ? reinterpret_cast<char*>(cast) - base : 0, cast != nullptr};
    }
    return entry.isA ? reinterpret_cast<T*>(base + entry.offset) : nullptr;
}

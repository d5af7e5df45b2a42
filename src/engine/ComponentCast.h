#pragma once

#include "engine/Component.h"

#include <cstddef>
#include <typeinfo>
#include <unordered_map>

// dynamic_cast<T*> for components, remembered per dynamic type. Looking a
// kind up in an object tree casts every component of every object, and most
// casts fail after walking the class hierarchy; but whether a component of a
// given most-derived class is a T, and where its T part lies, is the same for
// every object of that class, so the walk is done once per class.
template <typename T>
T* ComponentCast(Component* component) {
    if (!component) {
        return nullptr;
    }
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    char* const base = reinterpret_cast<char*>(component);
    const std::type_info* const type = &typeid(*component);
    if (const auto it = offsets.find(type); it != offsets.end()) {
        return it->second == kNotA ? nullptr : reinterpret_cast<T*>(base + it->second);
    }
    T* const cast = dynamic_cast<T*>(component);
    offsets.emplace(type, cast ? reinterpret_cast<char*>(cast) - base : kNotA);
    return cast;
}

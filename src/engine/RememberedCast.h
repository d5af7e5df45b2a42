#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

// dynamic_cast<T*> remembered per most-derived class. Looking a kind up in
// an object tree casts every component of every object, and the bot asks the
// same few card and record classes thousands of times a run whether they are
// monsters or poison records; most casts fail after walking the class
// hierarchy. Whether an object of a given class is a T, and where its T part
// lies, is the same for every object of that class, so the walk is done once
// per class. The memo is a small direct-mapped table per T and From: two
// classes that share a slot take turns.
template <typename T, typename From>
class RememberedCast {
public:
    RememberedCast() = delete;

    static const T* Of(const From* from) {
        if (!from) {
            return nullptr;
        }
        const std::type_info* const type = &typeid(*from);
        Entry& entry = Slot(type);
        if (entry.type != type) [[unlikely]] {
            Learn(entry, from, type);
        }
        return entry.isA ? reinterpret_cast<const T*>(reinterpret_cast<const char*>(from) + entry.offset) : nullptr;
    }
    // The same for an object that may be changed through the answer.
    static T* Of(From* from) { return const_cast<T*>(Of(static_cast<const From*>(from))); }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool isA = false;
    };

    static Entry& Slot(const std::type_info* type) {
        thread_local std::array<Entry, 256> memo{};
        // 64-bit arithmetic even where pointers are 32 bits wide (the browser build).
        const std::uint64_t key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
        return memo[key >> 56];
    }

    // Kept out of line, so the look-up that usually answers stays small enough to inline.
    [[gnu::noinline]] static void Learn(Entry& entry, const From* from, const std::type_info* type) {
        const T* const cast = dynamic_cast<const T*>(from);
        entry = {type, cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from) : 0,
                 cast != nullptr};
    }
};

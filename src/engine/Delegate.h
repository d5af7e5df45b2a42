#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Identifies one function added to a multicast delegate, so it can be removed again.
using DelegateHandle = std::uint64_t;

// A list of functions called synchronously in the order they were added.
// Functions added or removed while the list runs take effect on the next call.
template <typename... Args>
class MulticastDelegate {
public:
    using Function = std::function<void(Args...)>;

    DelegateHandle Add(Function fn) {
        const DelegateHandle handle = ++m_lastHandle;
        Writable().entries.push_back({handle, std::move(fn)});
        return handle;
    }

    bool Remove(DelegateHandle handle) {
        if (!m_list || handle == kRemoved) {
            return false;
        }
        std::vector<Entry>& entries = m_list->entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].handle != handle) {
                continue;
            }
            if (CanMarkRemoved(i)) {
                // The running call has passed this entry already (a listener
                // removing itself, mostly): marking it spares copying the list.
                entries[i].handle = kRemoved;
                ++m_list->removed;
                return true;
            }
            std::vector<Entry>& writable = Writable().entries;
            std::erase_if(writable, [handle](const Entry& entry) { return entry.handle == handle; });
            return true;
        }
        return false;
    }

    void Clear() { m_list.reset(); }
    bool Empty() const { return Size() == 0; }
    std::size_t Size() const { return m_list ? m_list->entries.size() - m_list->removed : 0; }

    void Invoke(Args... args) const {
        // Most lists are empty: that answer stays inline.
        if (m_list) {
            Run(m_list, args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    static constexpr DelegateHandle kRemoved = 0;

    struct Entry {
        DelegateHandle handle;
        Function fn;
    };

    struct List {
        std::vector<Entry> entries;
        // Calls going over `entries` now; while there are any, the vector
        // itself never changes size, so none of its entries moves.
        int running = 0;
        // The entry the outermost running call is at.
        std::size_t position = 0;
        // Entries marked removed, dropped when the last running call ends.
        std::size_t removed = 0;
    };

    // Counts a call as running for its whole length, however it ends.
    class Running {
    public:
        explicit Running(List& list) : m_list(list) { ++m_list.running; }
        ~Running() {
            if (--m_list.running == 0 && m_list.removed > 0) {
                std::erase_if(m_list.entries, [](const Entry& entry) { return entry.handle == kRemoved; });
                m_list.removed = 0;
            }
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        List& m_list;
    };

    // The call runs over the list as it is now and keeps it alive, even when
    // a listener destroys this delegate. A change made meanwhile goes into a
    // fresh copy (see Writable), except the marking in Remove; so the entries
    // stay where they are until the call ends.
    static void Run(std::shared_ptr<List> list, Args... args) {
        const bool outermost = list->running == 0;
        const Running running(*list);
        Entry* const entries = list->entries.data();
        const std::size_t count = list->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].handle == kRemoved) {
                continue;
            }
            if (outermost) {
                list->position = i;
            }
            entries[i].fn(args...);
        }
    }

    // Only one call runs, it is past entry `index`, and no other delegate
    // shares the list (besides this one, only the running call holds it).
    bool CanMarkRemoved(std::size_t index) const {
        return m_list->running == 1 && m_list.use_count() == 2 && index <= m_list->position;
    }

    // The list to change: copied first while a call (or a copy of this
    // delegate) still shares it, so that sharer keeps what it had.
    List& Writable() {
        if (!m_list) {
            m_list = std::make_shared<List>();
        } else if (m_list.use_count() > 1) {
            auto copy = std::make_shared<List>();
            copy->entries.reserve(m_list->entries.size() - m_list->removed);
            for (const Entry& entry : m_list->entries) {
                if (entry.handle != kRemoved) {
                    copy->entries.push_back(entry);
                }
            }
            m_list = std::move(copy);
        }
        return *m_list;
    }

    std::shared_ptr<List> m_list;
    DelegateHandle m_lastHandle = 0;
};

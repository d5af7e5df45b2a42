#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Identifies one function added to a multicast delegate, so it can be removed again.
using DelegateHandle = std::uint64_t;

// A list of functions called synchronously in the order they were added.
// Functions added or removed while the list runs take effect on the next call.
// Lists nobody holds any more are kept per thread and reused with their
// capacity, so that adding to a fresh delegate seldom allocates.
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
        const auto found = Find(*m_list, handle);
        if (found == entries.end()) {
            return false;
        }
        const auto index = static_cast<std::size_t>(found - entries.begin());
        if (CanMarkRemoved(index)) {
            // The running call has passed this entry already (a listener
            // removing itself, mostly): marking it spares copying the list.
            found->handle = kRemoved;
            ++m_list->removed;
            return true;
        }
        // Erased where it was found, unless the list is shared and must be copied first.
        if (m_list.UseCount() == 1) {
            entries.erase(found);
            return true;
        }
        List& writable = Writable();
        writable.entries.erase(Find(writable, handle));
        return true;
    }

    void Clear() { m_list.Reset(); }

    // Nothing was ever added: a delegate as constructed.
    bool Unused() const { return m_lastHandle == 0; }
    // The handle the latest Add returned; 0 before the first.
    DelegateHandle LastHandle() const { return m_lastHandle; }
    // The first function ever added is still the first in the list, and the
    // list is this delegate's alone with no call running.
    bool HoldsFirstAdded() const {
        return m_list && m_list.UseCount() == 1 && m_list->removed == 0 && !m_list->entries.empty() &&
               m_list->entries.front().handle == 1;
    }
    // Drops every function but the first one added and counts handles on from
    // it, as a delegate that was given only that function would. Only when
    // HoldsFirstAdded.
    void KeepFirstAdded() {
        std::vector<Entry>& entries = m_list->entries;
        entries.erase(entries.begin() + 1, entries.end());
        m_lastHandle = 1;
    }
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
        // Delegates and running calls holding the list.
        long holders = 0;
        // The next spare list while this one is spare.
        List* nextSpare = nullptr;
    };

    // Shared ownership of a List. The last holder to let go empties the list
    // and keeps it as a spare of this thread, up to kMaxSpares of them.
    class ListRef {
    public:
        ListRef() = default;
        ListRef(const ListRef& other) : m_list(other.m_list) { Hold(); }
        ListRef(ListRef&& other) noexcept : m_list(std::exchange(other.m_list, nullptr)) {}
        ListRef& operator=(ListRef other) noexcept {
            std::swap(m_list, other.m_list);
            return *this;
        }
        ~ListRef() { Release(); }

        static ListRef Make() {
            List* list = t_spares;
            if (list) {
                t_spares = list->nextSpare;
                list->nextSpare = nullptr;
                --t_spareCount;
            } else {
                list = new List();
            }
            return ListRef(list);
        }

        void Reset() { Release(); }
        long UseCount() const { return m_list ? m_list->holders : 0; }
        explicit operator bool() const { return m_list != nullptr; }
        List* operator->() const { return m_list; }
        List& operator*() const { return *m_list; }

    private:
        explicit ListRef(List* list) : m_list(list) { Hold(); }

        void Hold() {
            if (m_list) {
                ++m_list->holders;
            }
        }

        void Release() {
            List* const list = std::exchange(m_list, nullptr);
            if (list && --list->holders == 0) {
                Drop(list);
            }
        }

        // Kept out of line: the compiler cannot tell that the holders of a
        // list still running never reach zero, and warns of a use after free.
        [[gnu::noinline]] static void Drop(List* list) {
            // Emptied before it is kept: the functions' captures may hold
            // delegates of their own, which come back here meanwhile.
            list->entries.clear();
            list->position = 0;
            list->removed = 0;
            if (t_sparesClosed || t_spareCount >= kMaxSpares) {
                delete list;
                return;
            }
            ArmSpareOwner();
            list->nextSpare = t_spares;
            t_spares = list;
            ++t_spareCount;
        }

        List* m_list = nullptr;
    };

    // Frees this thread's spare lists when the thread ends; later releases
    // delete their lists at once.
    struct SpareOwner {
        ~SpareOwner() {
            t_sparesClosed = true;
            while (t_spares) {
                delete std::exchange(t_spares, t_spares->nextSpare);
            }
            t_spareCount = 0;
        }
    };

    static constexpr std::size_t kMaxSpares = 1024;
    static inline thread_local List* t_spares = nullptr;
    static inline thread_local std::size_t t_spareCount = 0;
    static inline thread_local bool t_sparesClosed = false;

    // Constructs this thread's SpareOwner on first use, so that its
    // destructor runs when the thread ends.
    static void ArmSpareOwner() {
        thread_local const SpareOwner owner;
    }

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
    static void Run(ListRef held, Args... args) {
        List& list = *held;
        const bool outermost = list.running == 0;
        const Running running(list);
        Entry* const entries = list.entries.data();
        const std::size_t count = list.entries.size();
        if (!outermost) {
            for (std::size_t i = 0; i < count; ++i) {
                if (entries[i].handle != kRemoved) {
                    entries[i].fn(args...);
                }
            }
            return;
        }
        // Only the outermost call tells Remove where it is.
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].handle != kRemoved) {
                list.position = i;
                entries[i].fn(args...);
            }
        }
    }

    // The entry of `handle`, or the end. A plain walk: the lists are short,
    // and a binary search over them took longer, its branches being hard to foresee.
    static typename std::vector<Entry>::iterator Find(List& list, DelegateHandle handle) {
        return std::find_if(list.entries.begin(), list.entries.end(),
                            [handle](const Entry& entry) { return entry.handle == handle; });
    }

    // Only one call runs, it is past entry `index`, and no other delegate
    // shares the list (besides this one, only the running call holds it).
    bool CanMarkRemoved(std::size_t index) const {
        return m_list->running == 1 && m_list.UseCount() == 2 && index <= m_list->position;
    }

    // The list to change: copied first while a call (or a copy of this
    // delegate) still shares it, so that sharer keeps what it had.
    List& Writable() {
        if (!m_list) {
            m_list = ListRef::Make();
        } else if (m_list.UseCount() > 1) {
            ListRef copy = ListRef::Make();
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

    ListRef m_list;
    DelegateHandle m_lastHandle = 0;
};

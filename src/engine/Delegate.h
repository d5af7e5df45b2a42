#pragma once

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
        Writable().push_back({handle, std::move(fn)});
        return handle;
    }

    bool Remove(DelegateHandle handle) {
        if (!m_entries) {
            return false;
        }
        for (std::size_t i = 0; i < m_entries->size(); ++i) {
            if ((*m_entries)[i].handle == handle) {
                std::vector<Entry>& entries = Writable();
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    void Clear() { m_entries.reset(); }
    bool Empty() const { return Size() == 0; }
    std::size_t Size() const { return m_entries ? m_entries->size() : 0; }

    void Invoke(Args... args) const {
        // The call runs over the list as it is now: a change made meanwhile
        // goes into a fresh copy (see Writable), so this list stays as it is.
        const std::shared_ptr<const std::vector<Entry>> snapshot = m_entries;
        if (!snapshot) {
            return;
        }
        for (const auto& entry : *snapshot) {
            entry.fn(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        DelegateHandle handle;
        Function fn;
    };

    // The list to change: copied first while a call (or a copy of this
    // delegate) still shares it, so that sharer keeps what it had.
    std::vector<Entry>& Writable() {
        if (!m_entries) {
            m_entries = std::make_shared<std::vector<Entry>>();
        } else if (m_entries.use_count() > 1) {
            m_entries = std::make_shared<std::vector<Entry>>(*m_entries);
        }
        return *m_entries;
    }

    std::shared_ptr<std::vector<Entry>> m_entries;
    DelegateHandle m_lastHandle = 0;
};

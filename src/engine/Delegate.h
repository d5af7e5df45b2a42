#pragma once

#include <cstdint>
#include <functional>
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
        m_entries.push_back({handle, std::move(fn)});
        return handle;
    }

    bool Remove(DelegateHandle handle) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->handle == handle) {
                m_entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { m_entries.clear(); }
    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = m_entries;
        for (const auto& entry : snapshot) {
            entry.fn(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        DelegateHandle handle;
        Function fn;
    };
    std::vector<Entry> m_entries;
    DelegateHandle m_lastHandle = 0;
};

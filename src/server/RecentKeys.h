#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

// A map from client keys (addresses, account names, uids) to small state,
// bounded in size: past `maxKeys` the key used least recently is forgotten,
// so a flood of new keys costs memory only up to the bound. Not thread-safe.
template <typename Value>
class RecentKeys {
public:
    explicit RecentKeys(std::size_t maxKeys) : m_maxKeys(maxKeys < 1 ? 1 : maxKeys) {}

    // The value of `key`, made by `make()` when the key is new; the key becomes the most recent.
    template <typename Make>
    Value& Touch(const std::string& key, Make make) {
        if (const auto it = m_entries.find(key); it != m_entries.end()) {
            m_order.splice(m_order.begin(), m_order, it->second.second);
            return it->second.first;
        }
        while (m_entries.size() >= m_maxKeys) {
            m_entries.erase(m_order.back());
            m_order.pop_back();
        }
        m_order.push_front(key);
        return m_entries.emplace(key, std::make_pair(make(), m_order.begin())).first->second.first;
    }

    Value* Find(const std::string& key) {
        const auto it = m_entries.find(key);
        return it == m_entries.end() ? nullptr : &it->second.first;
    }

    void Erase(const std::string& key) {
        if (const auto it = m_entries.find(key); it != m_entries.end()) {
            m_order.erase(it->second.second);
            m_entries.erase(it);
        }
    }

    std::size_t Size() const { return m_entries.size(); }

private:
    std::size_t m_maxKeys;
    std::list<std::string> m_order;  // most recent first
    std::unordered_map<std::string, std::pair<Value, std::list<std::string>::iterator>> m_entries;
};

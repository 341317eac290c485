#pragma once
// What the server remembers about each sender (or account) for a while: at
// most a fixed number of entries, each forgotten once it has been quiet for
// a given time. Entries are kept in the order they were last touched, so
// forgetting the quiet ones costs nothing for those still current.
#include <chrono>
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

template <class TKey, class TEntry>
class CRecentTable {
public:
    using Clock = std::chrono::steady_clock;

    CRecentTable(std::size_t nMax, Clock::duration quiet) : m_nMax(nMax), m_quiet(quiet) {}

    // The key's entry, touched at now; a new one when it has none. Null when
    // the table is full of entries that are not quiet yet.
    TEntry* Touch(const TKey& key, Clock::time_point now)
    {
        auto found = m_index.find(key);
        if (found != m_index.end()) {
            m_order.splice(m_order.end(), m_order, found->second);
            found->second->touched = now;
            return &found->second->entry;
        }
        if (m_index.size() >= m_nMax)
            return nullptr;
        m_order.push_back({key, now, TEntry{}});
        m_index.emplace(key, std::prev(m_order.end()));
        return &m_order.back().entry;
    }

    // The key's entry as it is, or null.
    TEntry* Find(const TKey& key)
    {
        auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &found->second->entry;
    }

    void Erase(const TKey& key)
    {
        auto found = m_index.find(key);
        if (found == m_index.end())
            return;
        m_order.erase(found->second);
        m_index.erase(found);
    }

    // Forgets every entry quiet at now, calling gone(key, entry) for each first.
    template <class Gone>
    void ForgetQuiet(Clock::time_point now, Gone gone)
    {
        while (!m_order.empty() && now - m_order.front().touched >= m_quiet) {
            gone(m_order.front().key, m_order.front().entry);
            m_index.erase(m_order.front().key);
            m_order.pop_front();
        }
    }

    void ForgetQuiet(Clock::time_point now)
    {
        ForgetQuiet(now, [](const TKey&, const TEntry&) {});
    }

    // When the entry touched longest ago turns quiet; false when there is none.
    bool NextQuiet(Clock::time_point& when) const
    {
        if (m_order.empty())
            return false;
        when = m_order.front().touched + m_quiet;
        return true;
    }

    std::size_t Size() const { return m_index.size(); }

private:
    struct SItem {
        TKey key;
        Clock::time_point touched;
        TEntry entry;
    };

    std::size_t m_nMax;
    Clock::duration m_quiet;
    std::list<SItem> m_order;
    std::unordered_map<TKey, typename std::list<SItem>::iterator> m_index;
};

#pragma once

#include "platform/database/Value.h"

#include <list>
#include <memory>

namespace vm::inline database::engine {

/// Consecutive rows of a record set; none stands for a row that is gone.
using Page = std::vector<std::optional<Record>>;

/// Keeps the pages that were used last. A page that is dropped stays valid for whoever still holds it.
class PageCache {
public:
    explicit PageCache(size_t capacity) : m_capacity(capacity) {}

    /// Null when the page is not kept.
    std::shared_ptr<const Page> Find(qsizetype number)
    {
        const auto found = std::ranges::find(m_entries, number, &Entry::number);
        if (found == m_entries.end())
            return {};
        m_entries.splice(m_entries.begin(), m_entries, found);
        return found->page;
    }

    void Keep(qsizetype number, std::shared_ptr<const Page> page)
    {
        m_entries.remove_if([number](const Entry& entry) { return entry.number == number; });
        m_entries.push_front({number, std::move(page)});
        if (m_entries.size() > m_capacity)
            m_entries.pop_back();
    }

    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        qsizetype number;
        std::shared_ptr<const Page> page;
    };

    size_t m_capacity;
    /// The latest first.
    std::list<Entry> m_entries;
};

}

#include "server/core/SourceRateLimit.h"

#include <iterator>

bool CSourceRateLimit::Allow(std::uint32_t source, Clock::time_point now)
{
    if (m_windows.size() >= kMaxSources)
        ForgetOld(now);
    if (m_windows.size() >= kMaxSources && !m_windows.contains(source))
        return false;
    SWindow& window = m_windows[source];
    if (window.nCount == 0 || now - window.start >= kWindow)
        window = {now, 0};
    if (window.nCount == kPerWindow)
        return false;
    ++window.nCount;
    return true;
}

void CSourceRateLimit::ForgetOld(Clock::time_point now)
{
    for (auto it = m_windows.begin(); it != m_windows.end();)
        it = now - it->second.start >= kWindow ? m_windows.erase(it) : std::next(it);
}

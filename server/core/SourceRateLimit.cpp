/*
 * Counts the answers given to each sender in a window that opens with its first query, and refuses
 * the ninth.
 */
#include "server/core/SourceRateLimit.h"

bool CSourceRateLimit::Allow(std::uint32_t source, Clock::time_point now)
{
    m_windows.ForgetQuiet(now);
    SWindow* pWindow = m_windows.Touch(source, now);
    if (!pWindow)
        return false;
    if (pWindow->nCount == 0 || now - pWindow->start >= kWindow)
        *pWindow = {now, 0};
    if (pWindow->nCount == kPerWindow)
        return false;
    ++pWindow->nCount;
    return true;
}

/*
 * Runs calls from the back, removing each first, until none remain.
 */
#include "platform/net/detail/LoopEnd.h"

void loop::CLoopEnd::RunAll()
{
    while (!m_calls.empty()) {
        const std::function<void()> fn = std::move(m_calls.back());
        m_calls.pop_back();
        fn();
    }
}

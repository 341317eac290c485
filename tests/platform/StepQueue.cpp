/*
 * Hands out one step per call of Next(), whose calls on the empty queue double as the watchdog's
 * clock.
 */
#include "StepQueue.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTicksAfterLast = 50;

} // namespace

CStepQueue::CStepQueue(CDialog& dlg, std::deque<Step> steps) : m_dlg(dlg), m_steps(std::move(steps)) {}

CStepQueue::~CStepQueue()
{
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps did not run";
}

std::optional<CStepQueue::Step> CStepQueue::Next()
{
    if (m_steps.empty()) {
        // Equality rather than >= reports the failure and ends the dialog once, even if ticks
        // still follow the 50th.
        if (++m_nTicksAfterLast == kTicksAfterLast) {
            ADD_FAILURE() << "the dialog still runs after the last step";
            m_dlg.EndDialog(-2);
        }
        return std::nullopt;
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    return step;
}

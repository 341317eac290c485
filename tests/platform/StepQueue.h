#pragma once
// The steps of a CModalSteps in their order, and the rule every backend
// keeps around them: a dialog still running a while after the last step
// (50 ticks: time for the loop a step ended to return) fails the test and
// is ended, so that a test never hangs; steps left at the end fail it.
#include "platform/ui/Dialog.h"

#include <deque>
#include <functional>
#include <optional>

class CStepQueue {
public:
    using Step = std::function<void()>;

    CStepQueue(CDialog& dlg, std::deque<Step> steps);
    ~CStepQueue();
    CStepQueue(const CStepQueue&) = delete;
    CStepQueue& operator=(const CStepQueue&) = delete;

    /// The next step, taken off the queue, for a tick of the running dialog;
    /// none once the last is taken.
    std::optional<Step> Next();

private:
    CDialog& m_dlg;
    std::deque<Step> m_steps;
    int m_nTicksAfterLast = 0;
};

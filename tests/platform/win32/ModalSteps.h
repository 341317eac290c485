#pragma once
// Runs a test's steps while a dialog's modal loop runs, one step per tick
// of a thread timer, so that what a step posts (keys, commands) has been
// handled when the next step looks. Steps left when the dialog ends fail
// the test; a dialog still running after the last step fails it and is
// ended, so that a test never hangs.
#include "platform/ui/Dialog.h"

#include <deque>
#include <functional>

class CModalSteps {
public:
    CModalSteps(CDialog& dlg, std::deque<std::function<void()>> steps);
    ~CModalSteps();
    CModalSteps(const CModalSteps&) = delete;
    CModalSteps& operator=(const CModalSteps&) = delete;

    void Tick();

private:
    CDialog& m_dlg;
    std::deque<std::function<void()>> m_steps;
    std::uintptr_t m_nTimer;
};

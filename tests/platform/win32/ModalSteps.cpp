#include "ModalSteps.h"

#include "platform/ui/win32/Windows.h"

#include <gtest/gtest.h>

namespace {

CModalSteps* g_pSteps = nullptr;

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pSteps)
        g_pSteps->Tick();
}

} // namespace

CModalSteps::CModalSteps(CDialog& dlg, std::deque<std::function<void()>> steps)
    : m_dlg(dlg), m_steps(std::move(steps)), m_nTimer(SetTimer(nullptr, 0, 20, &OnTick))
{
    g_pSteps = this;
}

CModalSteps::~CModalSteps()
{
    KillTimer(nullptr, m_nTimer);
    g_pSteps = nullptr;
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps did not run";
}

void CModalSteps::Tick()
{
    if (!m_dlg.GetSafeHwnd())
        return; // between dialogs, or a nested loop of another window
    if (m_steps.empty()) {
        ADD_FAILURE() << "the dialog still runs after the last step";
        m_dlg.EndDialog(-2);
        return;
    }
    std::function<void()> step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
}

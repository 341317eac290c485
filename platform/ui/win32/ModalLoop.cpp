#include "platform/ui/win32/ModalLoop.h"

#include "platform/net/win32/LoopWindow.h"
#include "platform/ui/win32/DialogImpl.h"

namespace {

// The dialogs' filter, on the loop for as long as one modal run lasts.
class CDialogFilter {
public:
    CDialogFilter()
        : m_id(win32loop::AddMessageFilter([](MSG& msg) { return CDialog::Impl::FilterMessage(msg); }))
    {
    }
    ~CDialogFilter() { win32loop::RemoveMessageFilter(m_id); }
    CDialogFilter(const CDialogFilter&) = delete;
    CDialogFilter& operator=(const CDialogFilter&) = delete;

private:
    win32loop::FilterId m_id;
};

} // namespace

void RunModalMessageLoop(const bool& bEnded)
{
    bool bQuit = false;
    {
        CDialogFilter filter;
        bQuit = !win32loop::PumpUntil(bEnded);
    }
    if (bQuit) {
        // The loop posts the quit again for outer loops; every dialog ends
        // here instead, so it goes no further.
        MSG msg{};
        PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        CDialog::Impl::EndAllForQuit();
    }
}

#include "platform/ui/win32/ModalLoop.h"

#include "platform/ui/win32/DialogImpl.h"

void RunModalMessageLoop(const bool& bEnded)
{
    WIN32_MSG msg{};
    while (!bEnded) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            CDialog::Impl::EndAllForQuit();
            return;
        }
        if (!CDialog::Impl::FilterMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

#include "platform/net/LoopHandOver.h"

#include "platform/net/detail/EventLoop.h"

#include <mutex>
#include <vector>

struct CLoopHandOver::Impl {
    void RunPending()
    {
        std::vector<Callback> pending;
        {
            std::scoped_lock lock(mutex);
            pending.swap(callbacks);
        }
        for (auto& callback : pending)
            callback();
    }

    std::mutex mutex;
    std::vector<Callback> callbacks;
    // Last: it goes first, so no wake comes for a queue that is gone.
    std::unique_ptr<loop::CLoopWake> pWake = loop::MakeWake([this] { RunPending(); });
};

CLoopHandOver::CLoopHandOver() : m_pImpl(std::make_unique<Impl>()) {}

CLoopHandOver::~CLoopHandOver() = default;

void CLoopHandOver::Post(Callback callback)
{
    Impl& impl = *m_pImpl;
    std::scoped_lock lock(impl.mutex);
    impl.callbacks.push_back(std::move(callback));
    // One wake-up carries every callback handed over before the loop gets to it.
    if (impl.callbacks.size() == 1)
        impl.pWake->Signal();
}

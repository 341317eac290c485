#include "platform/net/LoopHandOver.h"

#include "platform/net/win32/LoopTargets.h"

#include <mutex>
#include <vector>

struct CLoopHandOver::Impl {
    Impl() : hWindow(win32loop::ThisThreadWindow()), id(win32loop::AddTarget([this] { RunPending(); })) {}
    ~Impl() { win32loop::RemoveTarget(id); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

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

    // The making thread's window: posting to it is safe from any thread.
    void* hWindow;
    win32loop::TargetId id;
    std::mutex mutex;
    std::vector<Callback> callbacks;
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
        win32loop::Wake(impl.hWindow, impl.id);
}

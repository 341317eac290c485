#pragma once
// A window's queue of posted messages: PostMessage returns at once, and the
// messages are handed to the window on the GUI thread, one at a time, in
// the order they were posted.
#include "platform/net/WinTypes.h"

#include <functional>
#include <memory>

class CMessageQueue {
public:
    using Dispatch = std::function<void(UINT nMsg, WPARAM wParam, LPARAM lParam)>;

    explicit CMessageQueue(Dispatch dispatch);
    ~CMessageQueue();

    void Post(UINT nMsg, WPARAM wParam, LPARAM lParam);
    /// Drops every message not yet handed over, as a destroyed window's.
    void Discard();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

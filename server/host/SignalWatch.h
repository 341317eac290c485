#pragma once
// SIGINT and SIGTERM as a call on the event loop. The signals are blocked and
// read from a signalfd, so no code of ours ever runs in a signal handler.
#include <functional>
#include <memory>

class QSocketNotifier;

class CSignalWatch {
public:
    // Must run before any thread starts, so that no thread takes the
    // signals the default way (ending the program on the spot).
    static void BlockSignals();

    // Throws std::system_error when the signalfd cannot be made.
    explicit CSignalWatch(std::function<void()> onSignal);
    ~CSignalWatch();
    CSignalWatch(const CSignalWatch&) = delete;
    CSignalWatch& operator=(const CSignalWatch&) = delete;

private:
    void Drain();

    int m_fd;
    std::function<void()> m_onSignal;
    std::unique_ptr<QSocketNotifier> m_pNotifier;
};

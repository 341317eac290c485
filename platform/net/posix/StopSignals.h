#pragma once
// SIGINT and SIGTERM read from a signalfd, so that no code of ours ever runs
// in a signal handler: the signals are blocked, and the descriptor turns
// readable when one is pending.

class CStopSignals {
public:
    /// Blocks both signals for the calling thread and the threads it starts
    /// later. Throws std::system_error.
    static void Block();

    /// Throws std::system_error when the signalfd cannot be made.
    CStopSignals();
    ~CStopSignals();
    CStopSignals(const CStopSignals&) = delete;
    CStopSignals& operator=(const CStopSignals&) = delete;

    int Handle() const { return m_fd; }
    /// Takes every pending signal; true when there was one.
    bool Drain();

private:
    int m_fd;
};

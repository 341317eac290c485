/*
 * Sits between clients and a target port, copying bytes both ways and keeping a record of each
 * direction. The constructor listens on a port the system picks and starts Run on a thread, which
 * accepts clients, opens a server connection for each and calls Pass for the two directions in
 * turn. The records are shared with the test's thread under the mutex and the stop flag is atomic,
 * while the socket pairs belong to Run alone.
 */
#include "RecordingRelay.h"

#include "RawSocketCalls.h"
#include "platform/net/detail/SocketCalls.h"

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;

struct SPair {
    int client;
    int server;
};

int ConnectTo(int nPort)
{
    const sys::SResult fd = sys::OpenTcp();
    if (!fd.Ok())
        return -1;
    const int s = static_cast<int>(fd.value);
    const sys::SResult r = sys::ConnectStart(s, kLoopback, nPort);
    if (r.Ok() || (raw::WaitReady(s, true, 5000) > 0 && sys::PendingError(s).value == 0))
        return s;
    sys::Close(s);
    return -1;
}

// Moves what has come on from to to, recording it; false once from is done.
bool Pass(int from, int to, std::string& record, std::mutex& mutex)
{
    char buffer[16384];
    const sys::SResult r = sys::Receive(from, buffer, sizeof buffer);
    if (!r.Ok())
        return r.WouldBlock();
    if (r.value == 0)
        return false;
    {
        // Recorded before it is sent on, so bytes that have reached the far end are already in the
        // record. The lock ends before the send, which may have to wait.
        std::lock_guard lock(mutex);
        record.append(buffer, static_cast<std::size_t>(r.value));
    }
    // With 16384 bytes read and 10000 taken, the next send starts at offset 10000 with 6384 left.
    for (std::size_t sent = 0; sent < static_cast<std::size_t>(r.value);) {
        const sys::SResult w = sys::Send(to, buffer + sent, static_cast<std::size_t>(r.value) - sent);
        if (w.Ok())
            sent += static_cast<std::size_t>(w.value);
        else if (!w.WouldBlock() || raw::WaitReady(to, true, 5000) < 0)
            return false;
    }
    return true;
}

} // namespace

CRecordingRelay::CRecordingRelay(int nTargetPort) : m_nTargetPort(nTargetPort)
{
    const sys::SResult fd = sys::OpenTcp();
    if (!fd.Ok() || !sys::BindAny(static_cast<int>(fd.value), 0).Ok() ||
        !sys::Listen(static_cast<int>(fd.value), 8).Ok())
        throw std::runtime_error("the relay cannot listen");
    m_listenFd = static_cast<int>(fd.value);
    m_nPort = static_cast<int>(sys::LocalPort(m_listenFd).value);
    m_thread = std::thread([this] { Run(); });
}

CRecordingRelay::~CRecordingRelay()
{
    m_bStop = true;
    // Run may go on accepting until the join returns, so the listening socket is closed only after
    // it.
    m_thread.join();
    sys::Close(m_listenFd);
}

std::string CRecordingRelay::FromClients()
{
    std::lock_guard lock(m_mutex);
    return m_fromClients;
}

std::string CRecordingRelay::FromServer()
{
    std::lock_guard lock(m_mutex);
    return m_fromServer;
}

// Polls every socket in turn; a relay for tests needs no more.
void CRecordingRelay::Run()
{
    std::vector<SPair> pairs;
    while (!m_bStop) {
        const sys::SResult accepted = sys::Accept(m_listenFd);
        if (accepted.Ok()) {
            const int server = ConnectTo(m_nTargetPort);
            pairs.push_back({static_cast<int>(accepted.value), server});
        }
        for (auto it = pairs.begin(); it != pairs.end();) {
            // A failed connection to the target leaves server at -1, so the client is dropped in
            // this same round. When either direction ends, the whole pair goes.
            if (it->server >= 0 && Pass(it->client, it->server, m_fromClients, m_mutex) &&
                Pass(it->server, it->client, m_fromServer, m_mutex)) {
                ++it;
                continue;
            }
            sys::Close(it->client);
            sys::Close(it->server);
            it = pairs.erase(it);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const SPair& pair : pairs) {
        sys::Close(pair.client);
        sys::Close(pair.server);
    }
}

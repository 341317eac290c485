// The plain loop Kovalt.exe is measured against: a broadcast relay on one
// WSAPoll over every socket, passing each whole 500-byte frame a client sends
// to every other client, in order. No protocol, no log, no timers. Ends when
// its last client has gone, so that its call counts get written.
//
//   poll_relay PORT
#include "bench/wine/CallCount.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kFrame = 500;

// Between reads, in holds the start of an unfinished frame, under 500 bytes; out holds what the
// socket has not yet taken.
struct SClient {
    SOCKET s;
    std::string in;
    std::string out;
};

SOCKET Listener(int port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<u_short>(port));
    if (s == INVALID_SOCKET || bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(s, 16) != 0)
        std::exit(1);
    return s;
}

// Whatever send does not take stays at the front of out, in order, and main's poll for writability
// brings it back here.
void Flush(SClient& c)
{
    if (c.out.empty())
        return;
    int n = send(c.s, c.out.data(), static_cast<int>(c.out.size()), 0);
    if (n > 0)
        c.out.erase(0, static_cast<std::size_t>(n));
}

void Accept(SOCKET listener, std::vector<SClient>& clients)
{
    SOCKET s = accept(listener, nullptr, nullptr);
    if (s == INVALID_SOCKET)
        return;
    // Without this, one client that reads slowly would block the loop for all the others.
    u_long nonBlocking = 1;
    BOOL noDelay = TRUE;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    clients.push_back({s, {}, {}});
}

// False when the client has gone.
bool Relay(std::size_t from, std::vector<SClient>& clients)
{
    char buffer[16384];
    int n = recv(clients[from].s, buffer, sizeof buffer, 0);
    // 0 means the client closed its end; of the errors, only "would block" keeps it.
    if (n <= 0)
        return n < 0 && WSAGetLastError() == WSAEWOULDBLOCK;
    std::string& in = clients[from].in;
    in.append(buffer, static_cast<std::size_t>(n));
    // Only whole frames are passed on: of 1300 bytes, 1000 go out and 300 wait for the next read.
    const std::size_t whole = in.size() - in.size() % kFrame;
    for (std::size_t to = 0; to < clients.size(); ++to) {
        if (to == from || whole == 0)
            continue;
        clients[to].out.append(in, 0, whole);
        Flush(clients[to]);
    }
    in.erase(0, whole);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    WSADATA data;
    if (argc != 2 || WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return 2;
    SOCKET listener = Listener(std::atoi(argv[1]));
    std::vector<SClient> clients;
    bool bHadClients = false;
    // Before the first client an empty list does not end the loop.
    while (!bHadClients || !clients.empty()) {
        // The listener has entry 0 and client k entry k + 1, rebuilt each round because the list
        // changes.
        std::vector<WSAPOLLFD> fds{{listener, POLLRDNORM, 0}};
        // Writability is asked for only while bytes wait; an idle socket is nearly always
        // writable, so the poll would return at once every time.
        for (const SClient& c : clients)
            fds.push_back({c.s, static_cast<SHORT>(POLLRDNORM | (c.out.empty() ? 0 : POLLWRNORM)), 0});
        if (WSAPoll(fds.data(), static_cast<ULONG>(fds.size()), -1) <= 0)
            continue;
        // Going backwards, an erase shifts only clients already handled, so fds[k + 1] still
        // belongs to clients[k].
        for (std::size_t k = clients.size(); k-- > 0;) {
            const SHORT revents = fds[k + 1].revents;
            if (revents & POLLWRNORM)
                Flush(clients[k]);
            if ((revents & (POLLRDNORM | POLLHUP | POLLERR)) && !Relay(k, clients)) {
                closesocket(clients[k].s);
                clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
        // Accepted after the loop, as a new client has no entry in fds yet.
        if (fds[0].revents & POLLRDNORM) {
            Accept(listener, clients);
            bHadClients = true;
        }
    }
    closesocket(listener);
    WSACleanup();
    return 0;
}

#include "Setup.h"

#include "Framing.h"
#include "Payload.h"
#include "protocol/Protocol.h"

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace {

using Clock = SConnection::Clock;

// A byte relay says nothing when it takes a client in, so the first client
// sends frames until every other client has heard one: only then is nobody
// left out of the first window's frames.
bool AllHeard(std::vector<SConnection>& clients)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(100);
    for (std::size_t k = 1; k < clients.size(); ++k) {
        SConnection& c = clients[k];
        if (!c.WaitUntil([&] { return c.Inbox().size() >= protocol::kChatFrameSize; }, deadline))
            return false;
    }
    return true;
}

void Synchronise(std::vector<SConnection>& clients, const IFraming& framing)
{
    std::string sync = framing.Encode(AccountId(0), PayloadText({}));
    for (int attempt = 0; attempt < 50; ++attempt) {
        clients[0].Send(sync);
        if (!AllHeard(clients))
            continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (SConnection& c : clients) {
            c.Receive();
            if (c.Inbox().size() % protocol::kChatFrameSize != 0)
                throw std::runtime_error("raw: the relay cut a frame");
            c.Consume(c.Inbox().size());
        }
        return;
    }
    throw std::runtime_error("raw: the relay did not pass frames to every client");
}

} // namespace

std::vector<SConnection> SetUpRaw(const COptions& options)
{
    std::vector<SConnection> clients;
    for (int k = 0; k < options.clients; ++k) {
        auto start = Clock::now();
        clients.emplace_back(options.host, options.port, options.tls);
        std::chrono::duration<double, std::milli> ms = Clock::now() - start;
        std::printf("setup client=%d exchange=connect ms=%.1f\n", k, ms.count());
    }
    Synchronise(clients, *MakeFraming(options));
    return clients;
}

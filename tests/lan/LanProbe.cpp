// The client's side of the LAN tests, run inside the client's namespace:
//
//   lan_probe find               the search Mirelt makes; a line per server:
//                                ADDRESS PORT TAKEN/SLOTS REGISTRATION NAME
//   lan_probe send ADDRESS HEX [N]  N datagrams (1) at once to ADDRESS, UDP
//                                port 3000; a line "reply SIZE" per answer
//                                within 0.5 s, then "end"
#include "client/app/ServerFinder.h"
#include "platform/net/RunLoop.h"
#include "platform/net/SocketError.h"
#include "platform/net/SocketLibrary.h"
#include "platform/net/detail/SocketCalls.h"
#include "protocol/Cp932.h"

#include "EventWait.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

// Prints a line for each datagram that arrives, while the run loop is turning.
class CReplyCounter : public CDatagramSocket {
protected:
    void OnReceive() override
    {
        std::array<char, 2048> buffer;
        std::uint32_t address = 0;
        int nPort = 0;
        // Reads until nothing is waiting, since one notification may stand for several datagrams.
        // An empty datagram gives 0 and is still counted; only a negative result ends the loop.
        for (int n; (n = ReceiveFrom(buffer.data(), static_cast<int>(buffer.size()), address, nPort)) >= 0;)
            std::printf("reply %d\n", n);
    }
};

int Find()
{
    CServerFinder finder;
    bool bDone = false;
    // The search reports through the callback, which prints the servers and then sets the flag
    // awaited below. Finding no server is still a success: nothing is printed and the exit code is
    // 0.
    const bool bStarted = finder.Start(CServerFinder::LanAddresses(), discovery::kPort,
                                       [&](const std::vector<SFoundServer>& found) {
        for (const SFoundServer& s : found) {
            std::printf("%s %d %d/%d %d %s\n", s.strAddress.c_str(), s.info.nPort, s.info.nTaken,
                        s.info.nSlots, s.info.bRegistration ? 1 : 0, cp932::ToUtf8(s.info.strName).c_str());
        }
        bDone = true;
    });
    return bStarted && WaitUntil([&] { return bDone; }) ? 0 : 1;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Takes two digits at a time, so "4c41" becomes "LA"; an odd digit at the end is dropped.
    for (std::size_t k = 0; k + 1 < hex.size(); k += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    return bytes;
}

int Send(const std::string& strAddress, const std::string& hex, int nCount)
{
    std::uint32_t address = 0;
    CReplyCounter socket;
    if (!sys::Resolve(strAddress, address).Ok() || !socket.Create())
        return 1;
    const std::string bytes = FromHex(hex);
    // All datagrams go out before any event is handled, which makes them one burst for the
    // server's rate limit. Replies wait in the socket meanwhile.
    for (int k = 0; k < nCount; ++k) {
        if (socket.SendTo(bytes.data(), static_cast<int>(bytes.size()), address, discovery::kPort) < 0)
            return 1;
    }
    // The replies are printed from inside this call, so the end line comes after them.
    RunEventsFor(500);
    std::printf("end\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CRunLoop loop(argc, argv);
    AfxSocketInit();
    // Line buffering passes each line on as it is printed, even when the output is a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "find")
        return Find();
    if (mode == "send" && (argc == 4 || argc == 5))
        return Send(argv[2], argv[3], argc == 5 ? std::stoi(argv[4]) : 1);
    std::fprintf(stderr, "usage: lan_probe find | send ADDRESS HEX [COUNT]\n");
    // Wrong arguments give 2, to be told from a search or send that failed, which gives 1.
    return 2;
}

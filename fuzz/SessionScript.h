#pragma once
// The session fuzzer's input read as a little script of connection events.
// Each command is one byte: the high nibble picks the event, the low nibble
// the slot (modulo 10). Events with bytes carry a length byte, then the bytes.
//
//   0x0s n b…  n bytes arrive on slot s, as one read
//   0x1s n b…  a chat frame arrives: the n bytes padded with NUL to 500
//   0x2s n b…  n bytes arrive in the same read as the previous arrival
//   0x3s       a read on s finds nothing yet: what follows comes late
//   0x4s       the server handles a data notification of s
//   0x5s       the peer of s closes
//   0x6s       the server frees s, as on a close notification
//   0x7s       a new connection is accepted into s, when it is free
//   0x8s       the server restarts: every connection is gone (twice at
//              most; a restart costs more than all else, so later ones
//              are taken as 0x4s)
//   0x9s…0xFs  as 0x4s
#include <cstddef>
#include <string>
#include <string_view>

enum class SessionEvent { Arrive, ArriveFrame, ArriveWithPrevious, Gap, Notify, PeerClose,
                          Release, Accept, Restart };

struct CSessionCommand {
    SessionEvent event = SessionEvent::Notify;
    int nSlot = 0;
    std::string bytes;
};

class CSessionScript {
public:
    // Longer inputs are cut here: long scripts add little but time.
    static constexpr int kMaxCommands = 48;
    static constexpr int kMaxRestarts = 2;

    explicit CSessionScript(std::string_view input) : m_in(input) {}

    // The next command, or false at the end of the script.
    bool Next(CSessionCommand& command);

private:
    std::string Bytes();

    std::string_view m_in;
    int m_nRead = 0;
    int m_nRestarts = 0;
};

#pragma once
// Finding servers on the LAN: datagrams on UDP port 3000, beside the chat
// port and unknown to it. Integers are big-endian; the name is CP932.
//
//   query  C->bcast  "LCDQ" version(1) nonce(8) NUL padding                  128
//   reply  S->C      "LCDR" version(1) nonce(8) port(2) taken(1) slots(1)
//                    flags(1) name length(1) name                       19 + name
//
// Flags: bit 0 a new user may register, bit 1 the server speaks TLS; a
// reply with any other bit set is none a server makes.
//
// A query is padded so that no reply can be larger than the query asking for
// it: a forged source address gains an attacker nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace discovery {

constexpr int kPort = 3000;
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kQuerySize = 128;
constexpr std::size_t kReplyHeaderSize = 19;
/// Longest name a reply carries; longer host names are cut on a character.
constexpr std::size_t kMaxNameBytes = 64;
static_assert(kReplyHeaderSize + kMaxNameBytes <= kQuerySize);

/// What a server tells about itself.
struct SServerInfo {
    int nPort = 0;         // the chat (TCP) port
    std::string strName;   // CP932
    int nTaken = 0;        // slots in use
    int nSlots = 0;        // slots in all
    bool bRegistration = false;  // a new user may still register
    bool bEncrypted = false;     // the server speaks TLS on its chat port
};

std::string MakeQuery(std::uint64_t nonce);
/// The nonce of a well-formed query: exact size, magic, version, padding.
std::optional<std::uint64_t> ReadQuery(std::string_view datagram);

std::string MakeReply(std::uint64_t nonce, const SServerInfo& info);
/// The server's information from a well-formed reply to the query nonce;
/// its name is whole CP932 characters.
std::optional<SServerInfo> ReadReply(std::string_view datagram, std::uint64_t nonce);

/// The host's name as a server calls itself: UTF-8 (POSIX) made CP932,
/// other bytes (Windows' ANSI code page) kept as they are.
std::string DisplayNameOfHost(std::string_view hostName);

} // namespace discovery

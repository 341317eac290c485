// The LAN search's datagrams, which Kovalt and Mirelt read from anyone on
// the network. Input: the bytes of one datagram.
//
// 1. A datagram read as a query is exactly the query made for its nonce.
// 2. A datagram read as a reply (to the nonce it carries) is exactly the
//    reply made from what was read, and no larger than a query.
#include "FuzzCheck.h"
#include "protocol/Discovery.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::uint64_t> nonce = discovery::ReadQuery(datagram))
        FUZZ_CHECK(discovery::MakeQuery(*nonce) == datagram);
    std::uint64_t nonce = 0;
    for (std::size_t k = 5; k < 13 && k < size; ++k)
        nonce = (nonce << 8) | data[k];
    if (const std::optional<discovery::SServerInfo> info = discovery::ReadReply(datagram, nonce)) {
        FUZZ_CHECK(discovery::MakeReply(nonce, *info) == datagram);
        FUZZ_CHECK(datagram.size() <= discovery::kQuerySize);
    }
    return 0;
}

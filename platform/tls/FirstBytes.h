#pragma once
// What the first bytes a server receives say about its client, looked at
// before anything reads them: a TLS record header of the handshake type
// (0x16), version 3.x, whose first handshake message is a ClientHello (1).
#include <cstddef>
#include <string_view>

namespace tls {

enum class EFirstBytes {
    TooFew,       // a start of a ClientHello's record, so far: wait for more
    ClientHello,  // a TLS client
    Other,        // anything else: a client of the plain protocol
};

/// Bytes enough to tell: the record header and the handshake type.
constexpr std::size_t kFirstBytesNeeded = 6;

EFirstBytes ClassifyFirstBytes(std::string_view bytes);

} // namespace tls

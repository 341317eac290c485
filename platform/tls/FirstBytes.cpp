#include "platform/tls/FirstBytes.h"

namespace tls {

namespace {

constexpr unsigned char kHandshakeRecord = 0x16;
constexpr unsigned char kMajorVersion = 0x03;
// Record versions 3.0 to 3.4; TLS 1.3 clients write 3.1 there.
constexpr unsigned char kHighestMinorVersion = 0x04;
constexpr unsigned char kClientHelloType = 0x01;
// A record holds at most 2^14 bytes of plain text.
constexpr unsigned kMaxRecordLength = 1U << 14;

// Whether byte k of the six can start a ClientHello's record; the length's
// two bytes (3 and 4) are checked together.
bool Fits(std::string_view bytes, std::size_t k)
{
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(bytes[n]); };
    switch (k) {
    case 0: return byte(0) == kHandshakeRecord;
    case 1: return byte(1) == kMajorVersion;
    case 2: return byte(2) <= kHighestMinorVersion;
    case 3: return true;
    case 4: {
        const unsigned length = (unsigned{byte(3)} << 8) | byte(4);
        return length > 0 && length <= kMaxRecordLength;
    }
    default: return byte(5) == kClientHelloType;
    }
}

} // namespace

EFirstBytes ClassifyFirstBytes(std::string_view bytes)
{
    for (std::size_t k = 0; k < kFirstBytesNeeded; ++k) {
        if (k == bytes.size())
            return EFirstBytes::TooFew;
        if (!Fits(bytes, k))
            return EFirstBytes::Other;
    }
    return EFirstBytes::ClientHello;
}

} // namespace tls

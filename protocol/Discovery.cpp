/*
 * Builds and parses the two datagrams of the LAN search. A query carries a nonce, MakeReply
 * repeats it, and ReadReply accepts a reply only with the nonce it is given. Both kinds share the
 * front that Head writes and HasHead checks. The readers are strict and return nothing for any
 * deviation, so a change to the layout has to be made in the writer, the reader and the offsets
 * together.
 */
#include "protocol/Discovery.h"

#include "protocol/Cp932.h"

#include <algorithm>

namespace discovery {

namespace {

constexpr std::string_view kQueryMagic = "LCDQ";
constexpr std::string_view kReplyMagic = "LCDR";
// The offsets follow from the field sizes: 4 bytes of magic and 1 of version put the nonce at 5,
// its 8 bytes put the port at 13, and port, taken and slots put the flags at 17.
constexpr std::size_t kNonceAt = 5;
constexpr std::size_t kPortAt = 13;
constexpr std::size_t kFlagsAt = 17;
constexpr std::size_t kNameLengthAt = 18;
constexpr unsigned kRegistrationFlag = 1;
constexpr unsigned kEncryptedFlag = 2;

unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

void AppendNumber(std::string& out, std::uint64_t value, int nBytes)
{
    // Highest byte first: port 3000 is 0x0BB8 and goes out as 0B B8. Bits above nBytes bytes are
    // dropped.
    for (int k = nBytes - 1; k >= 0; --k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::uint64_t ReadNumber(std::string_view bytes, std::size_t at, int nBytes)
{
    // There is no bounds check here; callers test the datagram's size first.
    std::uint64_t value = 0;
    for (int k = 0; k < nBytes; ++k)
        value = (value << 8) | Byte(bytes, at + static_cast<std::size_t>(k));
    return value;
}

std::string Head(std::string_view magic, std::uint64_t nonce)
{
    std::string out(magic);
    out += static_cast<char>(kVersion);
    AppendNumber(out, nonce, 8);
    return out;
}

bool HasHead(std::string_view datagram, std::string_view magic)
{
    // The size test must come first, as it keeps the version byte and the nonce within the
    // datagram.
    return datagram.size() >= kNonceAt + 8 && datagram.substr(0, 4) == magic && Byte(datagram, 4) == kVersion;
}

// The longest front of name that ends on a whole CP932 character.
std::string CutName(std::string_view name)
{
    std::size_t n = 0;
    while (n < name.size()) {
        const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(name[n])) ? 2 : 1;
        // With 63 single bytes before a two-byte character, 63 + 2 exceeds 64 and the name ends at
        // 63. The second test drops a lead byte that has no partner.
        if (n + step > kMaxNameBytes || n + step > name.size())
            break;
        n += step;
    }
    return std::string(name.substr(0, n));
}

} // namespace

std::string MakeQuery(std::uint64_t nonce)
{
    std::string out = Head(kQueryMagic, nonce);
    // The head takes 13 bytes, so 115 zero bytes follow, and ReadQuery insists on every one of
    // them.
    out.resize(kQuerySize, '\0');
    return out;
}

std::optional<std::uint64_t> ReadQuery(std::string_view datagram)
{
    if (datagram.size() != kQuerySize || !HasHead(datagram, kQueryMagic))
        return std::nullopt;
    const std::string_view padding = datagram.substr(kNonceAt + 8);
    if (std::ranges::any_of(padding, [](char c) { return c != '\0'; }))
        return std::nullopt;
    return ReadNumber(datagram, kNonceAt, 8);
}

std::string MakeReply(std::uint64_t nonce, const SServerInfo& info)
{
    // Cutting before the length is written keeps that length at 64 or less, so it fits its single
    // byte and the reply stays within 83 bytes.
    const std::string name = CutName(info.strName);
    std::string out = Head(kReplyMagic, nonce);
    AppendNumber(out, static_cast<std::uint64_t>(info.nPort), 2);
    out += static_cast<char>(info.nTaken);
    out += static_cast<char>(info.nSlots);
    out += static_cast<char>((info.bRegistration ? kRegistrationFlag : 0) |
                             (info.bEncrypted ? kEncryptedFlag : 0));
    out += static_cast<char>(name.size());
    return out + name;
}

std::optional<SServerInfo> ReadReply(std::string_view datagram, std::uint64_t nonce)
{
    // Once 19 bytes are known to be there, all fixed fields can be read without further tests.
    if (datagram.size() < kReplyHeaderSize || !HasHead(datagram, kReplyMagic) ||
        ReadNumber(datagram, kNonceAt, 8) != nonce)
        return std::nullopt;
    SServerInfo info;
    info.nPort = static_cast<int>(ReadNumber(datagram, kPortAt, 2));
    info.nTaken = static_cast<int>(Byte(datagram, kPortAt + 2));
    info.nSlots = static_cast<int>(Byte(datagram, kPortAt + 3));
    const unsigned flags = Byte(datagram, kFlagsAt);
    const std::size_t nameLength = Byte(datagram, kNameLengthAt);
    const unsigned unknownFlags = flags & ~(kRegistrationFlag | kEncryptedFlag);
    // The exact size rules out both a truncated name and trailing bytes; an empty name passes with
    // 19 bytes.
    if (info.nPort == 0 || info.nTaken > info.nSlots || unknownFlags != 0 || nameLength > kMaxNameBytes ||
        datagram.size() != kReplyHeaderSize + nameLength)
        return std::nullopt;
    info.bRegistration = (flags & kRegistrationFlag) != 0;
    info.bEncrypted = (flags & kEncryptedFlag) != 0;
    info.strName = std::string(datagram.substr(kReplyHeaderSize));
    // A name that ends inside a character is none a server makes.
    if (CutName(info.strName) != info.strName)
        return std::nullopt;
    return info;
}

std::string DisplayNameOfHost(std::string_view hostName)
{
    const std::string converted = cp932::FromUtf8(hostName);
    // The round trip is the test for UTF-8: a malformed byte turns into "?" and no longer matches,
    // so the original bytes are returned.
    return cp932::ToUtf8(converted) == hostName ? converted : std::string(hostName);
}

} // namespace discovery

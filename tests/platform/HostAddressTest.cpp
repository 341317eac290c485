#include "platform/net/HostAddress.h"
#include "platform/net/detail/Ipv4Address.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Ip(int a, int b, int c, int d)
{
    // Each octet is widened to unsigned before the shift; 192 << 24 would not fit a signed int.
    return (std::uint32_t(a) << 24) | (std::uint32_t(b) << 16) | (std::uint32_t(c) << 8) | std::uint32_t(d);
}

TEST(HostAddress, PicksTheFirstAddressOthersCanReach)
{
    struct Case {
        const char* name;
        std::vector<std::uint32_t> interfaces, lookup;
        const char* expected;
    };
    const Case cases[] = {
        {"first non-loopback interface", {Ip(127, 0, 0, 1), Ip(192, 168, 1, 20), Ip(10, 0, 0, 5)},
         {Ip(127, 0, 1, 1)}, "192.168.1.20"},
        {"Debian's 127.0.1.1 is passed over", {Ip(127, 0, 0, 1)}, {Ip(127, 0, 1, 1), Ip(10, 1, 2, 3)},
         "127.0.1.1"},
        {"no interfaces: the lookup's first", {}, {Ip(172, 16, 0, 9)}, "172.16.0.9"},
        {"nothing known", {Ip(127, 0, 0, 1)}, {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickDisplayAddress(c.interfaces, c.lookup), c.expected) << c.name;
}

TEST(HostAddress, WritesDottedDecimal)
{
    EXPECT_EQ(DottedAddress(Ip(0, 0, 0, 0)), "0.0.0.0");
    EXPECT_EQ(DottedAddress(Ip(255, 254, 10, 1)), "255.254.10.1");
}

// The fields of a system's sockaddr_in, whose bytes go on the wire as they are.
struct SFakeSockaddrIn {
    short sin_family;
    std::uint16_t sin_port;
    struct {
        std::uint32_t s_addr;
    } sin_addr;
};

TEST(HostAddress, SocketAddressesHoldAddressAndPortInNetworkByteOrder)
{
    const auto a = sys::Ipv4Address<SFakeSockaddrIn>(2, Ip(192, 168, 1, 20), 3000);
    std::array<unsigned char, 4> address{};
    std::array<unsigned char, 2> port{};
    // The stored bytes are copied out rather than compared as numbers, so the check holds on a
    // machine of either byte order. Port 3000 is 0x0BB8 and must lie as 0B, then B8.
    std::memcpy(address.data(), &a.sin_addr, address.size());
    std::memcpy(port.data(), &a.sin_port, port.size());
    EXPECT_EQ(a.sin_family, 2);
    EXPECT_EQ(address, (std::array<unsigned char, 4>{192, 168, 1, 20}));
    EXPECT_EQ(port, (std::array<unsigned char, 2>{0x0B, 0xB8}));
    EXPECT_EQ(sys::AddressOf(a), Ip(192, 168, 1, 20));
    EXPECT_EQ(sys::PortOf(a), 3000);
}

TEST(HostAddress, ABroadcastFollowsFromTheLinksPrefix)
{
    struct Case {
        std::uint32_t address;
        unsigned nPrefix;
        std::uint32_t broadcast;
    };
    // The bits below the prefix are all set: /20 leaves 12 of them, so 5.9 in the last two octets
    // becomes 15.255, and /30 leaves two, so 20 becomes 23. A result of 0 means there is no
    // broadcast address.
    const Case cases[] = {
        {Ip(192, 168, 1, 20), 24, Ip(192, 168, 1, 255)},
        {Ip(10, 1, 2, 3), 8, Ip(10, 255, 255, 255)},
        {Ip(172, 16, 5, 9), 20, Ip(172, 16, 15, 255)},
        {Ip(192, 168, 1, 20), 30, Ip(192, 168, 1, 23)},
        {Ip(192, 168, 1, 20), 31, 0},  // point-to-point: no broadcast
        {Ip(192, 168, 1, 20), 32, 0},
        {Ip(192, 168, 1, 20), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::BroadcastOf(c.address, c.nPrefix), c.broadcast) << DottedAddress(c.address) << "/" << c.nPrefix;
}

TEST(HostAddress, TheHostHasANameAndAnAddressToShow)
{
    EXPECT_FALSE(GetHostName().empty());
    std::string address = GetHostDisplayAddress();
    // The address differs from machine to machine, so only its three dots are checked; an empty
    // answer fails too.
    EXPECT_EQ(std::count(address.begin(), address.end(), '.'), 3) << address;
}

} // namespace

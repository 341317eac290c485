#include "platform/net/HostAddress.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Ip(int a, int b, int c, int d)
{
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

TEST(HostAddress, TheHostHasANameAndAnAddressToShow)
{
    EXPECT_FALSE(GetHostName().empty());
    std::string address = GetHostDisplayAddress();
    EXPECT_EQ(std::count(address.begin(), address.end(), '.'), 3) << address;
}

} // namespace

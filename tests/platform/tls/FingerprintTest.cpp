#include "platform/tls/Fingerprint.h"
#include "platform/tls/FirstBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(Fingerprint, ShowsSevenGroupsOfFiveDigitsFromTheHashFront)
{
    // SHA-256 of "abc"; its first 16 bytes as a big-endian number, whose
    // last 35 decimal digits are shown.
    const CFingerprint f = CFingerprint::OfPublicKey("abc");
    EXPECT_EQ(f.Hex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(f.Digits(), "59944 22886 73994 18143 71750 92361 38531");
    EXPECT_EQ(CFingerprint::FromHex(f.Hex()), f);
    EXPECT_NE(CFingerprint::OfPublicKey("abd"), f);
}

TEST(Fingerprint, OnlyWholeHexReadsBack)
{
    const std::string good(64, 'a');
    for (const std::string& text : {std::string(), good.substr(1), good + "a", "g" + good.substr(1)})
        EXPECT_FALSE(CFingerprint::FromHex(text)) << text;
    EXPECT_TRUE(CFingerprint::FromHex(std::string(64, 'F')));
}

TEST(FirstBytes, ClientHelloRecordsAreToldFromEverythingElse)
{
    using tls::EFirstBytes;
    const struct {
        std::string bytes;
        EFirstBytes kind;
    } cases[] = {
        {"", EFirstBytes::TooFew},
        {"\x16", EFirstBytes::TooFew},
        {std::string("\x16\x03\x01\x02", 4), EFirstBytes::TooFew},
        {std::string("\x16\x03\x01\x02\x00", 5), EFirstBytes::TooFew},
        {std::string("\x16\x03\x01\x02\x00\x01", 6), EFirstBytes::ClientHello},
        {std::string("\x16\x03\x03\x00\x30\x01rest", 10), EFirstBytes::ClientHello},
        {std::string("\x16\x03\x01\x02\x00\x02", 6), EFirstBytes::Other},   // a ServerHello
        {std::string("\x17\x03\x01\x02\x00\x01", 6), EFirstBytes::Other},   // application data
        {std::string("\x16\x02", 2), EFirstBytes::Other},                   // SSL 2
        {std::string("\x16\x03\x05", 3), EFirstBytes::Other},
        {std::string("\x16\x03\x01\x00\x00", 5), EFirstBytes::Other},       // empty record
        {std::string("\x16\x03\x01\x40\x01", 5), EFirstBytes::Other},       // longer than a record
        {std::string("ENTRY\0", 6), EFirstBytes::Other},
        {"USER:alice", EFirstBytes::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tls::ClassifyFirstBytes(c.bytes), c.kind) << ::testing::PrintToString(c.bytes);
}

} // namespace

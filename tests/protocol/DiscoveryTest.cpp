/*
 * Pins the datagrams of server discovery byte by byte and checks that malformed ones are refused.
 * MakeQuery sends out a nonce, MakeReply repeats it in front of the server's data, and ReadReply
 * gives that data back only to a caller who names the same nonce. The tests of refusal start from
 * a well-formed datagram and spoil it by changing, cutting or adding bytes. The rest covers the
 * flags, the limit on the name's length and the name's conversion to CP932.
 */
#include "protocol/Cp932.h"
#include "protocol/Discovery.h"

#include <gtest/gtest.h>

using namespace discovery;

namespace {

// Eight different bytes, so that a wrong byte order would show: they must appear as 01 to 08.
constexpr std::uint64_t kNonce = 0x0102030405060708;

SServerInfo Sample()
{
    return {.nPort = 4321, .strName = SJ("会議室のPC"), .nTaken = 3, .nSlots = 10, .bRegistration = true};
}

TEST(Discovery, QueryHasItsExactBytesAndReadsBack)
{
    const std::string query = MakeQuery(kNonce);
    ASSERT_EQ(query.size(), kQuerySize);
    // Four bytes of magic, one of version and eight of nonce make 13; the next line requires zeros
    // from there to the end.
    EXPECT_EQ(query.substr(0, 13), std::string("LCDQ\x01\x01\x02\x03\x04\x05\x06\x07\x08", 13));
    EXPECT_EQ(query.find_first_not_of('\0', 13), std::string::npos);
    EXPECT_EQ(ReadQuery(query), kNonce);
}

// Works on its own copy, so one good datagram can serve for many cases. The position must lie
// inside the string.
std::string WithByte(std::string bytes, std::size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

TEST(Discovery, OnlyWellFormedQueriesAreRead)
{
    const std::string good = MakeQuery(kNonce);
    const std::string cases[] = {
        "",
        good.substr(0, kQuerySize - 1),              // short
        good + '\0',                                 // long
        WithByte(good, 0, 'X'),                      // foreign magic
        WithByte(good, 3, 'R'),                      // a reply's magic
        WithByte(good, 4, 2),                        // another version
        WithByte(good, kQuerySize - 1, 1),           // padding not zero
        MakeReply(kNonce, Sample()),
        std::string(kQuerySize, '\0'),
    };
    for (const std::string& datagram : cases)
        EXPECT_FALSE(ReadQuery(datagram)) << ::testing::PrintToString(datagram);
}

TEST(Discovery, ReplyCarriesTheServerAndEchoesTheNonce)
{
    const std::string reply = MakeReply(kNonce, Sample());
    EXPECT_EQ(reply.substr(0, 13), std::string("LCDR\x01\x01\x02\x03\x04\x05\x06\x07\x08", 13));
    // The port 4321 is 10 E1, high byte first; then 3 slots taken, 10 slots in all, the flags, and
    // 10 for the name's length: four characters of two bytes and "PC".
    EXPECT_EQ(reply.substr(13, 6), std::string("\x10\xE1\x03\x0A\x01\x0A", 6));
    const std::optional<SServerInfo> info = ReadReply(reply, kNonce);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->nPort, 4321);
    EXPECT_EQ(info->strName, SJ("会議室のPC"));
    EXPECT_EQ(info->nTaken, 3);
    EXPECT_EQ(info->nSlots, 10);
    EXPECT_TRUE(info->bRegistration);
    // A reply to some other query is refused even though it is well formed.
    EXPECT_FALSE(ReadReply(reply, kNonce + 1));
}

TEST(Discovery, FlagsCarryRegistrationAndEncryption)
{
    const struct {
        bool bRegistration;
        bool bEncrypted;
        char flags;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
    for (const auto& c : cases) {
        SServerInfo info = Sample();
        info.bRegistration = c.bRegistration;
        info.bEncrypted = c.bEncrypted;
        const std::string reply = MakeReply(kNonce, info);
        // The flags follow 13 bytes of head, two of port and one each for the taken and all slots.
        // Registration counts 1 and encryption 2, so both give 3.
        EXPECT_EQ(reply[17], c.flags);
        const std::optional<SServerInfo> read = ReadReply(reply, kNonce);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->bRegistration, c.bRegistration);
        EXPECT_EQ(read->bEncrypted, c.bEncrypted);
    }
}

TEST(Discovery, MalformedRepliesAreRefused)
{
    const std::string good = MakeReply(kNonce, Sample());
    const std::string cases[] = {
        good.substr(0, kReplyHeaderSize - 1),
        good.substr(0, good.size() - 1),             // name shorter than its length
        good + 'x',                                  // bytes after the name
        WithByte(good, 0, 'X'),
        WithByte(good, 4, 2),
        WithByte(WithByte(good, 13, 0), 14, 0),      // port 0
        WithByte(good, 15, 11),                      // more taken than there are slots
        WithByte(good, 17, 4),                       // a flag no server sets
        WithByte(good, good.size() - 1, '\x82'),  // the name ends on a lead byte
        MakeQuery(kNonce),
    };
    for (const std::string& datagram : cases)
        EXPECT_FALSE(ReadReply(datagram, kNonce)) << ::testing::PrintToString(datagram);
}

TEST(Discovery, NoReplyOutgrowsAQuery)
{
    SServerInfo info = Sample();
    // Far over the limit: the name has to be cut, not refused, and the reply must still be
    // readable.
    info.strName = std::string(300, 'n');
    const std::string reply = MakeReply(kNonce, info);
    EXPECT_LE(reply.size(), kQuerySize);
    ASSERT_TRUE(ReadReply(reply, kNonce));
    EXPECT_EQ(ReadReply(reply, kNonce)->strName, std::string(kMaxNameBytes, 'n'));
}

TEST(Discovery, LongNameIsCutOnAWholeCharacter)
{
    SServerInfo info = Sample();
    std::string name = "x";
    for (int k = 0; k < 40; ++k)
        name += SJ("あ");  // two bytes each: the 64th byte would split one
    info.strName = name;
    const std::optional<SServerInfo> read = ReadReply(MakeReply(kNonce, info), kNonce);
    ASSERT_TRUE(read);
    // "x" and 31 whole characters make 1 + 62 = 63 bytes, one less than the limit allows.
    EXPECT_EQ(read->strName, name.substr(0, 63));
}

TEST(Discovery, HostNameBecomesCp932)
{
    EXPECT_EQ(DisplayNameOfHost("pc-01"), "pc-01");
    // The host name comes in as UTF-8 here and is converted; in the next line it is CP932 already
    // and must not be converted a second time.
    EXPECT_EQ(DisplayNameOfHost("会議室"), SJ("会議室"));
    EXPECT_EQ(DisplayNameOfHost(SJ("会議室")), SJ("会議室"));  // ANSI bytes stay
}

} // namespace

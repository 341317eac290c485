/*
 * Checks that SendAll repeats short sends until all bytes are out, and that ReceiveOnce returns
 * one read's bytes or an empty string.
 */
#include "client/core/WaitingConnection.h"
#include "ScriptedConnection.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace client;

namespace {

TEST(WaitingConnection, SendAllGoesOnAfterShortSends)
{
    ScriptedConnection connection;
    connection.LimitSends(7);
    std::string frame(500, 'f');

    ASSERT_TRUE(SendAll(connection, frame));

    const std::vector<std::string>& pieces = connection.Sent();
    // 500 bytes at 7 a time make 71 full sends and a last one of 3.
    EXPECT_EQ(pieces.size(), 72u);
    EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), std::string()), frame);
}

TEST(WaitingConnection, SendAllReportsAnError)
{
    ScriptedConnection connection;
    connection.LimitSends(-1);
    EXPECT_FALSE(SendAll(connection, "abc"));
}

TEST(WaitingConnection, ReceiveOnceGivesTheBytesReadOrNone)
{
    // The explicit length keeps the NUL and the byte behind it.
    ScriptedConnection connection({std::string("ok\0x", 4), std::nullopt});
    EXPECT_EQ(ReceiveOnce(connection, 256), std::string("ok\0x", 4));
    // First the failed read, then the closed peer: both give an empty string.
    EXPECT_EQ(ReceiveOnce(connection, 256), "");
    EXPECT_EQ(ReceiveOnce(connection, 256), "");
    EXPECT_EQ(connection.Capacities(), (std::vector<int>{256, 256, 256}));
}

} // namespace

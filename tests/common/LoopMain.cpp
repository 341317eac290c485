#include "platform/net/SocketLibrary.h"

#include "platform/net/SocketError.h"

#include <cstdio>
#include <gtest/gtest.h>

// The socket and loop tests of a build without Qt: the socket library is
// started as the programs start it; each thread's loop is made on first use.
int main(int argc, char** argv)
{
    if (!AfxSocketInit()) {
        std::fprintf(stderr, "no socket library: %d\n", GetLastSocketError());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

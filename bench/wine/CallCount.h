#pragma once
// Counts the Winsock and message calls of the code it is included into: each
// counted name becomes a macro around the real call. Force-included into the
// Windows socket layer's sources by the benchmark build
// (-DLANCHAT_COUNT_CALLS=ON), never into the shipped programs, and included
// by the plain relay. When the program ends the counts are appended, one
// "calls NAME=N ..." line, to the file that LANCHAT_CALL_COUNTS names.
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace call_count {

enum ECall {
    kSelect, kAsyncSelect, kEventSelect, kEnumEvents, kPoll, kSend, kRecv, kAccept,
    kPostMessage, kPeekMessage, kGetMessage, kMsgWait, kDispatch, kSetTimer, kKillTimer,
    kSetEvent, kResetEvent, kCalls
};

inline constexpr const char* kNames[kCalls] = {
    "select", "WSAAsyncSelect", "WSAEventSelect", "WSAEnumNetworkEvents", "WSAPoll", "send", "recv",
    "accept", "PostMessage", "PeekMessage", "GetMessage", "MsgWaitForMultipleObjectsEx",
    "DispatchMessage", "SetTimer", "KillTimer", "SetEvent", "ResetEvent"};

struct STally {
    std::atomic<unsigned long long> n[kCalls] = {};

    ~STally()
    {
        const char* pPath = std::getenv("LANCHAT_CALL_COUNTS");
        std::FILE* pFile = pPath ? std::fopen(pPath, "a") : nullptr;
        if (!pFile)
            return;
        unsigned long long nTotal = 0;
        std::fputs("calls", pFile);
        for (int k = 0; k < kCalls; ++k) {
            nTotal += n[k];
            std::fprintf(pFile, " %s=%llu", kNames[k], n[k].load());
        }
        std::fprintf(pFile, " total=%llu\n", nTotal);
        std::fclose(pFile);
    }
};

inline STally g_tally;

template <class T>
T Counted(ECall call, T value)
{
    g_tally.n[call].fetch_add(1, std::memory_order_relaxed);
    return value;
}

} // namespace call_count

// The macro's own name inside it is not expanded again: it is the real call.
#define select(...) call_count::Counted(call_count::kSelect, select(__VA_ARGS__))
#define WSAAsyncSelect(...) call_count::Counted(call_count::kAsyncSelect, WSAAsyncSelect(__VA_ARGS__))
#define WSAEventSelect(...) call_count::Counted(call_count::kEventSelect, WSAEventSelect(__VA_ARGS__))
#define WSAEnumNetworkEvents(...) call_count::Counted(call_count::kEnumEvents, WSAEnumNetworkEvents(__VA_ARGS__))
#define WSAPoll(...) call_count::Counted(call_count::kPoll, WSAPoll(__VA_ARGS__))
#define send(...) call_count::Counted(call_count::kSend, send(__VA_ARGS__))
#define recv(...) call_count::Counted(call_count::kRecv, recv(__VA_ARGS__))
#define accept(...) call_count::Counted(call_count::kAccept, accept(__VA_ARGS__))
#define PostMessageW(...) call_count::Counted(call_count::kPostMessage, PostMessageW(__VA_ARGS__))
#define PeekMessageW(...) call_count::Counted(call_count::kPeekMessage, PeekMessageW(__VA_ARGS__))
#define GetMessageW(...) call_count::Counted(call_count::kGetMessage, GetMessageW(__VA_ARGS__))
#define MsgWaitForMultipleObjectsEx(...) \
    call_count::Counted(call_count::kMsgWait, MsgWaitForMultipleObjectsEx(__VA_ARGS__))
#define DispatchMessageW(...) call_count::Counted(call_count::kDispatch, DispatchMessageW(__VA_ARGS__))
#define SetTimer(...) call_count::Counted(call_count::kSetTimer, SetTimer(__VA_ARGS__))
#define KillTimer(...) call_count::Counted(call_count::kKillTimer, KillTimer(__VA_ARGS__))
#define SetEvent(...) call_count::Counted(call_count::kSetEvent, SetEvent(__VA_ARGS__))
#define ResetEvent(...) call_count::Counted(call_count::kResetEvent, ResetEvent(__VA_ARGS__))

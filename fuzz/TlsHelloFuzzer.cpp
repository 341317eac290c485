// What a client sends Kovalt before its greeting, from anyone on the
// network: the first-bytes check, then the TLS server session it starts.
// Input: a chunk size (first byte; 0 = everything at once), then the bytes
// as they come.
//
// 1. The check decides on a prefix and keeps to it: a prefix is "too few"
//    or the whole input's answer, and six bytes always decide.
// 2. The server's session never calls a client plain, opens nothing before
//    it is open, stays failed once failed, and reaches the same state fed in
//    chunks as fed in one piece.
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "platform/tls/FirstBytes.h"
#include "platform/tls/TlsIdentity.h"
#include "platform/tls/TlsSession.h"

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

using EState = CStreamLayer::EState;

const CTlsIdentity& Identity()
{
    static const CFuzzFolder folder;
    static const std::unique_ptr<CTlsIdentity> pIdentity = CTlsIdentity::LoadOrCreate(folder.Path()).pIdentity;
    return *pIdentity;
}

void CheckFirstBytes(std::string_view bytes)
{
    const tls::EFirstBytes whole = tls::ClassifyFirstBytes(bytes);
    for (std::size_t k = 0; k < bytes.size() && k <= tls::kFirstBytesNeeded; ++k) {
        const tls::EFirstBytes prefix = tls::ClassifyFirstBytes(bytes.substr(0, k));
        FUZZ_CHECK(prefix == tls::EFirstBytes::TooFew || prefix == whole);
    }
    if (bytes.size() >= tls::kFirstBytesNeeded)
        FUZZ_CHECK(whole != tls::EFirstBytes::TooFew);
}

// Feeds the bytes in chunks of nChunk (all at once for 0); the final state.
EState Serve(std::string_view bytes, std::size_t nChunk)
{
    auto pSession = CTlsSession::Server(Identity());
    bool bFailed = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = nChunk == 0 ? bytes.size() : std::min(nChunk, bytes.size() - at);
        pSession->Feed(bytes.data() + at, n);
        at += n;
        pSession->TakeOutgoing();
        const EState state = pSession->State();
        FUZZ_CHECK(state != EState::Plain);
        FUZZ_CHECK(state == EState::Open || pSession->Pending() == 0);
        FUZZ_CHECK(!bFailed || state == EState::Failed);
        bFailed = state == EState::Failed;
    }
    return pSession->State();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckFirstBytes(bytes);
    if (tls::ClassifyFirstBytes(bytes) == tls::EFirstBytes::ClientHello)
        FUZZ_CHECK(Serve(bytes, data[0]) == Serve(bytes, 0));
    return 0;
}

/*
 * Decides what to do with a server from its answer to the TLS hello, the remembered key and the
 * user's encryption setting. DecideTrust branches on the answer and returns a decision holding the
 * next step, whether to remember the key, and the line or box to show. The functions keep no
 * state, so the caller has to look up the pin first and carry out the decision afterwards.
 */
#include "client/core/ServerTrust.h"

#include "protocol/Cp932.h"

namespace client {

namespace {

// No pin is to be remembered on a refusal, so a changed key does not replace the old one.
STrustDecision Refusal(ENotice box, std::vector<std::string> fills)
{
    return {ETrustStep::Refuse, false, {}, box, std::move(fills)};
}

STrustDecision OnEncrypted(std::string_view server, const std::optional<SKeyPrint>& pin, const SKeyPrint& key)
{
    if (!pin)
        return {ETrustStep::Proceed, true,
                SJ("［暗号化］このサーバーの鍵を初めて記憶しました。指紋 ") + key.strShown +
                    SJ("　サーバーの管理者が示す指紋と同じか確かめてください。"),
                {}, {}};
    // The kept forms are compared; the shown forms serve for display alone.
    if (pin->strKept == key.strKept)
        return {ETrustStep::Proceed, false, SJ("［暗号化］記憶した鍵と同じサーバーです。"), {}, {}};
    return Refusal(ENotice::ServerKeyChanged, {std::string(server), key.strShown, pin->strShown});
}

STrustDecision OnPlain(EEncryption use, std::string_view server, const std::optional<SKeyPrint>& pin)
{
    // Asked for plain, the user knows: today's exchange, nothing added.
    if (use == EEncryption::Off)
        return {ETrustStep::Proceed, false, {}, {}, {}};
    // The pin is tested before Require, so a pinned server gets the box with its remembered
    // fingerprint even when plain servers are refused anyway.
    if (pin)
        return Refusal(ENotice::ServerNowPlain, {std::string(server), pin->strShown});
    if (use == EEncryption::Require)
        return Refusal(ENotice::PlainServerRefused, {std::string(server)});
    return {ETrustStep::ReconnectPlain, false,
            SJ("［暗号化なし］このサーバーは暗号化に対応していないため、暗号化せずに接続しました。"), {}, {}};
}

} // namespace

EEncryption EncryptionFrom(bool bRefusePlain, bool bNoTls)
{
    if (bRefusePlain)
        return EEncryption::Require;
    return bNoTls ? EEncryption::Off : EEncryption::Try;
}

std::string PinKey(std::string_view address, int nPort) { return std::string(address) + ':' + std::to_string(nPort); }

STrustDecision DecideTrust(EEncryption use, std::string_view server, const std::optional<SKeyPrint>& pin,
                           EHelloAnswer answer, const SKeyPrint& key)
{
    switch (answer) {
    case EHelloAnswer::Encrypted:
        return OnEncrypted(server, pin, key);
    case EHelloAnswer::Plain:
        return OnPlain(use, server, pin);
    case EHelloAnswer::Failed:
        // A failed handshake is refused under each setting; Try does not fall back to plain here.
        break;
    }
    // Dropping encryption is no advice for a server that has shown a key.
    return Refusal(pin ? ENotice::PinnedHandshakeFailed : ENotice::HandshakeFailed, {std::string(server)});
}

} // namespace client

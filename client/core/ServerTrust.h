#pragma once
// Trust on first use, as SSH does it: the first encrypted connection to a
// server remembers its key's fingerprint (the pin); later connections must
// show the same key, and a pinned server that answers in plain is refused,
// since that is how a downgrade shows itself. Nothing here sends or stores:
// the window asks for a decision and carries it out.
#include "client/core/Notice.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client {

enum class EEncryption {
    Try,      // TLS first; a plain server is reached again, in plain
    Require,  // a server that answers in plain is refused
    Off,      // plain without trying, for a server that takes the hello badly
};

// From the two options ("refuse plain servers", "no TLS"), each on when its
// setting or its command-line flag is. With both on, the refusal wins: no
// plain connection is made then.
EEncryption EncryptionFrom(bool bRefusePlain, bool bNoTls);

// The server a pin belongs to: the address exactly as typed (a host name
// stays a name, not the address it resolves to, as that is what the user
// recognises and types again) and the port. "localhost" and "127.0.0.1"
// are two servers to it.
std::string PinKey(std::string_view address, int nPort);

// What the server made of the TLS hello.
enum class EHelloAnswer {
    Encrypted,  // the handshake completed; the server's fingerprint is known
    Plain,      // the server spoke the plain protocol (its greeting)
    Failed,     // neither: an alert, garbage, a close, no answer in time
};

enum class ETrustStep {
    Proceed,         // run the exchange on this encrypted connection
    ReconnectPlain,  // close it; a fresh plain connection runs the exchange
    Refuse,          // close it before any ID or password is sent
};

// A server's key as the settings keep it (compared) and as people read it
// (shown in the line and the boxes).
struct SKeyPrint {
    std::string strKept;
    std::string strShown;
};

struct STrustDecision {
    ETrustStep step = ETrustStep::Refuse;
    bool bRememberPin = false;
    // The conversation's line about it, CP932; empty for none.
    std::string line;
    // With Refuse: the box, and the texts for its places {1}, {2}, ...
    std::optional<ENotice> refusal;
    std::vector<std::string> fills;
};

// server is the address and port as the user sees them; pin the key
// remembered for it, if any; key the one the server showed now (with
// Encrypted only).
STrustDecision DecideTrust(EEncryption use, std::string_view server, const std::optional<SKeyPrint>& pin,
                           EHelloAnswer answer, const SKeyPrint& key);

} // namespace client

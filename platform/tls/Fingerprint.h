#pragma once
// A server's fingerprint: SHA-256 over its public key (the DER
// SubjectPublicKeyInfo), the same for as long as the server keeps its key
// file, whatever certificate it shows.
//
//   CFingerprint f = ...;          // CTlsSession::PeerFingerprint(), CTlsIdentity::Fingerprint()
//   f.Digits();                    // seven groups of five digits, for people
//   f.Hex();                       // 64 hex digits, for settings
//   CFingerprint::FromHex(text);   // back, or nullopt when it is not one
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CFingerprint {
public:
    static constexpr std::size_t kBytes = 32;
    /// Groups of five decimal digits that Digits shows: 35 digits carry
    /// 116 bits of the hash, enough that no one makes a key to match them.
    static constexpr int kGroups = 7;

    /// The fingerprint of the DER SubjectPublicKeyInfo spki.
    static CFingerprint OfPublicKey(std::string_view spki);
    static std::optional<CFingerprint> FromHex(std::string_view text);

    /// The hash's first bytes as kGroups groups of five digits, space apart.
    std::string Digits() const;
    /// The whole hash as 64 lower-case hex digits.
    std::string Hex() const;

    bool operator==(const CFingerprint&) const = default;

private:
    explicit CFingerprint(const std::array<unsigned char, kBytes>& bytes) : m_bytes(bytes) {}

    std::array<unsigned char, kBytes> m_bytes;
};

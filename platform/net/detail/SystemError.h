#pragma once
// Between a system's error codes and socket_error's: each backend holds the
// one table and the system's own words, the translation is shared.
#include "platform/net/SocketError.h"

#include <span>
#include <string>

namespace sys {

/// A system's code and the failure it names.
struct SErrorName {
    int nSystem;
    socket_error::ECode code;
};

/// Resolver failures are kept apart from errno values by this offset
/// (POSIX only: Winsock's resolver codes are socket error codes already).
constexpr int kResolveErrorBase = 20000;

/// The backend's table. Where two of the system's codes name one failure,
/// the first is the one its own words are asked for.
std::span<const SErrorName> ErrorNames();

/// The system's own words for a code of its own, as CP932 bytes.
std::string SystemsOwnText(int nSystemCode);

/// socket_error's code for a system's code, or the system's code itself
/// where none names it; one of socket_error's comes back as it is.
int TranslateError(int nCode);

/// The system's code a code of socket_error's stands for; any other code
/// comes back as it is.
int SystemCode(int nCode);

} // namespace sys

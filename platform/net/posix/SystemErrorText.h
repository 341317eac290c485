#pragma once
// What the user reads when a socket or file call fails.
#include <string>

/// The text a Japanese desktop shows for a code the programs can meet: an
/// errno value of a socket or file call, or SocketCalls.h's
/// kResolveErrorBase plus a resolver code. Any other code gets the
/// system's own text. CP932 bytes.
std::string SystemErrorText(int nCode);

#pragma once
// Who the process runs as, for the access lists of its private files and
// folders.
#include <string>

namespace sysaccount {

/// The SID of the account this process runs as, in its text form (SDDL);
/// empty when it cannot be read.
std::wstring ProcessAccountSid();

} // namespace sysaccount
